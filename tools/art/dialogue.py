"""The opening radio dialogue: the box, the two portraits lit and dimmed, and
the four lines of text.

The overlay's object stands at (0, -10); the game puts the portraits 16.25
units left and right of it and 1.5 units lower at scale 6, and the text at
its position at scale 10. The box is drawn for that layout: a 40.5 x 9.6 unit
panel with a name plate over each portrait and a text well in the middle.
"""
import ast
import os

import numpy as np

import artlib as A
from menus import HUD_YELLOW, PANEL_FILL

HERE = os.path.dirname(os.path.abspath(__file__))
SPOKEN = os.path.join(HERE, "..", "audio", "dialogue.py")

PORTRAIT_X, PORTRAIT_DY, PORTRAIT_SCALE = 16.25, -1.5, 6.0
TEXT_SCALE = 10.0
BOX_UNITS = (40.5, 9.6)
BOX_PPU = 32
TEXT_WELL = (12.6, 4.1)          # half width and half height of the text well, units
LINE_UNITS_W = 25.0
LINE_SIZE = 72                   # px at 64 px per unit: 1.125 units
LINE_STEP = 1.55                 # units between lines of text
SKIN_LIGHT = (0.95, 0.78, 0.64)
SKIN_WEATHERED = (0.86, 0.66, 0.52)
NAVY = (0.10, 0.16, 0.30)
GOLD = (0.95, 0.76, 0.28)


def spoken_lines():
    """(speaker, words) of the four radio lines, read from the sound generator
    so the pictures always show what the voices say."""
    tree = ast.parse(open(SPOKEN).read())
    for node in ast.walk(tree):
        if isinstance(node, ast.Assign) and getattr(node.targets[0], "id", "") == "LINES":
            pairs = sorted(zip(node.value.keys, node.value.values), key=lambda kv: kv[0].value)
            return [(value.elts[0].id, value.elts[1].value) for _, value in pairs]
    raise ValueError(f"no LINES table in {SPOKEN}")


# --------------------------------------------------------------------- box

def dialogue_box():
    """The dialogue box ("dialogue" object's sprite): 40.5 x 9.6 units at 32 px
    per unit (1296 x 307), scale 9.6. Name plates CADET (left) and CAPTAIN
    (right) sit over the portraits' places; the text well spans 25.2 x 8.2
    units in the middle."""
    k = BOX_PPU
    w, h = int(BOX_UNITS[0] * k), int(round(BOX_UNITS[1] * k))
    X, Y = A.grid(w, h)
    cv = A.Canvas(w, h)

    def px(x, y):
        return w / 2 + x * k, h / 2 - y * k

    body = A.sd_box(X, Y, w / 2 - 2, h / 2 - 3, w / 2 - 8, h / 2 - 9, 18)
    cv.paint(A.blur(A.shift(A.coverage(body), 4, 5), 3.0) * 0.5, (0, 0, 0))
    cv.paint(A.coverage(body + 1.0) * 0.95, A.OUTLINE)
    cv.paint(A.coverage(body + 2.5) * 0.86, PANEL_FILL)
    cv.paint(A.smoothstep(h * 0.7, 0, Y) * A.coverage(body + 2.5) * 0.10, (0.55, 0.75, 0.95))
    cv.paint(A.coverage(np.abs(body + 6) - 1.5) * 0.9, HUD_YELLOW)
    cx, cy = px(0, 0)
    well = A.sd_box(X, Y, cx, cy, TEXT_WELL[0] * k, TEXT_WELL[1] * k, 12)
    cv.paint(A.coverage(well) * 0.55, (0.0, 0.01, 0.03))
    cv.paint(A.coverage(well) * A.smoothstep(-8, 0, A.shift(well, 2, 2)) * 0.5, (0, 0, 0))
    cv.paint(A.coverage(np.abs(well) - 0.8) * 0.45, (0.78, 0.86, 0.93))
    for side, name in ((-1, "CADET"), (1, "CAPTAIN")):
        px_x, px_y = px(side * PORTRAIT_X, 3.3)
        plate = A.sd_box(X, Y, px_x, px_y, 3.0 * k, 0.62 * k, 8)
        cv.paint(A.coverage(plate) * 0.6, (0.0, 0.01, 0.03))
        cv.paint(A.coverage(np.abs(plate) - 0.8) * 0.5, HUD_YELLOW)
        A.place(cv, A.text_picture(name, 34, fill=A.TEXT_YELLOW), px_x, px_y)
    return cv.image()


