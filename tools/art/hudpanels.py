"""HUD panels, gauges and selection frames.

The HUD space shows 30 units top to bottom with +y up; each picture here is
drawn at 64 px per unit and cropped to what it shows, centred where the game
places it. The pips, gun icons and highlights the game puts on top are laid
out by the game's own formulas, so the positions below must match those.
"""
import math

import numpy as np

import artlib as A
import objects
import weapons

PANEL_FILL = (0.03, 0.07, 0.12)
PANEL_EDGE = (0.78, 0.86, 0.93)
ICON_LIGHT = (0.86, 0.95, 1.0)
GAUGE_WHITE = (0.95, 0.96, 0.97)
ENERGY_CYAN = (0.25, 0.92, 1.0)
HUD_YELLOW = (1.0, 0.94, 0.27)

# where the game centres each picture (HUD units) and its size in pixels
ENERGY_PANEL = ((-19.05, -12.4), (710, 269))
WEAPON_PANEL = ((21.1, -9.25), (576, 634))
HEALTH_BAR = ((-2.8, -13.85), (1254, 64))
SHIELD_BAR = ((-2.8, -12.5), (1254, 51))
ENERGY_HIGHLIGHT_SIZE = (141, 102)
GUN_HIGHLIGHT_SIZE = (134, 134)

# energy panel: one column per system, pips stacked upward at x_s
SYSTEM_X = (-22.3, -19.8, -17.3, -14.8)
SYSTEM_PIP_Y = (-12.0, -11.7, -11.4, -11.1)
SYSTEM_PIP_SIZE = 0.26
ICON_DX, ICON_Y, ICON_SIZE = -0.9, -11.55, 0.8
LABEL_DX = -0.5
SYSTEM_WORDS = (("SPEED", "TURN", "SHIELD", "GUNS"), ("SPD", "TRN", "SHD", "GUN"))
LABEL_Y = -12.75
LABEL_MAX_W = 2.4
LABEL_MIN_CAP = 28
LABEL_SIZE = 42   # the size the labels are set at unless they must shrink to fit
FREE_PIP_X = tuple(-23.8 + 1.05 * j for j in range(10))
FREE_PIP_Y = -13.85
FREE_PIP_SIZE = 0.8

# weapon panel
WEAPON_BOXES = ((18.0, -5.5), (20.1, -5.5), (22.2, -5.5))
WEAPON_BOX_SIZE = 1.9
SLOT_BOXES = ((18.0, -8.8), (24.1, -8.8), (24.1, -12.6), (18.0, -12.6))
SLOT_BOX_SIZE = 2.0
BOAT_CENTRE = (21.05, -10.7)
# mount of each slot, in units from the boat's centre (port is +y)
SLOT_MOUNTS = ((-0.75, 0.4), (0.175, 0.3), (0.175, -0.3), (-0.75, -0.4))

# gauges: 24 pips, frame inner area and the icon at the right end
GAUGE_PIP_X = tuple(-11.95 + 0.75 * i for i in range(24))
HEALTH_PIP_SIZE = 0.6
SHIELD_PIP_SIZE = 0.45
GAUGE_INNER_X = (-12.35, 5.7)
GAUGE_ICON_X = 6.3


class HudPicture:
    """Pixel grid of a HUD picture centred at (cx, cy) HUD units, +y up."""

    def __init__(self, centre, size):
        (self.cx, self.cy), (self.w, self.h) = centre, size
        self.X, self.Y = A.grid(self.w, self.h)
        self.cv = A.Canvas(self.w, self.h)

    def px(self, x, y):
        return (x - self.cx) * A.PPU + self.w / 2, (self.cy - y) * A.PPU + self.h / 2

    def box(self, x, y, w_units, h_units, radius_px=0.0):
        """Distance field of a box given in HUD units."""
        px, py = self.px(x, y)
        return A.sd_box(self.X, self.Y, px, py, w_units * A.PPU / 2, h_units * A.PPU / 2, radius_px)

    def paste(self, img, x, y):
        px, py = self.px(x, y)
        self.cv.paste(A.to_premult(img), int(round(px - img.width / 2)), int(round(py - img.height / 2)))


# ------------------------------------------------------------- shared pieces

