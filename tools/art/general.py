"""Screen pictures: the loading emblem, and the window's icon."""
import math

import numpy as np

import artlib as A
import objects

WOOD = (0.62, 0.40, 0.20)
BRASS = (0.90, 0.72, 0.32)


def ships_wheel(X, Y, cx, cy, r, spin=0.0):
    """Distance fields of a ship's wheel: (wood parts, brass hub)."""
    rim = np.abs(A.sd_circle(X, Y, cx, cy, r * 0.78)) - r * 0.085
    spokes = np.full(X.shape, 1e3)
    handles = np.full(X.shape, 1e3)
    for k in range(8):
        a = spin + k * math.pi / 4
        ca, sa = math.cos(a), math.sin(a)
        spokes = np.minimum(spokes, A.sd_capsule(X, Y, cx, cy, cx + ca * r * 0.80, cy + sa * r * 0.80, r * 0.045))
        knob = A.smooth_union(A.sd_capsule(X, Y, cx + ca * r * 0.84, cy + sa * r * 0.84,
                                           cx + ca * r * 0.93, cy + sa * r * 0.93, r * 0.05),
                              A.sd_circle(X, Y, cx + ca * r * 0.95, cy + sa * r * 0.95, r * 0.065), r * 0.03)
        handles = np.minimum(handles, knob)
    inner = np.abs(A.sd_circle(X, Y, cx, cy, r * 0.34)) - r * 0.05
    wood = A.union(rim, spokes, handles, inner)
    hub = A.sd_circle(X, Y, cx, cy, r * 0.17)
    return wood, hub


def loading():
    """Wheel beside the word LOADING; 2:1 picture (768 x 384) drawn a quarter
    of the screen high by the transition."""
    W, H = 768, 384
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    cx, cy, r = 192, 192, 170
    wood, hub = ships_wheel(X, Y, cx, cy, r, spin=math.pi / 8)
    body = A.union(wood, hub)
    A.outline_and_shadow(cv, body, 5.0, (7, 9), 5.0, 0.6)
    grain = 0.5 + 0.5 * np.sin(np.hypot(X - cx, Y - cy) * 0.9 + A.value_noise(W, H, 3, 18) * 3)
    base = A.mix(A.rgb(WOOD), A.rgb((0.50, 0.31, 0.15)), grain * 0.5)
    cv.paint(A.coverage(wood), A.lit(base, wood, 8.0, amount=1.0))
    cv.paint(A.coverage(hub), A.lit(BRASS, hub, 12.0, amount=1.0))
    rivet = A.sd_circle(X, Y, cx, cy, 9)
    cv.paint(A.coverage(rivet - 3), A.OUTLINE)
    cv.paint(A.coverage(rivet), A.lit((0.98, 0.88, 0.55), rivet, 4.0))
    size = 120
    while A.font(size).getlength("LOADING") > 366:
        size -= 2
    text = A.text_layer(W, H, "LOADING", size, (572, 192), stroke=6)
    shadow = A.text_layer(W, H, "LOADING", size, (578, 199), fill=(0, 0, 0), stroke=6, stroke_fill=(0, 0, 0))
    sh = A.to_premult(shadow)
    cv.paint(A.blur(sh[..., 3], 3.0) * 0.6, (0, 0, 0))
    cv.paste(A.to_premult(text))
    return cv.image()


def window_icon():
    """128 x 128 icon of the game's window (task bar, window switcher): the
    player's boat heading up and to the right across a rounded tile of sea,
    light from the top left as everywhere."""
    W = H = 128
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    tile = A.sd_box(X, Y, 63, 63, 58, 58, 18)
    A.outline_and_shadow(cv, tile, 3.0, (2, 3), 2.5, 0.5)
    swell = 0.5 + 0.5 * np.sin((X * 0.7 - Y) * 0.16 + A.value_noise(W, H, 7, 24) * 2.5)
    sea = A.mix(A.rgb((0.0, 0.30, 0.50)), A.rgb((0.0, 0.50, 1.0)), swell * 0.7 + 0.15)
    cv.paint(A.coverage(tile), A.lit(sea, tile, 6.0, amount=0.9))
    k = 0.56
    BX, BY = A.rotate(X, Y, 64, 64, -math.pi / 4)
    objects.draw_player_boat(cv, BX - 64, BY - 64, k)
    return cv.image()
