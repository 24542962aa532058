"""Menu pictures: option labels, the menu arrow, the mouse pointer, the yes/no
confirmation box, a backing panel, the settings page with its row marker and
slider knob.

Menus live in spaces 30 units high like the level, so their pictures are drawn
at 64 px per unit (scale = picture height / 64) except the settings page,
which is one opaque screen (1280 x 720 shown 30 units high) and the plain
backing panel (32 px per unit; it has no fine detail).
"""
import numpy as np

import artlib as A

HUD_YELLOW = (1.0, 0.94, 0.27)
PANEL_FILL = (0.03, 0.07, 0.12)
POINTER_WHITE = (0.97, 0.98, 1.0)

# option name (as the menu's "MenuOptions" and the action table spell it) -> words on the picture
OPTION_WORDS = (
    ("StartGame", "START GAME"), ("Controls", "CONTROLS"), ("Settings", "SETTINGS"), ("Credits", "CREDITS"),
    ("Quit", "QUIT"), ("ResumeGame", "RESUME"), ("Restart", "RESTART"), ("MainMenu", "MAIN MENU"),
    ("CreditsQuit", "QUIT TO CREDITS"), ("Yes", "YES"), ("No", "NO"),
)
LABEL_SIZE = 88          # px at 64 px per unit: 1.4 units, the size of the settings page's labels on screen
TITLE_SIZE = 128


def label_box():
    return A.line_box([words for _, words in OPTION_WORDS], LABEL_SIZE)


def option_label(action):
    """One option's words; every label shares one height (and so one scale)."""
    words = dict(OPTION_WORDS)[action]
    return A.text_picture(words, LABEL_SIZE, box=label_box())


def paused_title():
    """Title for the pause menu."""
    return A.text_picture("PAUSED", TITLE_SIZE, fill=A.TEXT_YELLOW)


# ---------------------------------------------------------------- markers

def sd_left_arrow(X, Y, cx, cy, k):
    """Block arrow pointing left, its tip at (cx - 33 k, cy)."""
    pts = [(-30, 0), (8, -30), (8, -13), (34, -13), (34, 13), (8, 13), (8, 30)]
    return A.sd_polygon(X, Y, [(cx + x * k, cy + y * k) for x, y in pts]) - 3.0 * k


def yellow_arrow(size, k, tip_x):
    """A lit yellow left arrow in a `size` picture, its tip `tip_x` px left of
    the centre."""
    w, h = size
    X, Y = A.grid(w, h, w / 2, h / 2)
    cv = A.Canvas(w, h)
    arrow = sd_left_arrow(X, Y, -tip_x + 33 * k, 0, k)
    A.outline_and_shadow(cv, arrow, 4.0, (4, 5), 3.0, 0.55)
    cv.paint(A.coverage(arrow), A.lit(HUD_YELLOW, arrow, 7.0 * k, amount=1.0))
    return cv.image()


def menu_cursor():
    """Settings-page row marker: a yellow arrow pointing left at the row's
    label; 128 x 128, drawn 3.25 units high, tip 0.76 units left of centre."""
    return yellow_arrow((128, 128), 1.0, 33)


MENU_ARROW_SIZE = (112, 104)
MENU_ARROW_TIP = 44      # px left of the centre: 0.69 units


def menu_arrow():
    """The list menus' selection arrow ("menuArrow"): points left at the
    labels; 112 x 104 at 64 px per unit (1.75 x 1.625 units, scale 1.625),
    tip 0.69 units left of the object's position."""
    return yellow_arrow(MENU_ARROW_SIZE, 1.2, MENU_ARROW_TIP)


POINTER_SIZE = (80, 144)


def mouse_pointer():
    """Menu mouse pointer ("mouseCursor"): the object sits 0.5 units right of
    and 1 unit below the mouse, so at scale 2.25 (144 px = 2.25 units) the
    tip is the pixel (8, 8), 0.5 units left of and 1 unit above the centre."""
    w, h = POINTER_SIZE
    X, Y = A.grid(w, h)
    tip = (8.0, 8.0)
    pts = [(0, 0), (0, 62), (14, 49), (25, 72), (35, 67), (24, 45), (43, 44)]
    body = A.sd_polygon(X, Y, [(tip[0] + x, tip[1] + y) for x, y in pts]) - 1.0
    cv = A.Canvas(w, h)
    A.outline_and_shadow(cv, body, 3.0, (3, 4), 2.0, 0.5)
    cv.paint(A.coverage(body), A.lit(POINTER_WHITE, body, 4.0, amount=1.0))
    return cv.image()


# ----------------------------------------------------------------- panels

def panel(cv, X, Y, cx, cy, hw, hh, radius, fill_alpha=0.88, border=HUD_YELLOW):
    """Dark rounded panel with a soft drop shadow and a thin yellow rim (all in px)."""
    body = A.sd_box(X, Y, cx, cy, hw, hh, radius)
    cv.paint(A.blur(A.shift(A.coverage(body), 8, 10), 6.0) * 0.5, (0, 0, 0))
    cv.paint(A.coverage(body + 1.0) * 0.95, A.OUTLINE)
    cv.paint(A.coverage(body + 2.5) * fill_alpha, PANEL_FILL)
    sheen = A.smoothstep(cy + hh * 0.3, cy - hh, Y) * A.coverage(body + 2.5) * 0.08
    cv.paint(sheen, (0.55, 0.75, 0.95))
    cv.paint(A.coverage(np.abs(body + 7) - 2.0) * 0.9, border)
    return body