def panel(pic):
    """Dark translucent rounded panel filling the picture, with a light border."""
    X, Y = pic.X, pic.Y
    body = A.sd_box(X, Y, pic.w / 2, pic.h / 2, pic.w / 2 - 1.5, pic.h / 2 - 1.5, 16)
    pic.cv.paint(A.coverage(A.subtract(body, body + 2.0)) * 0.9, A.OUTLINE)
    pic.cv.paint(A.coverage(body + 2.0) * 0.78, PANEL_FILL)
    sheen = A.smoothstep(pic.h * 0.6, 0, Y) * A.coverage(body + 2.0) * 0.10
    pic.cv.paint(sheen, (0.55, 0.75, 0.95))
    border = np.abs(body + 6.0) - 1.6
    pic.cv.paint(A.coverage(border) * 0.9, PANEL_EDGE)


def socket(pic, sdf, alpha=0.55):
    """A recessed well in the panel: darker inside, shaded at the top left."""
    pic.cv.paint(A.coverage(sdf) * alpha, (0.0, 0.01, 0.03))
    inner_shadow = A.coverage(sdf) * A.smoothstep(-6, 0, A.shift(sdf, 2, 2)) * 0.5
    pic.cv.paint(inner_shadow, (0.0, 0.0, 0.0))
    rim = np.abs(sdf) - 0.8
    pic.cv.paint(A.coverage(rim) * 0.45, PANEL_EDGE)


def icon(cv, sdf, color=ICON_LIGHT, outline=2.5):
    cv.paint(A.coverage(sdf - outline), A.OUTLINE)
    cv.paint(A.coverage(sdf), A.lit(color, sdf, 2.5, amount=0.9))


def sd_chevrons(X, Y, cx, cy, s):
    """Two forward chevrons >> in a box of side `s` px."""
    parts = []
    for tip in (cx + 0.02 * s, cx + 0.36 * s):
        parts.append(A.union(A.sd_segment(X, Y, tip - 0.28 * s, cy - 0.36 * s, tip, cy),
                             A.sd_segment(X, Y, tip, cy, tip - 0.28 * s, cy + 0.36 * s)) - 0.1 * s)
    return A.union(*parts)


def sd_turn_arrow(X, Y, cx, cy, s):
    """A curved arrow swinging clockwise over the top, its head pointing down
    at the right."""
    r = 0.3 * s
    ccx, ccy = cx - 0.04 * s, cy + 0.12 * s
    angles = np.radians(np.linspace(195, 5, 20))
    pts = [(ccx + r * math.cos(a), ccy - r * math.sin(a)) for a in angles]
    arc = A.union(*[A.sd_segment(X, Y, *p, *q) for p, q in zip(pts, pts[1:])]) - 0.09 * s
    end = angles[-1]
    ex, ey = pts[-1]
    tx, ty = math.sin(end), math.cos(end)     # clockwise tangent with y down
    nx, ny = -ty, tx
    h, w = 0.3 * s, 0.24 * s
    head = A.sd_polygon(X, Y, [(ex + nx * w, ey + ny * w), (ex + tx * h, ey + ty * h),
                               (ex - nx * w, ey - ny * w)]) - 0.02 * s
    return A.union(arc, head)


def sd_shield(X, Y, cx, cy, s):
    """Heater shield, `s` px tall."""
    pts = [(-0.40, -0.40), (0.0, -0.48), (0.40, -0.40), (0.38, 0.02), (0.22, 0.30), (0.0, 0.48),
           (-0.22, 0.30), (-0.38, 0.02)]
    return A.sd_polygon(X, Y, [(cx + px * s, cy + py * s) for px, py in pts]) - 0.02 * s


def sd_cross(X, Y, cx, cy, s):
    """First-aid cross, `s` px across."""
    return A.union(A.sd_box(X, Y, cx, cy, 0.42 * s, 0.15 * s, 0.04 * s),
                   A.sd_box(X, Y, cx, cy, 0.15 * s, 0.42 * s, 0.04 * s))


def sd_crosshair(X, Y, cx, cy, s):
    return weapons.sd_ring_ticks(X - cx, Y - cy, 0.28 * s, 0.075 * s, 0.1 * s, 0.48 * s, 0.07 * s)


SYSTEM_ICONS = (sd_chevrons, sd_turn_arrow, sd_shield, sd_crosshair)


def fit_label_size(words):
    """Largest size up to LABEL_SIZE, with capitals at least LABEL_MIN_CAP px tall, at which
    every word fits LABEL_MAX_W units; None when even the smallest is too wide."""
    size = LABEL_SIZE
    while A.font(size).getbbox("H")[3] - A.font(size).getbbox("H")[1] >= LABEL_MIN_CAP:
        if all(A.font(size).getlength(w) + 2 <= LABEL_MAX_W * A.PPU for w in words):
            return size
        size -= 1
    return None


