"""Scenery of the test level: the warehouse on its pier ("Building B Object"),
a floating barrel to push about ("Physics Object") and the animated glints
and ripples of open water ("water").

64 px per unit; each picture is centred on its object's pivot.
"""
import math

import numpy as np

import artlib as A
from objects import WOOD, WOOD_DARK, GLASS

ROOF = (0.44, 0.52, 0.58)
ROOF_DARK = (0.30, 0.36, 0.42)
PILE = (0.30, 0.22, 0.15)


def planks(X, Y, width, seed, tone=WOOD):
    """Deck boards running along x, `width` px wide, each with its own tone."""
    idx = np.floor(Y / width).astype(int)
    rng = np.random.default_rng(seed)
    tones = rng.uniform(-1, 1, 64)[np.mod(idx, 64)]
    grain = A.value_noise(X.shape[1], X.shape[0], seed, 3) * 0.5 + 0.5 * np.sin(X * 0.3)
    base = A.rgb(tone) * (1 + 0.09 * tones[..., None] + 0.06 * grain[..., None])
    seam = A.smoothstep(width / 2 - 1.4, width / 2 - 0.3, np.abs(np.mod(Y, width) - width / 2))
    return A.mix(base, A.rgb(WOOD_DARK) * 0.8, seam), 1 - seam


def building_b():
    """A harbour warehouse seen from above on its wooden pier: a slate-blue
    corrugated roof (ridge along x, the north slope catching the light), two
    skylights and a vent, crates and a rope coil on the deck. 7 x 5.5 units
    (448 x 352), scale 5.5; pier 6.4 x 4.9 units, building 5 x 3.4 units."""
    W, H = 448, 352
    X, Y = A.grid(W, H, W / 2, H / 2)
    cv = A.Canvas(W, H)
    deck = A.sd_box(X, Y, 0, 0, 205, 157, 6)
    piles = np.full(X.shape, 1e3)
    for px in (-200, -100, 0, 100, 200):
        for py in (-152, 152):
            piles = np.minimum(piles, A.sd_circle(X, Y, px, py, 9))
    A.outline_and_shadow(cv, A.union(deck, piles), 3.0, (6, 8), 4.0, 0.5)
    cv.paint(A.coverage(piles), A.lit(PILE, piles, 3.0, amount=1.0))
    wood, raised = planks(X, Y, 16.0, 7)
    cv.paint(A.coverage(deck), A.lit(wood, deck, 3.0, amount=0.9, extra_height=raised * 0.5))
    for px in (-200, -100, 0, 100, 200):
        for py in (-152, 152):
            bolt = A.sd_circle(X, Y, px, py, 4)
            cv.paint(A.coverage(bolt), A.lit((0.45, 0.47, 0.50), bolt, 1.5))
    # cargo on the deck in front of the doors
    for (cx, cy, s) in ((170, -112, 17), (170, -78, 14), (138, -112, 12)):
        crate = A.sd_box(X, Y, cx, cy, s, s, 2)
        cv.paint(A.blur(A.shift(A.coverage(crate), 3, 4), 2.0) * 0.4, A.SHADOW)
        cv.paint(A.coverage(crate - 2), A.OUTLINE)
        cv.paint(A.coverage(crate), A.lit((0.70, 0.50, 0.28), crate, 3.0))
        cross = A.intersect(A.union(A.sd_segment(X, Y, cx - s, cy - s, cx + s, cy + s),
                                    A.sd_segment(X, Y, cx - s, cy + s, cx + s, cy - s)) - 1.5, crate + 2)
        cv.paint(A.coverage(cross) * 0.6, WOOD_DARK)
    coil = np.abs(A.sd_circle(X, Y, 168, 112, 16)) - 6
    cv.paint(A.blur(A.shift(A.coverage(coil), 3, 4), 2.0) * 0.4, A.SHADOW)
    cv.paint(A.coverage(coil - 2), A.OUTLINE)
    turns = 0.5 + 0.5 * np.sin(np.hypot(X - 168, Y - 112) * 1.6)
    cv.paint(A.coverage(coil), A.lit(A.mix(A.rgb((0.85, 0.74, 0.52)), A.rgb((0.62, 0.50, 0.32)), turns), coil, 3.0))
    # the building: walls under a gable roof, ridge along x
    bx, by, hw, hh = -28, -6, 160, 109
    walls = A.sd_box(X, Y, bx, by, hw, hh, 4)
    cv.paint(A.blur(A.shift(A.coverage(walls), 12, 15), 6.0) * 0.5, A.SHADOW)
    cv.paint(A.coverage(walls - 3), A.OUTLINE)
    north = Y < by
    corrugated = 0.5 + 0.5 * np.cos((X - bx) * 2 * math.pi / 9.0)
    slope = np.where(north, 0.10, -0.10)
    roof_col = A.mix(A.rgb(ROOF), A.rgb(ROOF_DARK), corrugated * 0.7)
    roof_col = np.clip(roof_col + slope[..., None] + 0.025 * A.value_noise(W, H, 9, 20)[..., None], 0, 1)
    cv.paint(A.coverage(walls), A.lit(roof_col, walls, 5.0, amount=0.9))
    ridge = A.sd_box(X, Y, bx, by, hw - 4, 4, 2)
    cv.paint(A.coverage(ridge - 1.5), A.OUTLINE)
    cv.paint(A.coverage(ridge), A.lit((0.62, 0.68, 0.72), ridge, 2.0))
    for sx in (-90, 20):
        light = A.sd_box(X, Y, bx + sx + 40, by - 54, 26, 20, 3)
        cv.paint(A.coverage(light - 2.5), A.OUTLINE)
        glare = A.smoothstep(3, -3, np.abs(X - bx - sx - 40 + (Y - by + 54) * 0.8) - 4)
        cv.paint(A.coverage(light), A.mix(A.rgb(GLASS), A.rgb((0.60, 0.78, 0.88)), glare * 0.7))
    vent = A.sd_circle(X, Y, bx + 100, by + 52, 15)
    cv.paint(A.blur(A.shift(A.coverage(vent), 4, 5), 2.0) * 0.45, A.SHADOW)
    cv.paint(A.coverage(vent - 2.5), A.OUTLINE)
    cv.paint(A.coverage(vent), A.lit((0.55, 0.58, 0.62), vent, 4.0, amount=1.0))
    cv.paint(A.coverage(A.sd_circle(X, Y, bx + 100, by + 52, 7)), (0.10, 0.11, 0.13))
    trim = np.abs(walls + 3) - 1.2
    cv.paint(A.coverage(trim) * 0.6, (0.80, 0.84, 0.88))
    return cv.image()


