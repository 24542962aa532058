"""The boat's guns and the aiming marks.

The gun pictures are 96 x 32 (1.5 x 0.5 units at scale 0.5), barrel along +x,
pivot at the picture centre. On the boat they are drawn at half that size
(about 18 screen pixels long), so each gun is one bold silhouette with a
colour of its own: teal housing for the machine gun, an orange-red tank for
the flamethrower, a cyan strip for the rail gun. The HUD shows the same
pictures at full size as weapon icons.
"""
import math

import numpy as np

import artlib as A
from objects import TEAL, TEAL_DARK, STEEL, STEEL_DARK

GUN_W, GUN_H = 96, 32
GUNMETAL = (0.24, 0.26, 0.29)
FUEL_RED = (0.88, 0.30, 0.10)
FUEL_DARK = (0.55, 0.16, 0.06)
HAZARD = (1.0, 0.70, 0.15)
RAIL_CYAN = (0.25, 0.95, 1.0)
MARK_WARM = (1.0, 0.93, 0.62)


def gun_grid():
    return A.grid(GUN_W, GUN_H, GUN_W / 2, GUN_H / 2)


def part(cv, sdf, color, width=2.0, amount=1.0, outline=2.0):
    """One outlined, lit piece of a gun, painted over what is already there."""
    cv.paint(A.coverage(sdf - outline), A.OUTLINE)
    cv.paint(A.coverage(sdf), A.lit(color, sdf, width, amount=amount))


def gun_canvas(body):
    cv = A.Canvas(GUN_W, GUN_H)
    A.outline_and_shadow(cv, body, 2.5, (1, 2), 1.2, 0.45)
    return cv


def machine_gun():
    """Twin slim barrels on a teal housing."""
    X, Y = gun_grid()
    barrels = A.union(A.sd_box(X, Y, 19, -7, 20, 2.0, 1.0), A.sd_box(X, Y, 19, 7, 20, 2.0, 1.0))
    muzzles = A.union(A.sd_box(X, Y, 38, -7, 3.5, 2.6, 1), A.sd_box(X, Y, 38, 7, 3.5, 2.6, 1))
    clamp = A.sd_box(X, Y, 20, 0, 2.6, 9, 1.2)
    housing = A.sd_box(X, Y, -9, 0, 17, 9.5, 5)
    grips = A.union(A.sd_capsule(X, Y, -30, -5.5, -24, -5.5, 2.6), A.sd_capsule(X, Y, -30, 5.5, -24, 5.5, 2.6))
    cv = gun_canvas(A.union(barrels, muzzles, clamp, housing, grips))
    part(cv, grips, STEEL_DARK, 1.5)
    part(cv, barrels, GUNMETAL, 2.0)
    part(cv, muzzles, STEEL_DARK, 1.5)
    part(cv, clamp, STEEL, 1.5)
    part(cv, housing, TEAL, 4.0)
    hatch = A.sd_box(X, Y, -13, 0, 7, 6, 2.5)
    cv.paint(A.coverage(hatch - 1.2), A.OUTLINE)
    cv.paint(A.coverage(hatch), A.lit(TEAL_DARK, hatch, 2.0, amount=-0.8))
    sight = A.sd_box(X, Y, 2, 0, 2.5, 2.5, 0.8)
    cv.paint(A.coverage(sight), (0.85, 1.0, 0.95))
    return cv.image()


def flamethrower():
    """Stubby flared nozzle on a steel block, fed by a round orange-red tank."""
    X, Y = gun_grid()
    tank = A.sd_capsule(X, Y, -31, 0, -17, 0, 9.5)
    block = A.sd_box(X, Y, -3, 0, 10, 8, 3)
    nozzle = A.sd_polygon(X, Y, [(5, -5), (24, -5.5), (33, -9.5), (37, -9.5),
                                 (37, 9.5), (33, 9.5), (24, 5.5), (5, 5)])
    cv = gun_canvas(A.union(tank, block, nozzle))
    part(cv, nozzle, STEEL, 2.5)
    tip = A.intersect(nozzle, -(X - 32.5))
    cv.paint(A.coverage(tip), A.lit((0.95, 0.45, 0.12), tip, 1.5))
    cv.paint(A.coverage(A.sd_box(X, Y, 36, 0, 1.4, 6, 0.5)), (0.10, 0.06, 0.04))
    part(cv, block, STEEL_DARK, 2.5)
    dome = np.sqrt(np.clip(1 - (Y / 9.5) ** 2, 0, 1))
    cv.paint(A.coverage(tank - 2.5), A.OUTLINE)
    cv.paint(A.coverage(tank), A.lit(FUEL_RED, tank, 3.0, amount=1.0, extra_height=dome * 4))
    # hazard band round the tank and its filler cap
    band = A.intersect(np.abs(X + 24) - 2.2, tank + 0.5)
    cv.paint(A.coverage(band), A.lit(HAZARD, band, 1.0))
    cap = A.sd_circle(X, Y, -33, 0, 3.6)
    part(cv, cap, FUEL_DARK, 1.5, outline=1.2)
    pilot = A.sd_circle(X, Y, 28, 0, 2.6)
    cv.paint(A.coverage(pilot - 1.0), A.OUTLINE)
    cv.paint(A.coverage(pilot), (1.0, 0.78, 0.25))
    return cv.image()