def label_font():
    for words in SYSTEM_WORDS:
        size = fit_label_size(words)
        if size:
            return words, size
    raise ValueError("no system label set fits under its column")


# -------------------------------------------------------------- the panels

def energy_panel():
    """Driver's panel: four system columns (icon, pip well, label) and the
    free-energy strip along the bottom; 710 x 269 (11.1 x 4.2 units)."""
    pic = HudPicture(*ENERGY_PANEL)
    panel(pic)
    words, size = label_font()
    pips_mid = (SYSTEM_PIP_Y[0] + SYSTEM_PIP_Y[-1]) / 2
    for k, xs in enumerate(SYSTEM_X):
        socket(pic, pic.box(xs, pips_mid, 0.36, 1.22, 5))
        if k:
            divider = pic.box(xs - 1.9, -11.75, 0.03, 2.3, 1)
            pic.cv.paint(A.coverage(divider) * 0.35, PANEL_EDGE)
        ix, iy = pic.px(xs + ICON_DX, ICON_Y)
        icon(pic.cv, SYSTEM_ICONS[k](pic.X, pic.Y, ix, iy, ICON_SIZE * A.PPU))
        lx, ly = pic.px(xs + LABEL_DX, LABEL_Y)
        pic.cv.paste(A.to_premult(A.text_layer(pic.w, pic.h, words[k], size, (lx, ly), stroke=2)))
    strip_l, strip_r = FREE_PIP_X[0] - 0.45, FREE_PIP_X[-1] + 0.45
    socket(pic, pic.box((strip_l + strip_r) / 2, FREE_PIP_Y, strip_r - strip_l, 0.92, 10), 0.4)
    return pic.cv.image()


def weapon_panel():
    """Gunner's panel: the three weapons to choose from on top, the four slot
    boxes around a boat silhouette with leads to each slot's mount; 576 x 634
    (9 x 9.9 units)."""
    pic = HudPicture(*WEAPON_PANEL)
    panel(pic)
    X, Y = pic.X, pic.Y
    guns = (weapons.machine_gun(), weapons.flamethrower(), weapons.rail_gun())
    for (x, y), gun in zip(WEAPON_BOXES, guns):
        socket(pic, pic.box(x, y, WEAPON_BOX_SIZE, WEAPON_BOX_SIZE, 10))
        pic.paste(gun, x, y)
    rule_l, rule_r = pic.px(17.1, -7.15), pic.px(25.1, -7.15)
    rule = A.sd_segment(X, Y, *rule_l, *rule_r) - 1.0
    pic.cv.paint(A.coverage(rule) * 0.45, PANEL_EDGE)
    for x, y in SLOT_BOXES:
        socket(pic, pic.box(x, y, SLOT_BOX_SIZE, SLOT_BOX_SIZE, 10))
    boat_silhouette(pic)
    return pic.cv.image()


def boat_silhouette(pic):
    """Plain top view of the player's boat with a lead from each slot box's
    nearest corner to that slot's mount."""
    X, Y = pic.X, pic.Y
    bx, by = pic.px(*BOAT_CENTRE)
    hull_pts = [(bx + x, by + y) for x, y in objects.hull_points(160, 64, 0.36, stern_round=10)]
    hull = A.sd_polygon(X, Y, hull_pts) - 3.0
    icon(pic.cv, hull, (0.62, 0.70, 0.76))
    cabin = A.sd_box(X, Y, bx - 17, by, 17, 14, 5)
    pic.cv.paint(A.coverage(cabin), A.lit((0.30, 0.40, 0.46), cabin, 2.0, amount=-0.8))
    leads = np.full(X.shape, 1e3)
    ends = np.full(X.shape, 1e3)
    half = SLOT_BOX_SIZE / 2
    for (sx, sy), (mx, my) in zip(SLOT_BOXES, SLOT_MOUNTS):
        mount = pic.px(BOAT_CENTRE[0] + mx, BOAT_CENTRE[1] + my)
        corner = pic.px(sx + math.copysign(half, BOAT_CENTRE[0] - sx), sy + math.copysign(half, BOAT_CENTRE[1] - sy))
        leads = np.minimum(leads, A.sd_segment(X, Y, *corner, *mount) - 1.4)
        ends = np.minimum(ends, A.sd_circle(X, Y, *mount, 6.0))
        ends = np.minimum(ends, A.sd_circle(X, Y, *corner, 3.5))
    pic.cv.paint(A.coverage(A.union(leads, ends) - 2.0), A.OUTLINE)
    pic.cv.paint(A.coverage(leads), HUD_YELLOW)
    pic.cv.paint(A.coverage(ends), A.lit(HUD_YELLOW, ends, 2.0))