MENU_PANEL = (16.0, 20.5)    # units
MENU_PANEL_PPU = 32


def menu_panel():
    """Plain translucent backing for a list menu (pause menu over the level):
    16 x 20.5 units drawn at 32 px per unit (512 x 656), scale 20.5."""
    k = MENU_PANEL_PPU
    w, h = int(MENU_PANEL[0] * k), int(MENU_PANEL[1] * k)
    X, Y = A.grid(w, h)
    cv = A.Canvas(w, h)
    panel(cv, X, Y, w / 2 - 4, h / 2 - 5, w / 2 - 14, h / 2 - 15, 16, fill_alpha=0.80)
    return cv.image()


# The confirmation box sits at (0, 0): the menu puts the arrow at (2.5, 1) for
# "yes" and (2.5, -2) for "no" and takes clicks within 2 units of x = 0.
CONFIRM_UNITS = (15.0, 9.75)
CONFIRM_PANEL = (-7.2, 4.6, 7.0, -4.2)     # left, top, right, bottom in units; the rest is shadow
CONFIRM_ROWS = (("Yes", 1.0), ("No", -2.0))


def confirmation():
    """"Are you sure?" box with YES and NO on the rows the menu expects:
    15 x 9.75 units at 64 px per unit (960 x 624), scale 9.75, centred on (0, 0)."""
    w, h = int(CONFIRM_UNITS[0] * A.PPU), int(CONFIRM_UNITS[1] * A.PPU)
    X, Y = A.grid(w, h)
    cv = A.Canvas(w, h)

    def px(x, y):
        return w / 2 + x * A.PPU, h / 2 - y * A.PPU

    (l, t), (r, b) = px(*CONFIRM_PANEL[:2]), px(*CONFIRM_PANEL[2:])
    panel(cv, X, Y, (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, 22)
    A.place(cv, A.text_picture("ARE YOU SURE?", 84, fill=A.TEXT_YELLOW), *px(0, 3.4))
    rule_a, rule_b = px(-5.8, 2.5), px(5.8, 2.5)
    cv.paint(A.coverage(A.sd_segment(X, Y, *rule_a, *rule_b) - 1.5) * 0.5, (0.78, 0.86, 0.93))
    for action, y in CONFIRM_ROWS:
        A.place(cv, option_label(action), *px(0, y))
    A.place(cv, A.text_picture("Return, A / \u2715 or a click to choose", 46, bold=False), *px(0, -3.45))
    return cv.image()


# ---------------------------------------------------------- settings page

PAGE_W, PAGE_H = 1280, 720     # a 16:9 page shown 30 units high (24 px per unit)
UNIT = PAGE_H / 30.0


def to_px(x, y):
    return (x + PAGE_W / (2 * UNIT)) * UNIT, (15.0 - y) * UNIT


ROWS = [("FULL SCREEN", 9.16666667), ("MASTER VOLUME", 6.25), ("MUSIC", 3.3333333),
        ("EFFECTS", 0.41666666), ("BACK", -2.5)]
SETTINGS_HINTS = (("\u2191  \u2193  or  pad 1 d-pad, stick", "choose a row"),
                  ("\u2190  \u2192,  the pad  or  drag a knob", "set the volume"),
                  ("Return, click  or  pad 1 A / \u2715", "switch full screen, or go back"),
                  ("Esc  or  pad 1 B / \u25cb", "go back"))


def settings_page():
    """Full-screen, opaque settings page: night-sea backdrop, panel, title, row
    labels right-aligned before the selector column at x = -8, slider tracks
    from x = -6 to 22 at the rows' y, a screen icon on the full-screen row and
    a key hint under the panel."""
    X, Y = A.grid(PAGE_W, PAGE_H)
    cv = A.sea_backdrop(PAGE_W, PAGE_H, seed=21)
    x0, y0 = to_px(-26.0, 13.6)
    x1, y1 = to_px(24.5, -5.0)
    panel(cv, X, Y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 18)
    A.place(cv, A.text_picture("SETTINGS", 56, fill=A.TEXT_YELLOW), *to_px(-1.0, 12.0))
    for label, y in ROWS:
        A.place(cv, A.text_picture(label, 34), *to_px(-10.2, y), align="r")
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
    split_x, top_y = to_px(-3.0, -8.2)
    A.key_rows(cv, SETTINGS_HINTS, split_x, top_y, 1.6 * UNIT)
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


def fullscreen_tick():
    """Yellow tick the settings page lays over the full-screen row's screen icon
    while the game fills the screen; 64 px, drawn 2 units."""
    X, Y = A.grid(64, 64, 32, 32)
    cv = A.Canvas(64, 64)
    tick = np.minimum(A.sd_capsule(X, Y, -17, 2, -5, 14, 6.0), A.sd_capsule(X, Y, -5, 14, 19, -14, 6.0))
    A.outline_and_shadow(cv, tick, 3.0, (2, 3), 2.0, 0.5)
    cv.paint(A.coverage(tick), A.lit(HUD_YELLOW, tick, 4.0, amount=1.0))
    return cv.image()