def barrel():
    """A floating wooden barrel seen from above, lid up: 1.1 units across in a
    1.5 unit picture (96 px), scale 1.5, with a ring of foam round it."""
    S = 96
    X, Y = A.grid(S, S, S / 2, S / 2)
    cv = A.Canvas(S, S)
    r = 35.0
    body = A.sd_circle(X, Y, 0, 0, r)
    cv.paint(np.exp(-((A.sd_circle(X, Y, 0, 0, r + 4)) / 3.0) ** 2) * 0.5, (0.95, 0.98, 1.0))
    A.outline_and_shadow(cv, body, 2.5, (4, 5), 2.5)
    dome = np.sqrt(np.clip(1 - (X ** 2 + Y ** 2) / r ** 2, 0, 1))
    cv.paint(A.coverage(body), A.lit((0.56, 0.38, 0.20), body, 4.0, amount=1.0, extra_height=dome * 3))
    hoop = np.abs(A.sd_circle(X, Y, 0, 0, r - 4)) - 2.4
    cv.paint(A.coverage(hoop), A.lit((0.40, 0.42, 0.45), hoop, 1.5, amount=1.0))
    lid = A.sd_circle(X, Y, 0, 0, r - 9)
    boards, raised = planks(X, Y, 11.0, 21, (0.68, 0.48, 0.26))
    cv.paint(A.coverage(lid - 1.5), A.OUTLINE)
    cv.paint(A.coverage(lid), A.lit(boards, lid, 2.5, amount=-0.7, extra_height=raised * 0.4))
    bung = A.sd_circle(X, Y, 9, 6, 4.5)
    cv.paint(A.coverage(bung - 1.2), A.OUTLINE)
    cv.paint(A.coverage(bung), A.lit((0.30, 0.20, 0.12), bung, 2.0, amount=-0.8))
    return cv.image()


# ---------------------------------------------------------------- water

WATER_FRAME = 256
WATER_GRID = (4, 2)          # columns, rows: 8 frames, left to right then top to bottom


def water_frame(t, seed):
    """Glints winking and ripple rings spreading on open water at loop time t
    (0..1); soft white on transparent, faded out towards the frame's edge so
    the square never shows. Every feature repeats exactly once per loop."""
    S = WATER_FRAME
    X, Y = A.grid(S, S, S / 2, S / 2)
    cv = A.Canvas(S, S)
    rng = np.random.default_rng(seed)
    edge = A.smoothstep(S * 0.5, S * 0.30, np.hypot(X, Y))
    for _ in range(18):
        gx, gy = rng.uniform(-100, 100, 2)
        phase = rng.uniform(0, 1)
        life = max(0.0, math.sin(2 * math.pi * (t + phase)))
        ln = rng.uniform(4, 9)
        glint = A.sd_capsule(X, Y, gx - ln, gy, gx + ln, gy, 1.1)
        cv.paint(A.coverage(glint, 1.5) * life * 0.85 * edge, (1.0, 1.0, 1.0))
        cv.paint(np.exp(-(np.hypot(X - gx, Y - gy) / (ln * 0.9)) ** 2) * life * 0.25 * edge, (0.85, 0.95, 1.0))
    for rx, ry, phase in ((-60, -40, 0.0), (55, 10, 0.35), (-15, 65, 0.7)):
        age = (t + phase) % 1.0
        ring = np.abs(A.sd_ellipse(X, Y, rx, ry, 6 + 40 * age, (6 + 40 * age) * 0.6)) - 1.1
        cv.paint(A.coverage(ring, 1.5) * (1 - age) ** 2 * 0.5 * edge, (0.92, 0.97, 1.0))
    return cv


def water_sheet():
    """Animated sheet for the test level's "water": 8 frames of 256 px (4
    units at 64 px per unit) in 4 columns and 2 rows; drawn large (scale 12
    or so) over the sea shader as surface sparkle."""
    cols, rows = WATER_GRID
    S = WATER_FRAME
    sheet = A.Canvas(S * cols, S * rows)
    for i in range(cols * rows):
        sheet.paste(water_frame(i / (cols * rows), 17), (i % cols) * S, (i // cols) * S)
    return sheet.image()