def gauge(centre, size, pip_size, icon_sdf):
    """Near-white frame round a row of 24 pips with an icon badge at the right
    end; the game tints it, so the colour comes from the tint."""
    pic = HudPicture(centre, size)
    X, Y = pic.X, pic.Y
    inner_h = pip_size + 0.14
    l, r = GAUGE_INNER_X
    inner = pic.box((l + r) / 2, pic.cy, r - l, inner_h, 6)
    frame = np.abs(inner - 1.6) - 1.6
    # No dark well inside: the game draws the frame over the pips, and a well would dim the lit ones.
    for q in (6, 12, 18):
        x = (GAUGE_PIP_X[q - 1] + GAUGE_PIP_X[q]) / 2
        tx, _ = pic.px(x, pic.cy)
        notch = A.intersect(A.sd_box(X, Y, tx, pic.h / 2, 1.0, pic.h), inner + 0.5)
        notch = A.intersect(notch, -(np.abs(Y - pic.h / 2) - (inner_h * A.PPU / 2 - 4)))
        pic.cv.paint(A.coverage(notch) * 0.6, GAUGE_WHITE)
    ix, iy = pic.px(GAUGE_ICON_X, pic.cy)
    badge_r = min(0.4 * A.PPU, pic.h / 2 - 4)
    badge = A.sd_box(X, Y, ix, iy, badge_r, badge_r, 8)
    bridge = A.sd_box(X, Y, (pic.px(r, 0)[0] + ix) / 2, iy, (ix - pic.px(r, 0)[0]) / 2, 3.5, 1)
    shape = A.union(frame, badge, bridge)
    pic.cv.paint(A.coverage(shape - 2.0), A.OUTLINE)
    pic.cv.paint(A.coverage(A.union(frame, bridge)), A.lit(GAUGE_WHITE, A.union(frame, bridge), 1.5, amount=0.6))
    pic.cv.paint(A.coverage(badge), A.lit((0.30, 0.32, 0.36), badge, 3.0, amount=0.8))
    glyph = icon_sdf(X, Y, ix, iy, badge_r * 1.6)
    pic.cv.paint(A.coverage(glyph), A.lit(GAUGE_WHITE, glyph, 2.0, amount=0.7))
    return pic.cv.image()


def health_bar():
    """Health gauge frame: 1254 x 64 (19.6 x 1 units), 24 pips of 0.6 units."""
    return gauge(*HEALTH_BAR, HEALTH_PIP_SIZE, sd_cross)


def shield_bar():
    """Shield gauge frame: 1254 x 51 (19.6 x 0.8 units), 24 pips of 0.45 units."""
    return gauge(*SHIELD_BAR, SHIELD_PIP_SIZE, sd_shield)


def glow_frame(size, half_w, half_h, radius, color):
    """Bright frame with a soft glow either side and a clear middle."""
    w, h = size
    X, Y = A.grid(w, h, w / 2, h / 2)
    ring = np.abs(A.sd_box(X, Y, 0, 0, half_w, half_h, radius)) - 2.2
    cv = A.Canvas(w, h)
    to_edge = np.minimum(w / 2 - np.abs(X), h / 2 - np.abs(Y))
    glow = np.exp(-(np.clip(ring, 0, None) / 3.2) ** 2) * A.smoothstep(0.0, 2.5, to_edge)
    cv.paint(glow * 0.7, color)
    cv.paint(A.coverage(ring - 1.2) * 0.6, A.OUTLINE)
    cv.paint(A.coverage(ring), color)
    core = np.abs(A.sd_box(X, Y, 0, 0, half_w, half_h, radius)) - 0.7
    cv.paint(A.coverage(core) * 0.8, (1.0, 1.0, 1.0))
    return cv.image()


def energy_highlight():
    """Marker round the selected system's icon and pips: 141 x 102 (2.2 x 1.6
    units), centred on (x_s - 0.525, -11.45)."""
    w, h = ENERGY_HIGHLIGHT_SIZE
    return glow_frame(ENERGY_HIGHLIGHT_SIZE, w / 2 - 4.5, h / 2 - 4.5, 12, ENERGY_CYAN)


def gun_highlight():
    """Gunner's cursor round a weapon or slot box: 134 x 134 (2.1 units)."""
    w, h = GUN_HIGHLIGHT_SIZE
    return glow_frame(GUN_HIGHLIGHT_SIZE, w / 2 - 4.5, h / 2 - 4.5, 10, HUD_YELLOW)