# --------------------------------------------------------------- portraits

PORTRAIT = 384


def frame(cv, X, Y, lit):
    """The portrait's rounded frame and its backdrop; returns the inside."""
    c = PORTRAIT / 2
    outer = A.sd_box(X, Y, c, c, c - 10, c - 10, 30)
    inside = outer + 12
    if lit:
        glow = np.exp(-(np.clip(outer, 0, None) / 5.0) ** 2) * A.smoothstep(0, 4, np.minimum(
            np.minimum(X, PORTRAIT - X), np.minimum(Y, PORTRAIT - Y)))
        cv.paint(glow * 0.8, HUD_YELLOW)
    else:
        cv.paint(A.blur(A.shift(A.coverage(outer), 4, 5), 3.0) * 0.5, (0, 0, 0))
    cv.paint(A.coverage(outer), A.OUTLINE)
    rim = A.subtract(outer + 3, inside)
    cv.paint(A.coverage(rim), A.lit(HUD_YELLOW if lit else (0.46, 0.50, 0.56), rim, 3.0, amount=1.0))
    r = np.hypot(X - c * 0.8, Y - c * 0.7) / PORTRAIT
    back = A.mix(A.rgb((0.22, 0.52, 0.64)), A.rgb((0.04, 0.14, 0.24)), np.clip(r * 1.6, 0, 1)[..., None])
    cv.paint(A.coverage(inside), back)
    return inside


def part(cv, sdf, color, width=8.0, amount=0.9, outline=3.0, clip=None):
    """One outlined, lit piece of a portrait."""
    if clip is not None:
        sdf = A.intersect(sdf, clip)
    cv.paint(A.coverage(sdf - outline), A.OUTLINE)
    cv.paint(A.coverage(sdf), A.lit(color, sdf, width, amount=amount))


def face(cv, X, Y, skin, clip, brows_anxious, mouth_open):
    """Head, ears, eyes, brows, nose and mouth; returns the head's field."""
    head = A.sd_ellipse(X, Y, 192, 176, 74, 88)
    ears = A.union(A.sd_ellipse(X, Y, 118, 184, 15, 22), A.sd_ellipse(X, Y, 266, 184, 15, 22))
    neck = A.sd_box(X, Y, 192, 270, 34, 40, 10)
    part(cv, neck, tuple(v * 0.85 for v in skin), clip=clip)
    part(cv, ears, skin, 6.0, clip=clip)
    part(cv, head, skin, 18.0, amount=1.0, clip=clip)
    cheeks = A.union(A.sd_circle(X, Y, 150, 208, 14), A.sd_circle(X, Y, 234, 208, 14))
    cv.paint(A.blur(A.coverage(cheeks), 5.0) * 0.22, (0.95, 0.35, 0.30))
    for ex in (162, 222):
        white = A.sd_ellipse(X, Y, ex, 180, 14, 10)
        cv.paint(A.coverage(white - 2), A.OUTLINE)
        cv.paint(A.coverage(white), (0.97, 0.97, 0.95))
        cv.paint(A.coverage(A.sd_circle(X, Y, ex + 1, 181, 7)), (0.30, 0.22, 0.14))
        cv.paint(A.coverage(A.sd_circle(X, Y, ex + 1, 181, 3.5)), (0.05, 0.04, 0.04))
        cv.paint(A.coverage(A.sd_circle(X, Y, ex - 2, 178, 2.0)), (1, 1, 1))
        tilt = 7 if brows_anxious else -5
        inner = 1 if ex < 192 else -1
        brow = A.sd_capsule(X, Y, ex - 15 * inner, 158, ex + 13 * inner, 158 - tilt, 4.5)
        cv.paint(A.coverage(brow), (0.30, 0.20, 0.12) if brows_anxious else (0.78, 0.78, 0.80))
    nose = A.sd_capsule(X, Y, 194, 184, 198, 208, 7)
    cv.paint(A.coverage(nose) * 0.35, A.lit(tuple(v * 0.9 for v in skin), nose, 6.0, amount=1.0))
    cv.paint(A.coverage(A.sd_capsule(X, Y, 190, 212, 200, 212, 2.0)) * 0.5, (0.45, 0.25, 0.18))
    if mouth_open:
        mouth = A.sd_ellipse(X, Y, 192, 236, 12, 8)
        cv.paint(A.coverage(mouth - 2), (0.35, 0.10, 0.10))
        cv.paint(A.coverage(mouth), (0.55, 0.14, 0.14))
        cv.paint(A.coverage(A.intersect(A.sd_box(X, Y, 192, 231, 10, 3, 1), mouth)), (0.97, 0.96, 0.92))
    else:
        mouth = A.sd_capsule(X, Y, 176, 236, 208, 236, 3.2)
        cv.paint(A.coverage(mouth), (0.45, 0.18, 0.16))
    return head