def rail_gun():
    """Two long rails with a cyan energy strip between them, on a dark breech."""
    X, Y = gun_grid()
    rails = A.union(A.sd_box(X, Y, 13, -6.5, 29, 2.6, 1), A.sd_box(X, Y, 13, 6.5, 29, 2.6, 1))
    breech = A.sd_box(X, Y, -25, 0, 16, 9.5, 4)
    coils = A.union(*[A.sd_box(X, Y, cx, 0, 2.4, 9.5, 1) for cx in (6, 30)])
    strip = A.sd_box(X, Y, 14, 0, 27, 1.6, 1.6)
    cv = gun_canvas(A.union(rails, breech, coils))
    channel = A.sd_box(X, Y, 14, 0, 28, 4, 1)
    cv.paint(A.coverage(channel), (0.03, 0.10, 0.14))
    glow = np.exp(-(np.clip(strip, 0, None) / 2.2) ** 2) * A.coverage(channel)
    cv.paint(glow * 0.8, RAIL_CYAN)
    cv.paint(A.coverage(strip), A.mix(A.rgb(RAIL_CYAN), A.rgb((1, 1, 1)), np.clip(1 - np.abs(Y), 0, 1)))
    part(cv, rails, GUNMETAL, 2.0)
    part(cv, coils, STEEL, 1.5, outline=1.5)
    part(cv, breech, STEEL_DARK, 4.0)
    vents = A.union(*[A.sd_box(X, Y, cx, 0, 1.2, 6, 0.6) for cx in (-33, -28, -23)])
    cv.paint(A.coverage(vents), (0.08, 0.09, 0.11))
    for cy in (-6, 6):
        led = A.sd_circle(X, Y, -14, cy, 2.2)
        cv.paint(np.exp(-(np.clip(led, 0, None) / 2.0) ** 2) * 0.6, RAIL_CYAN)
        cv.paint(A.coverage(led), (0.70, 1.0, 1.0))
    return cv.image()


# ------------------------------------------------------------- aiming marks

def sd_ring_ticks(X, Y, r, ring_half, tick_in, tick_out, tick_half):
    """A ring of radius `r` crossed by four ticks (right, down, left, up)."""
    ring = np.abs(np.hypot(X, Y) - r) - ring_half
    ticks = [A.sd_box(X, Y, (tick_in + tick_out) / 2 * math.cos(a), (tick_in + tick_out) / 2 * math.sin(a),
                      (tick_out - tick_in) / 2, tick_half, tick_half * 0.6, a)
             for a in (0.0, math.pi / 2, math.pi, 3 * math.pi / 2)]
    return A.union(ring, *ticks)


def reticule():
    """Aim marker: warm ring with four ticks; 64 px, shown 0.75 units."""
    X, Y = A.grid(64, 64, 32, 32)
    cv = A.Canvas(64, 64)
    mark = sd_ring_ticks(X, Y, 16, 2.6, 9, 25, 2.4)
    A.outline_and_shadow(cv, mark, 2.5, (2, 2), 1.2, 0.5)
    cv.paint(A.coverage(mark), A.lit(MARK_WARM, mark, 2.0, amount=0.8))
    return cv.image()


def aim_cursor():
    """Mouse aim cursor: bright dot inside a thin ring; 48 px, shown 0.5 units."""
    X, Y = A.grid(48, 48, 24, 24)
    cv = A.Canvas(48, 48)
    ring = np.abs(np.hypot(X, Y) - 16) - 1.4
    dot = A.sd_circle(X, Y, 0, 0, 5)
    body = A.union(ring, dot)
    A.outline_and_shadow(cv, body, 2.0, (1, 2), 1.0, 0.4)
    cv.paint(A.coverage(body), (0.96, 0.99, 1.0))
    return cv.image()


def arc_line():
    """Stripe stretched along a line by the engine: the same in every column so
    it tiles however long the line is, bright in the middle rows and fading to
    nothing at the top and bottom; 32 x 32."""
    S = 32
    _, Y = A.grid(S, S, S / 2, S / 2)
    d = np.abs(Y)
    alpha = A.smoothstep(15.5, 4.0, d)
    col = A.mix(A.rgb((1.0, 0.92, 0.55)), A.rgb((1.0, 1.0, 0.92)), A.smoothstep(7.0, 1.0, d))
    cv = A.Canvas(S, S)
    cv.paint(alpha, col)
    return cv.image()
