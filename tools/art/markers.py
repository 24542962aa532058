"""Goal markers: the level exit gate (an animated sheet for the level
switcher's object), the test level's finish line of chequered floats
("line") and its target ring ("move_here").

64 px per unit; each picture is centred on its object's pivot.
"""
import math

import numpy as np

import artlib as A
from menus import HUD_YELLOW

EXIT_CYAN = (0.30, 0.95, 1.0)
CHECK_DARK = (0.10, 0.11, 0.13)
CHECK_LIGHT = (0.95, 0.95, 0.93)

EXIT_FRAME = (80, 384)        # 1.25 x 6 units
EXIT_FRAMES = 8
EXIT_POSTS = 152              # px from the middle to each float: their centres stand 4.75 units apart


def checker_float(cv, X, Y, cx, cy, r, lamp):
    """A chequered buoy seen from above, quarters black and white, with a lamp
    of brightness `lamp` (0..1) on top."""
    body = A.sd_circle(X, Y, cx, cy, r)
    A.outline_and_shadow(cv, body, 2.5, (3, 4), 2.5)
    quarter = (np.floor((np.arctan2(Y - cy, X - cx) + math.pi) / (math.pi / 2)).astype(int) % 2) == 0
    ring = np.hypot(X - cx, Y - cy) < r * 0.55
    light = np.logical_xor(quarter, ring)
    base = np.where(light[..., None], A.rgb(CHECK_LIGHT), A.rgb(CHECK_DARK))
    dome = np.sqrt(np.clip(1 - ((X - cx) ** 2 + (Y - cy) ** 2) / r ** 2, 0, 1))
    cv.paint(A.coverage(body), A.lit(base, body, 3.0, amount=1.0, extra_height=dome * 4))
    bulb = A.sd_circle(X, Y, cx, cy, r * 0.28)
    cv.paint(np.exp(-np.clip(bulb, 0, None) / (r * 0.5)) * lamp * 0.8, EXIT_CYAN)
    cv.paint(A.coverage(bulb - 1.5), A.OUTLINE)
    cv.paint(A.coverage(bulb), A.mix(A.rgb((0.15, 0.35, 0.40)), A.rgb((0.85, 1.0, 1.0)), lamp))


def exit_frame(t):
    """One frame at loop time t (0..1): two chequered floats joined by a
    curtain of light that pulses along its length, with chevrons pointing
    through the gate along +x."""
    w, h = EXIT_FRAME
    X, Y = A.grid(w, h, w / 2, h / 2)
    cv = A.Canvas(w, h)
    span = np.abs(Y) < EXIT_POSTS
    pulse = 0.5 + 0.5 * np.cos(2 * math.pi * (Y / 76.0 - 2 * t))        # two waves a loop, seamless
    core = np.exp(-(X / 3.0) ** 2) * span
    glow = np.exp(-(X / 14.0) ** 2) * span * (0.35 + 0.35 * pulse)
    cv.paint(np.clip(glow, 0, 1), EXIT_CYAN)
    cv.paint(np.clip(core * (0.7 + 0.3 * pulse), 0, 1), (0.90, 1.0, 1.0))
    for k, cy in enumerate((-76, 0, 76)):
        bright = 0.55 + 0.45 * math.cos(2 * math.pi * (t - k / 3.0))
        chevron = A.union(A.sd_segment(X, Y, -14, cy - 18, 8, cy), A.sd_segment(X, Y, 8, cy, -14, cy + 18)) - 4.0
        cv.paint(A.coverage(chevron - 2.0) * 0.7 * bright, A.OUTLINE)
        cv.paint(A.coverage(chevron) * bright, A.lit((0.75, 1.0, 1.0), chevron, 2.0))
    for side, phase in ((-1, 0.0), (1, 0.5)):
        checker_float(cv, X, Y, 0, side * EXIT_POSTS, 26, 0.5 + 0.5 * math.cos(2 * math.pi * (t + phase)))
    return cv


def level_exit():
    """Level exit gate for the level switcher's object: 8 frames of 80 x 384
    (1.25 x 6 units) in one row (640 x 384), scale 6. The boat passes
    through it along x; turn the object to set the gate across a channel."""
    w, h = EXIT_FRAME
    sheet = A.Canvas(w * EXIT_FRAMES, h)
    for i in range(EXIT_FRAMES):
        sheet.paste(exit_frame(i / EXIT_FRAMES), i * w, 0)
    return sheet.image()


FINISH_SIZE = (64, 896)       # 1 x 14 units
FINISH_STEP = 48              # px between floats


def finish_line():
    """The test level's finish line ("line", at x = 25): a rope of chequered
    floats across the channel, 1 x 14 units (64 x 896), scale 14."""
    w, h = FINISH_SIZE
    X, Y = A.grid(w, h, w / 2, h / 2)
    cv = A.Canvas(w, h)
    count = (h - 40) // FINISH_STEP
    ys = [(i - (count - 1) / 2) * FINISH_STEP for i in range(count)]
    floats = np.full(X.shape, 1e3)
    for y in ys:
        floats = np.minimum(floats, A.sd_box(X, Y, 0, y, 15, 17, 7))
    rope = A.sd_box(X, Y, 0, 0, 2.2, ys[-1], 1)
    A.outline_and_shadow(cv, A.union(floats, rope), 2.0, (3, 4), 2.0)
    cv.paint(A.coverage(rope), A.lit((0.85, 0.74, 0.52), rope, 1.5))
    for i, y in enumerate(ys):
        f = A.sd_box(X, Y, 0, y, 15, 17, 7)
        top = (Y < y) ^ (X < 0) ^ (i % 2 == 1)
        base = np.where(top[..., None], A.rgb(CHECK_LIGHT), A.rgb(CHECK_DARK))
        cv.paint(A.coverage(f), A.lit(base, f, 4.0, amount=1.0))
    return cv.image()


def move_here():
    """The test level's goal marker ("move_here", with the finish line at x =
    25): a glowing yellow ring with four chevrons pointing in and MOVE HERE on
    a dark disc; 6 x 6 units (384 px), scale 6."""
    S = 384
    X, Y = A.grid(S, S, S / 2, S / 2)
    cv = A.Canvas(S, S)
    R = 150.0
    ring = np.abs(A.sd_circle(X, Y, 0, 0, R)) - 6.0
    cv.paint(np.exp(-(np.clip(ring, 0, None) / 10.0) ** 2) * 0.45, HUD_YELLOW)
    disc = A.sd_circle(X, Y, 0, 0, R - 34)
    cv.paint(A.coverage(disc) * 0.55, (0.02, 0.05, 0.09))
    chevrons = np.full(X.shape, 1e3)
    for a in (0.0, math.pi / 2, math.pi, 3 * math.pi / 2):
        ca, sa = math.cos(a), math.sin(a)
        tip = (ca * (R + 4), sa * (R + 4))
        wings = [(ca * (R + 36) - sa * s * 22, sa * (R + 36) + ca * s * 22) for s in (-1, 1)]
        chevrons = np.minimum(chevrons, A.sd_polygon(X, Y, [tip] + wings) - 2.0)
    mark = A.union(ring, chevrons)
    A.outline_and_shadow(cv, mark, 3.0, (3, 4), 2.5, 0.5)
    cv.paint(A.coverage(mark), A.lit(HUD_YELLOW, mark, 3.0, amount=1.0))
    box = A.line_box(["MOVE", "HERE"], 64)
    A.place(cv, A.text_picture("MOVE", 64, box=box), S / 2, S / 2 - 36)
    A.place(cv, A.text_picture("HERE", 64, box=box), S / 2, S / 2 + 36)
    return cv.image()