def cadet(cv, X, Y, clip):
    """Young cadet: teal uniform, brown hair, radio headset, worried brows."""
    body = A.sd_ellipse(X, Y, 192, 400, 170, 110)
    part(cv, body, (0.05, 0.55, 0.58), 14.0, amount=1.0, clip=clip)
    collar = A.sd_polygon(X, Y, [(150, 300), (192, 352), (234, 300), (214, 296), (192, 326), (170, 296)])
    part(cv, collar, (0.95, 0.96, 0.97), 4.0, clip=clip)
    for sx in (88, 296):
        tab = A.sd_box(X, Y, sx, 318, 36, 9, 4, 0.35 if sx < 192 else -0.35)
        part(cv, tab, (0.95, 0.96, 0.97), 4.0, clip=clip)
    head = face(cv, X, Y, SKIN_LIGHT, clip, brows_anxious=True, mouth_open=True)
    fringe = 138 + 10 * np.sin((X - 150) / 11.0) + 0.004 * (X - 192) ** 2
    hair = A.intersect(A.sd_ellipse(X, Y, 192, 140, 82, 64), Y - fringe)
    hair = A.smooth_union(hair, A.sd_ellipse(X, Y, 192, 106, 66, 30), 10)
    part(cv, hair, (0.42, 0.27, 0.15), 10.0, clip=clip)
    band = A.intersect(np.abs(A.sd_ellipse(X, Y, 192, 170, 86, 100)) - 5, Y - 176)
    part(cv, band, (0.20, 0.22, 0.26), 3.0, clip=clip)
    for ex in (112, 272):
        cup = A.sd_ellipse(X, Y, ex, 184, 17, 26)
        part(cv, cup, (0.22, 0.24, 0.28), 6.0, amount=1.0, clip=clip)
    boom = A.sd_capsule(X, Y, 112, 200, 160, 246, 3.5)
    part(cv, boom, (0.20, 0.22, 0.26), 2.0, clip=clip)
    part(cv, A.sd_circle(X, Y, 164, 248, 7), (0.10, 0.11, 0.13), 3.0, clip=clip)
    return head


def captain(cv, X, Y, clip):
    """The captain: navy coat with gold epaulettes, white peaked cap, grey
    beard, level brows."""
    body = A.sd_ellipse(X, Y, 192, 404, 176, 116)
    part(cv, body, NAVY, 14.0, amount=1.0, clip=clip)
    shirt = A.sd_polygon(X, Y, [(156, 298), (192, 370), (228, 298)])
    part(cv, shirt, (0.95, 0.96, 0.97), 4.0, clip=clip)
    tie = A.sd_polygon(X, Y, [(184, 312), (200, 312), (204, 356), (192, 372), (180, 356)])
    part(cv, tie, (0.08, 0.09, 0.12), 3.0, clip=clip)
    for sx, ang in ((84, 0.30), (300, -0.30)):
        ep = A.sd_box(X, Y, sx, 318, 40, 12, 6, ang)
        part(cv, ep, GOLD, 5.0, amount=1.0, clip=clip)
    for by in (334, 362):
        part(cv, A.sd_circle(X, Y, 236, by, 5), GOLD, 3.0, outline=2.0, clip=clip)
    head = face(cv, X, Y, SKIN_WEATHERED, clip, brows_anxious=False, mouth_open=False)
    beard = A.sd_ellipse(X, Y, 192, 204, 76, 80) + 4 * np.sin(X / 7.0) * A.smoothstep(220, 280, Y)
    beard = A.intersect(beard, 220 - 0.007 * (X - 192) ** 2 - Y)
    beard = A.subtract(beard, A.sd_ellipse(X, Y, 192, 236, 18, 8))
    beard = A.intersect(beard, A.sd_ellipse(X, Y, 192, 182, 80, 94))
    strands = 0.5 + 0.5 * np.sin(np.arctan2(Y - 120, X - 192) * 46 + A.value_noise(PORTRAIT, PORTRAIT, 4, 12) * 2)
    grey = A.mix(A.rgb((0.80, 0.80, 0.82)), A.rgb((0.60, 0.60, 0.64)), strands * 0.55)
    part(cv, beard, grey, 10.0, amount=0.8, clip=clip)
    moustache = A.union(A.sd_capsule(X, Y, 168, 226, 190, 220, 6), A.sd_capsule(X, Y, 194, 220, 216, 226, 6))
    part(cv, moustache, (0.86, 0.86, 0.88), 4.0, outline=2.0, clip=clip)
    crown = A.sd_ellipse(X, Y, 192, 104, 104, 44)
    part(cv, crown, (0.96, 0.97, 0.98), 14.0, amount=1.0, clip=clip)
    band = A.sd_box(X, Y, 192, 132, 80, 14, 6)
    part(cv, band, (0.10, 0.11, 0.14), 4.0, clip=clip)
    visor = A.intersect(A.sd_ellipse(X, Y, 192, 142, 86, 22), -(Y - 142))
    visor = A.union(visor, A.sd_box(X, Y, 192, 144, 82, 5, 3))
    part(cv, visor, (0.06, 0.07, 0.09), 4.0, clip=clip)
    braid = A.sd_box(X, Y, 192, 146, 64, 2.5, 1)
    cv.paint(A.coverage(braid), A.lit(GOLD, braid, 1.5))
    badge = A.sd_circle(X, Y, 192, 108, 13)
    part(cv, badge, GOLD, 5.0, amount=1.0, outline=2.5, clip=clip)
    anchor = A.union(A.sd_box(X, Y, 192, 108, 1.8, 8, 0.5), A.sd_box(X, Y, 192, 102, 5, 1.5, 0.5),
                     A.intersect(np.abs(A.sd_circle(X, Y, 192, 106, 8)) - 1.5, -(Y - 110)))
    cv.paint(A.coverage(anchor), (0.45, 0.32, 0.08))
    return head


