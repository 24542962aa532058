"""HUD pips and the settings page pictures.

All pips share one size (64 x 64) so that swapping a lit pip for the unlit
one never changes its size on screen."""

import numpy as np

import artlib as A

HUD_YELLOW = (1.0, 0.94, 0.27)
PIP = 64


def pip(color, lit=True):
    X, Y = A.grid(PIP, PIP, PIP / 2, PIP / 2)
    cv = A.Canvas(PIP, PIP)
    gem = A.sd_box(X, Y, 0, 0, 22, 22, 7)
    if lit:
        glow = np.clip(1 - np.clip(gem, 0, None) / 9.0, 0, 1) ** 2 * 0.45
        cv.paint(glow, color)
    A.outline_and_shadow(cv, gem, 3.0, (2, 3), 1.5, 0.45)
    if lit:
        cv.paint(A.coverage(gem), A.lit(color, gem, 7.0, amount=1.0))
        shine = A.sd_box(X, Y, -6, -9, 10, 4, 3)
        cv.paint(A.coverage(shine) * 0.55, (1, 1, 1))
    else:
        cv.paint(A.coverage(gem) * 0.75, A.lit((0.16, 0.18, 0.22), gem, 4.0, amount=-0.8))
    return cv.image()


def full_pip():
    """Lit energy pip (energy cyan)."""
    return pip((0.10, 0.90, 1.0))


def med_pip():
    """Lit health pip, also the lit free-energy pip (health green)."""
    return pip((0.25, 0.88, 0.32))


def small_pip():
    """Lit shield pip (pale shield blue)."""
    return pip((0.55, 0.75, 1.0))


def nothing_pip():
    """Unlit pip: a dark, empty socket."""
    return pip(None, lit=False)


def menu_cursor():
    """Settings-page row marker: a yellow arrow pointing left at the row's
    label; 128 x 128, drawn 3.25 units high."""
    S = 128
    X, Y = A.grid(S, S, S / 2, S / 2)
    cv = A.Canvas(S, S)
    arrow = A.sd_polygon(X, Y, [(-30, 0), (8, -30), (8, -13), (34, -13), (34, 13), (8, 13), (8, 30)])
    arrow = arrow - 3.0
    A.outline_and_shadow(cv, arrow, 4.0, (4, 5), 3.0, 0.55)
    cv.paint(A.coverage(arrow), A.lit(HUD_YELLOW, arrow, 7.0, amount=1.0))
    return cv.image()


# ---------------------------------------------------------- settings page

PAGE_W, PAGE_H = 1280, 720     # a 16:9 page shown 30 units high (24 px per unit)
UNIT = PAGE_H / 30.0


def to_px(x, y):
    return (x + PAGE_W / (2 * UNIT)) * UNIT, (15.0 - y) * UNIT


ROWS = [("FULL SCREEN", 9.16666667), ("MASTER VOLUME", 6.25), ("MUSIC", 3.3333333),
        ("EFFECTS", 0.41666666), ("BACK", -2.5)]


def settings_page():
    """Full-screen settings page: panel, title, row labels right-aligned before
    the selector column at x = -8, and slider tracks from x = -6 to 22."""
    X, Y = A.grid(PAGE_W, PAGE_H)
    cv = A.Canvas(PAGE_W, PAGE_H)
    x0, y0 = to_px(-26.0, 13.6)
    x1, y1 = to_px(24.5, -5.0)
    panel = A.sd_box(X, Y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 18)
    cv.paint(A.blur(A.shift(A.coverage(panel), 8, 10), 6.0) * 0.5, (0, 0, 0))
    cv.paint(A.coverage(panel) * 0.80, (0.03, 0.07, 0.12))
    border = np.abs(panel + 6) - 2.0
    cv.paint(A.coverage(border) * 0.9, HUD_YELLOW)
    title_x, title_y = to_px(-1.0, 12.0)
    cv.paste(A.to_premult(A.text_layer(PAGE_W, PAGE_H, "SETTINGS", 56, (title_x, title_y), stroke=4)))
    for label, y in ROWS:
        lx, ly = to_px(-10.2, y)
        cv.paste(A.to_premult(A.text_layer(PAGE_W, PAGE_H, label, 34, (lx, ly), anchor="rm", stroke=3)))
    for _, y in ROWS[1:4]:
        ax, ay = to_px(-6.0, y)
        bx, by = to_px(22.0, y)
        track = A.sd_capsule(X, Y, ax, ay, bx, by, 5.0)
        cv.paint(A.coverage(track - 2.0), A.OUTLINE)
        cv.paint(A.coverage(track), A.lit((0.22, 0.26, 0.32), track, 3.0, amount=-0.9))
        for k in range(11):
            tx = ax + (bx - ax) * k / 10
            tick = A.sd_box(X, Y, tx, ay + 12, 1.2, 3 if k % 5 else 5, 0.5)
            cv.paint(A.coverage(tick) * 0.8, (0.75, 0.80, 0.86))
    # the full-screen row gets a little screen icon where its slider would be
    fx, fy = to_px(-4.0, ROWS[0][1])
    frame = A.subtract(A.sd_box(X, Y, fx, fy, 22, 14, 3), A.sd_box(X, Y, fx, fy, 16, 9, 1))
    cv.paint(A.coverage(frame - 2), A.OUTLINE)
    cv.paint(A.coverage(frame), A.lit((0.85, 0.88, 0.92), frame, 2.0))
    return cv.image()


def slider_knob():
    """Round volume knob riding the settings sliders; 64 px, drawn ~1.5 units."""
    X, Y = A.grid(64, 64, 32, 32)
    cv = A.Canvas(64, 64)
    knob = A.sd_circle(X, Y, 0, 0, 24)
    A.outline_and_shadow(cv, knob, 3.0, (2, 3), 2.0, 0.5)
    dome = np.sqrt(np.clip(1 - (X ** 2 + Y ** 2) / 24 ** 2, 0, 1))
    cv.paint(A.coverage(knob), A.lit(HUD_YELLOW, knob, 5.0, amount=1.0, extra_height=dome * 5))
    grip = A.sd_box(X, Y, 0, 0, 2.2, 13, 1.5)
    cv.paint(A.coverage(grip) * 0.8, (0.45, 0.36, 0.05))
    return cv.image()