def dim(cv, inside):
    """Lowlight: the picture darkened, cooled and drained of colour inside the
    frame (the frame itself is drawn grey by `frame`)."""
    px = cv.px
    grey = px[..., :3].mean(axis=2, keepdims=True)
    cool = np.array((0.75, 0.85, 1.0))
    toned = (0.35 * px[..., :3] + 0.65 * grey * cool) * 0.45
    m = A.coverage(inside + 1)[..., None]
    px[..., :3] = px[..., :3] * (1 - m) + toned * m


def portrait(person, lit):
    """Head-and-shoulders portrait in a rounded frame, 384 px (6 units at 64
    px per unit, scale 6). Lit: full colour and a yellow glowing frame;
    dimmed: dark, cool and grey with a grey frame."""
    X, Y = A.grid(PORTRAIT, PORTRAIT)
    cv = A.Canvas(PORTRAIT, PORTRAIT)
    inside = frame(cv, X, Y, lit)
    person(cv, X, Y, inside)
    if not lit:
        dim(cv, inside)
    return cv.image()


def cadet_highlight():
    return portrait(cadet, True)


def cadet_lowlight():
    return portrait(cadet, False)


def captain_highlight():
    return portrait(captain, True)


def captain_lowlight():
    return portrait(captain, False)


# ------------------------------------------------------------------- lines

def line(number):
    """Line `number` (1-4) as the text box shows it: the words set in DejaVu
    Sans, wrapped into rows of even length that fit the text well, centred in
    a 25 x 10 unit picture at 64 px per unit (1600 x 640), which the game
    draws at scale 10 over the box."""
    _, words = spoken_lines()[number - 1]
    w, h = int(LINE_UNITS_W * A.PPU), int(TEXT_SCALE * A.PPU)
    cv = A.Canvas(w, h)
    width = (2 * TEXT_WELL[0] - 1.4) * A.PPU
    rows = A.wrap(words, LINE_SIZE, width)
    while len(A.wrap(words, LINE_SIZE, width - 16)) == len(rows):   # even the rows out
        width -= 16
        rows = A.wrap(words, LINE_SIZE, width)
    box = A.line_box(rows, LINE_SIZE, bold=False)
    step = LINE_STEP * A.PPU
    left = (w - max(A.font(LINE_SIZE, False).getlength(r) for r in rows)) / 2
    top = h / 2 - step * (len(rows) - 1) / 2
    for i, row in enumerate(rows):
        A.place(cv, A.text_picture(row, LINE_SIZE, bold=False, box=box), left, top + i * step, align="l")
    return cv.image()
