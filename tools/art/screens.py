"""Screen pictures: the studio mark and the audio credit of the splash, the
game's title mark, the lose screen, the scrolling credits and the controls page.

The splash pictures are drawn at 64 px per unit; the title mark at 30 px per
unit (it grows to the full 30-unit screen height); the lose screen and the
controls page are opaque 1280 x 720 screens and the credits a 24 px per unit
column, so all three show one picture pixel per window pixel at 1280 x 720.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

import artlib as A
import objects
from menus import PANEL_FILL, panel

TEAL = objects.TEAL
SCREEN_W, SCREEN_H = 1280, 720
SCREEN_PPU = SCREEN_H / 30.0


# ------------------------------------------------------------- word art

def word_mask(text, size, stroke=0, tracking=0.0, bold=True):
    """Coverage (0..1) of a word drawn letter by letter with extra spacing of
    `tracking` x size between letters, in a border wide enough for any
    outline up to 0.2 x size (so masks of one word line up)."""
    f = A.font(size, bold)
    widths = [f.getlength(c) for c in text]
    pad = int(size * 0.6)
    ascent, descent = f.getmetrics()
    w = int(sum(widths) + tracking * size * (len(text) - 1)) + 2 * pad
    h = ascent + descent + 2 * pad
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    x = pad
    for c, cw in zip(text, widths):
        d.text((x, pad), c, font=f, fill=255, stroke_width=stroke, stroke_fill=255)
        x += cw + tracking * size
    return np.asarray(img, dtype=np.float64) / 255.0


def crop_to_ink(cv, margin):
    """Canvas cropped to its visible pixels plus an even margin."""
    ys, xs = np.nonzero(cv.px[..., 3] > 0.004)
    x0, x1 = max(xs.min() - margin, 0), min(xs.max() + 1 + margin, cv.w)
    y0, y1 = max(ys.min() - margin, 0), min(ys.max() + 1 + margin, cv.h)
    out = A.Canvas(x1 - x0, y1 - y0)
    out.px = cv.px[y0:y1, x0:x1].copy()
    return out


def word_art(text, size, tracking=0.0, top=(1.0, 1.0, 1.0), bottom=(0.74, 0.88, 0.93), rim=TEAL):
    """A title word: bevelled light letters fading from `top` to `bottom`, a
    coloured rim, a dark outline and a soft shadow down-right. Returns a
    canvas cropped to the word."""
    rim_w, out_w = max(3, int(size * 0.045)), max(5, int(size * 0.085))
    core = word_mask(text, size, 0, tracking)
    ring = word_mask(text, size, rim_w, tracking)
    outer = word_mask(text, size, out_w, tracking)
    h, w = core.shape
    cv = A.Canvas(w, h)
    off = max(3, int(size * 0.05))
    cv.paint(A.blur(A.shift(outer, off, off), size * 0.04) * 0.6, (0, 0, 0))
    cv.paint(outer, A.OUTLINE)
    cv.paint(ring, A.shade(rim, A.blur(ring, 1.5) * rim_w * 1.5, amount=0.8))
    _, Y = A.grid(w, h)
    ink = np.nonzero(core.max(axis=1) > 0.5)[0]
    t = np.clip((Y - ink[0]) / max(ink[-1] - ink[0], 1), 0, 1)
    base = A.mix(A.rgb(top), A.rgb(bottom), t)
    cv.paint(core, A.shade(base, A.blur(core, size * 0.025) * size * 0.06, amount=1.0))
    return crop_to_ink(cv, 4)


# -------------------------------------------------------- splash: studio

def tarn_badge(cv, X, Y, cx, cy, r):
    """The studio's badge: two peaks over a still mountain lake (a tarn) that
    mirrors them, under a pale dawn sky, in a steel ring."""
    d = A.sd_circle(X, Y, cx, cy, r)
    inner = d + r * 0.12
    A.outline_and_shadow(cv, d, 5.0, (8, 10), 6.0, 0.55)
    cv.paint(A.coverage(d), A.lit((0.34, 0.38, 0.44), d, r * 0.08, amount=1.0))
    u, v = (X - cx) / r, (Y - cy) / r          # -1..1 across the badge, v down
    shore = 0.22
    sky = A.mix(A.rgb((0.98, 0.80, 0.52)), A.rgb((0.36, 0.62, 0.86)), np.clip((shore - v) / 1.1, 0, 1)[..., None] ** 0.7)
    cv.paint(A.coverage(inner), sky)
    sun = A.sd_circle(X, Y, cx + r * 0.34, cy - r * 0.30, r * 0.13)
    cv.paint(np.exp(-np.clip(sun, 0, None) / (r * 0.08)) * 0.5 * A.coverage(inner), (1.0, 0.93, 0.70))
    cv.paint(A.coverage(sun), (1.0, 0.97, 0.86))

    far = 0.58 * np.clip(1 - np.abs(u - 0.36) / 0.50, 0, 1) ** 1.1
    near = 0.78 * np.clip(1 - np.abs(u + 0.22) / 0.55, 0, 1) ** 1.1

    def ridge(x):
        """Height above the shore of the two peaks, in badge radii."""
        return np.maximum(0.78 * np.clip(1 - np.abs(x + 0.22) / 0.55, 0, 1) ** 1.1,
                          0.58 * np.clip(1 - np.abs(x - 0.36) / 0.50, 0, 1) ** 1.1)

    top = shore - ridge(u)
    mountain = A.intersect(A.intersect((top - v) * r, (v - shore) * r), inner)
    sunny = np.where(near >= far, u < -0.22, u < 0.36)     # the flanks facing the top-left light
    rock = np.where(sunny[..., None], A.rgb((0.56, 0.54, 0.57)), A.rgb((0.34, 0.32, 0.37)))
    snow = v < shore - 0.50 - 0.035 * np.sin(u * 38.0) - 0.02 * np.sin(u * 91.0)
    rock = np.where(snow[..., None], A.rgb((0.95, 0.97, 1.0)), rock)
    cv.paint(A.coverage(mountain), rock)
    # the tarn: the peaks mirrored in dark water, broken by a few ripples
    water = A.intersect((shore - v) * r, inner)
    ripple = 0.5 + 0.5 * np.sin((v - shore) * r * 0.55)
    wcol = A.mix(A.rgb((0.05, 0.30, 0.52)), A.rgb((0.02, 0.18, 0.34)), np.clip((v - shore) / 0.7, 0, 1)[..., None])
    cv.paint(A.coverage(water), wcol)
    mirror = 2 * shore - top
    reflected = A.intersect(A.intersect((shore - v) * r, (v - mirror) * r), inner)
    cv.paint(A.coverage(reflected) * (0.45 + 0.15 * ripple), (0.20, 0.24, 0.32))
    glints = A.intersect(np.abs(np.mod((v - shore) * r, r * 0.12) - r * 0.06) - 1.2, water)
    glints = A.intersect(glints, (np.abs(u - 0.12 + 0.25 * np.sin(v * 23)) - 0.30 + 0.3 * (v - shore)) * r)
    cv.paint(A.coverage(glints) * 0.35, (0.80, 0.92, 1.0))
    cv.paint(A.coverage(np.abs(A.sd_segment(X, Y, cx - r, cy + shore * r, cx + r, cy + shore * r)) - 1.5)
             * A.coverage(inner), (0.92, 0.96, 1.0))
    rim = np.abs(inner) - r * 0.018
    cv.paint(A.coverage(rim), A.lit((0.90, 0.93, 0.96), rim, 2.0))


SPLASH_STUDIO_POS = (-1.0, -1.0)     # where the splash puts "tarnwel"
SPLASH_CREDIT_POS = (-1.0, -10.0)    # and "fmodlogo"


def offset_for(position_x, picture):
    """Pad a canvas on one side so that, placed with its centre at
    `position_x`, its content is centred on x = 0 of the screen."""
    pad = int(round(abs(position_x) * A.PPU * 2))
    out = A.Canvas(picture.w + pad, picture.h)
    out.paste(picture, pad if position_x < 0 else 0, 0)
    return out


def tarnwel():
    """Studio mark for the splash ("tarnwel"): badge, word TARNWEL and
    "presents"; 64 px per unit, content centred on the screen when the
    object stands at x = -1 (a 2-unit empty strip on the left)."""
    W, H = 1000, 832
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    tarn_badge(cv, X, Y, W / 2, 262, 236)
    word = word_art("TARNWEL", 150, tracking=0.12, rim=(0.55, 0.62, 0.70))
    cv.paste(word, int(W / 2 - word.w / 2), 530)
    A.place(cv, A.text_picture("presents", 56, bold=False), W / 2, 760)
    return offset_for(SPLASH_STUDIO_POS[0], crop_to_ink(cv, 8)).image()


def fmodlogo():
    """Audio credit for the splash ("fmodlogo" is only the object's name): the
    game's sound runs on SDL2_mixer under our own mixer; text only, no logos.
    64 px per unit, centred on the screen when the object stands at x = -1."""
    W, H = 1500, 220
    cv = A.Canvas(W, H)
    A.place(cv, A.text_picture("Sound by SDL2_mixer", 80), W / 2, 62)
    A.place(cv, A.text_picture("and the Hullrun audio mixer", 58, bold=False), W / 2, 160)
    return offset_for(SPLASH_CREDIT_POS[0], crop_to_ink(cv, 6)).image()


# -------------------------------------------------------------- title mark

LOGO_SIZE = (1440, 900)      # 30 px per unit at the full 30-unit height
LOGO_POS_X = -1.5            # where the logo screen puts it
LOGO_FINAL_SCALE = 30.0


def streaks(w, h, seed, along, across):
    """Smooth noise stretched along x: features `along` px long, `across` px wide, about -1..1."""
    rng = np.random.default_rng(seed)
    lattice = rng.uniform(0, 255, (h // across + 3, w // along + 3)).astype(np.uint8)
    big = Image.fromarray(lattice, "L").resize(((w // along + 3) * along, (h // across + 3) * across), Image.BICUBIC)
    return np.asarray(big, dtype=np.float64)[:h, :w] / 127.5 - 1.0


def title_boat(cv, X, Y, cx, cy, length):
    """The player's boat from above, bow to +x, drawn `length` px long for the
    title with its wake foaming out behind it."""
    beam = length * 0.40
    k = length / 160.0
    foam = (0.90, 0.97, 1.0)
    streak = streaks(cv.w, cv.h, 13, int(40 * k), int(3 * k))
    behind = np.clip((cx - X) / (length * 1.25), 0, 1)      # 0 at the stern's middle, 1 far behind
    fade = np.clip(1 - behind, 0, 1) * (X < cx - length * 0.25)
    # the two arms of the wake, spreading at about 20 degrees and breaking up as they go
    for side in (-1, 1):
        arm = A.sd_segment(X, Y, cx - length * 0.42, cy + side * beam * 0.42,
                           cx - length * 1.55, cy + side * beam * 1.35) - (2.5 + 5 * behind) * k
        cv.paint(A.coverage(arm, 3 * k) * fade * np.clip(0.75 + 0.4 * streak, 0, 1), foam)
    # churned water straight behind the motor
    trail = A.sd_ellipse(X, Y, cx - length * 0.95, cy, length * 0.60, beam * (0.18 + 0.12 * behind))
    cv.paint(A.coverage(trail, 8 * k) * fade * np.clip(0.45 + 0.5 * streak, 0, 1), foam)
    # bow wave hugging the front of the hull
    hull = A.sd_polygon(X - cx, Y - cy, objects.hull_points(160 * k, 64 * k, 0.36, stern_round=10 * k))
    bow_wave = A.subtract(hull - 9 * k, hull)
    front = A.smoothstep(cx - length * 0.05, cx + length * 0.30, X)
    cv.paint(A.coverage(bow_wave, 3 * k) * front * 0.8, foam)
    objects.draw_player_boat(cv, X - cx, Y - cy, k)


def brimstavelogo():
    """The game's title mark HULLRUN ("brimstavelogo" is only the object's
    name): the boat racing over a soft dark halo above the word and the line
    TWO CREW. ONE BOAT. 1440 x 900; the logo screen draws it 20 growing to 30
    units high at x = -1.5, so the content sits 1.5 units (45 px) right of the
    picture's middle to stand centred on the screen at the final size."""
    W, H = LOGO_SIZE
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    cx = W / 2 - LOGO_POS_X * H / LOGO_FINAL_SCALE
    halo = np.hypot((X - cx) / 600.0, (Y - H * 0.50) / 330.0)
    cv.paint(np.clip(1 - halo, 0, 1) ** 1.4 * 0.62, (0.01, 0.05, 0.10))
    title_boat(cv, X, Y, cx + 210, 262, 330)
    word = word_art("HULLRUN", 210, tracking=0.04)
    cv.paste(word, int(cx - word.w / 2), 380)
    A.place(cv, A.text_picture("TWO CREW.  ONE BOAT.", 58, fill=A.TEXT_YELLOW), cx, 672)
    return cv.image()


# ------------------------------------------------------------- lose screen

def sunk_boat(angle_deg, seed):
    """The player's boat going down stern first, as a canvas: the stern half
    sinks into the sea (tinted and fading), foam rings the waterline, bubbles
    rise round it and planks and a life ring drift beside it."""
    boat = objects.player_boat(1.5)
    W, H = 440, 300
    cv = A.Canvas(W, H)
    X, Y = A.grid(W, H, W / 2, H / 2)
    a = math.radians(angle_deg)
    along = (X * math.cos(a) - Y * math.sin(a)) / (boat.width / 2)      # -1 stern .. 1 bow
    slick = A.sd_ellipse(X, Y, -30, 18, 170, 95) + 14 * A.value_noise(W, H, seed, 30)
    cv.paint(A.coverage(slick, 12) * 0.35, (0.01, 0.02, 0.04))
    layer = A.Canvas(W, H)
    rot = boat.rotate(angle_deg, Image.BICUBIC, expand=True)
    layer.paste(A.to_premult(rot), W // 2 - rot.width // 2, H // 2 - rot.height // 2)
    line = -0.05                                   # the waterline, in half-lengths from the middle
    sunk = A.smoothstep(line + 0.04, line - 0.30, along)
    water = np.array((0.02, 0.14, 0.25))
    keep = 1 - 0.72 * sunk                         # what still shows of the boat under water
    straight = layer.px[..., :3] / np.maximum(layer.px[..., 3:4], 1e-6)
    col = A.mix(straight, np.broadcast_to(water, straight.shape), sunk * 0.8)
    alpha = layer.px[..., 3] * keep
    layer.px = np.concatenate([col * alpha[..., None], alpha[..., None]], axis=2)
    cv.paste(layer)
    hull_cover = A.blur((layer.px[..., 3] > 0.05).astype(float), 4.0)
    froth = np.clip(0.6 + 0.6 * A.value_noise(W, H, seed + 2, 5), 0, 1)
    waterline = np.exp(-((along - line) / 0.07) ** 2) * np.clip(hull_cover * 3.0, 0, 1) * froth
    cv.paint(np.clip(waterline, 0, 1), (0.92, 0.97, 1.0))
    rng = np.random.default_rng(seed)
    bubbles = np.full(X.shape, 1e3)
    for _ in range(16):
        t = rng.uniform(-1.25, 0.0)
        off = rng.normal(0, 0.35) * boat.height / 2
        bx = t * boat.width / 2 * math.cos(a) + off * math.sin(a)
        by = -t * boat.width / 2 * math.sin(a) + off * math.cos(a)
        bubbles = np.minimum(bubbles, np.abs(A.sd_circle(X, Y, bx, by, rng.uniform(2.5, 6.5))) - 1.1)
    cv.paint(A.coverage(bubbles) * 0.8, (0.85, 0.95, 1.0))
    debris = [(120, -70, 0.4, 26), (150, 40, -0.9, 20), (-150, 88, 0.2, 30)]
    for dx, dy, da, ln in debris:
        plank = A.sd_box(X, Y, dx, dy, ln, 4.5, 1.5, da)
        cv.paint(A.blur(A.shift(A.coverage(plank), 2, 3), 1.5) * 0.4, A.SHADOW)
        cv.paint(A.coverage(plank - 2), A.OUTLINE)
        cv.paint(A.coverage(plank), A.lit(objects.WOOD, plank, 2.0))
    ring = np.abs(A.sd_circle(X, Y, -175, -30, 15)) - 5.5
    segs = (np.floor((np.arctan2(Y + 30, X + 175) + math.pi) / (math.pi / 2)).astype(int) % 2) == 0
    ring_col = np.where(segs[..., None], A.rgb((0.98, 0.45, 0.12)), A.rgb((0.96, 0.96, 0.94)))
    cv.paint(A.blur(A.shift(A.coverage(ring), 2, 3), 1.5) * 0.4, A.SHADOW)
    cv.paint(A.coverage(ring - 2), A.OUTLINE)
    cv.paint(A.coverage(ring), A.lit(ring_col, ring, 3.0, amount=1.0))
    return cv


def lose_screen():
    """Opaque 1280 x 720 lose screen ("loseScreen", drawn 30 units high at
    (0, 0)): the boat sinking stern first on a dark sea, BOAT LOST, how to
    try again (Return, or the first pad's first button) and how to go back to
    the main menu (Escape, or its second button)."""
    X, Y = A.grid(SCREEN_W, SCREEN_H)
    cv = A.sea_backdrop(SCREEN_W, SCREEN_H, seed=31)
    glow = np.hypot((X - SCREEN_W / 2) / 520.0, (Y - 250) / 260.0)
    cv.paint(np.clip(1 - glow, 0, 1) ** 2 * 0.28, (0.55, 0.06, 0.04))
    wreck = sunk_boat(-24, 5)
    cv.paste(wreck, SCREEN_W // 2 - wreck.w // 2, 245 - wreck.h // 2)
    title = word_art("BOAT LOST", 112, tracking=0.06, top=(1.0, 0.93, 0.88), bottom=(1.0, 0.62, 0.52),
                     rim=(0.85, 0.10, 0.06))
    cv.paste(title, SCREEN_W // 2 - title.w // 2, 400)
    A.place(cv, A.text_picture("The hull could take no more.", 32, bold=False), SCREEN_W / 2, 555)
    hints = [("Return  or  pad 1 A / \u2715", "try the level again"), ("Esc  or  pad 1 B / \u25cb", "back to the main menu")]
    size = 30
    keys = max(A.font(size, True).getlength(k) for k, _ in hints)
    total = keys + size * 0.8 + max(A.font(size, False).getlength(m) for _, m in hints)
    A.key_rows(cv, hints, SCREEN_W / 2 - total / 2 + keys, 622, 46, size)
    return cv.image()


# ----------------------------------------------------------------- credits

CREDITS_UNITS = (36.0, 94.0)    # the credits scroll from y = -62 to 62: 94 units tall enters
                                # at the bottom edge and leaves at the top edge exactly
CREDITS = (
    ("MADE BY", ("The Hullrun team",)),
    ("DESIGN & CODE", ("The Hullrun team",)),
    ("ART & AUDIO TOOLS", ("The Hullrun team",)),
    ("STUDIO", ("Tarnwel",)),
    ("BUILT WITH", ("SDL2: window, input and sound device", "SDL2_mixer: sound", "OpenGL and GLEW: drawing",
                    "JsonCpp: levels and archetypes", "glm: vectors and matrices", "stb_image: pictures",
                    "zlib: level data")),
    ("TESTED WITH", ("GoogleTest", "Mesa: software OpenGL")),
    ("FONTS", ("DejaVu Sans and DejaVu Sans Bold",)),
    ("VOICES", ("espeak-ng: the radio voices",)),
    ("CONTENT TOOLS", ("Python with Pillow and NumPy: pictures", "Python with NumPy and SciPy: sounds",
                       "vorbis-tools: sound encoding")),
)
CREDITS_HEAD, CREDITS_BODY = 40, 32


def credits():
    """Scrolling credits ("credits"): one column 36 x 94 units at 24 px per unit
    (864 x 2256), drawn 94 units high. Title mark, the team and its roles,
    the studio, every library, font and tool the game is made with, and a
    closing line, on a soft dark band so the text reads over the bright
    water of the credits screen."""
    W, H = int(CREDITS_UNITS[0] * SCREEN_PPU), int(CREDITS_UNITS[1] * SCREEN_PPU)
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    band = A.smoothstep(W * 0.5, W * 0.36, np.abs(X - W / 2)) * A.smoothstep(0, 90, Y) * A.smoothstep(H, H - 90, Y)
    cv.paint(band * 0.6, PANEL_FILL)
    title = word_art("HULLRUN", 104, tracking=0.04)
    pieces = [(title, 0), (A.text_picture("TWO CREW.  ONE BOAT.", 34, fill=A.TEXT_YELLOW), 18)]
    for head, lines in CREDITS:
        pieces.append((A.text_picture(head, CREDITS_HEAD, fill=A.TEXT_YELLOW), None))
        pieces += [(A.text_picture(line, CREDITS_BODY, bold=False), 4) for line in lines]
    pieces.append((A.text_picture("THANK YOU FOR PLAYING", 44, fill=A.TEXT_YELLOW), None))
    # section gaps (None) share the room the pieces leave, so the column fills the picture
    margin = 40
    used = sum(p.h if isinstance(p, A.Canvas) else p.height for p, _ in pieces)
    used += sum(gap for _, gap in pieces if gap)
    sections = sum(1 for _, gap in pieces if gap is None)
    section_gap = (H - 2 * margin - used) / sections
    y = margin
    for piece, gap in pieces:
        y += section_gap if gap is None else gap
        if isinstance(piece, A.Canvas):
            cv.paste(piece, int(W / 2 - piece.w / 2), int(y))
            y += piece.h
        else:
            A.place(cv, piece, W / 2, y + piece.height / 2)
            y += piece.height
    return cv.image()


# ---------------------------------------------------------------- controls

KEY_H, KEY_TEXT = 40, 28
SAMPLE = "Hgjpqy,\u25b2\u25bc"


def controls_box():
    """One line box for every text on the page, so rows share a baseline."""
    bold, book = A.line_box([SAMPLE], KEY_TEXT, True), A.line_box([SAMPLE], KEY_TEXT, False)
    return min(bold[0], book[0]), max(bold[1], book[1])
CONTROLS_ROW = 42
CONTROLS_BACK_Y = -13.0           # the controls screen's "menuArrow" stands at (-10.3, -13)
CONTROLS_BACK_END_X = -11.9       # and clicks count from x = -25.8 to -11.5


def keycap(label):
    """A dark key with its label, as a small canvas KEY_H px high."""
    text = A.text_picture(label, KEY_TEXT)
    ink = A.font(KEY_TEXT).getlength(label)
    w, h = int(max(KEY_H, ink + 22)) + 10, KEY_H + 10
    X, Y = A.grid(w, h)
    cv = A.Canvas(w, h)
    key = A.sd_box(X, Y, (w - 6) / 2, (h - 6) / 2, (w - 10) / 2, KEY_H / 2, 7)
    A.outline_and_shadow(cv, key, 2.0, (2, 3), 1.5, 0.5)
    cv.paint(A.coverage(key), A.lit((0.24, 0.28, 0.34), key, 4.0, amount=1.0))
    A.place(cv, text, (w - 6) / 2, (h - 6) / 2 + 1)
    return cv


class ControlsPanel:
    """Lays out one crew role's rows in a panel: keys on the left, what they
    do after them, in rows CONTROLS_ROW px apart."""

    def __init__(self, cv, left, right, top):
        self.cv, self.left, self.right, self.y = cv, left, right, top
        self.meaning_x = left + 190

    def tokens(self, items, x, y):
        """Draw keys (str in brackets "[W]") and yellow words side by side from x;
        returns the x after the last one."""
        for item in items:
            if item.startswith("["):
                cap = keycap(item[1:-1])
                self.cv.paste(cap, int(x), int(y - cap.h / 2 + 2))
                x += cap.w - 2
            else:
                pic = A.text_picture(item, KEY_TEXT, fill=A.TEXT_YELLOW, box=controls_box())
                A.place(self.cv, pic, x + 4, y, align="l")
                x += A.font(KEY_TEXT).getlength(item) + 14
        return x

    def text(self, words, x, y, bold=False, align="l"):
        """Words starting at x (or, with align "r", ending at x); returns where they end."""
        pic = A.text_picture(words, KEY_TEXT, bold=bold, box=controls_box())
        A.place(self.cv, pic, x, y, align=align)
        width = A.font(KEY_TEXT, bold).getlength(words)
        start, end = (x, x + width) if align == "l" else (x - width, x)
        if start < self.left - 24 or end > self.right:
            raise ValueError(f"controls text {words!r} does not fit its panel")
        return end

    def row(self, keys, meaning):
        end = self.tokens(keys, self.left, self.y)
        self.text(meaning, max(self.meaning_x, end + 16), self.y)
        self.y += CONTROLS_ROW

    def line(self, words):
        self.text(words, self.left, self.y, bold=True)
        self.y += CONTROLS_ROW

    def legend(self, pairs):
        """Keys each followed by a word: [1] speed [2] turning ..."""
        x = self.left
        for key, word in pairs:
            x = self.tokens([key], x, self.y) + 6
            x = self.text(word, x, self.y) + 18
        self.y += CONTROLS_ROW

    def mounts(self):
        """The keypad keys round a boat seen from above, bow up, each beside
        the name of the mount it selects."""
        cx, cy = self.left + 230, self.y + CONTROLS_ROW - 8
        w, h = 90, 150
        X, Y = A.grid(w, h, w / 2, h / 2)
        boat = A.Canvas(w, h)
        hull = A.sd_polygon(X, Y, [(y, -x) for x, y in objects.hull_points(124, 48, 0.36, stern_round=7)]) - 2.0
        A.outline_and_shadow(boat, hull, 2.5, (2, 3), 2.0, 0.5)
        boat.paint(A.coverage(hull), A.lit((0.62, 0.70, 0.76), hull, 3.0, amount=0.9))
        cabin = A.sd_box(X, Y, 0, 12, 10, 12, 4)
        boat.paint(A.coverage(cabin), A.lit((0.30, 0.40, 0.46), cabin, 2.0, amount=-0.8))
        self.cv.paste(boat, int(cx - w / 2), int(cy - h / 2))
        for key, name, dx, dy in (("4", "front port", -1, -1), ("1", "rear port", -1, 1),
                                  ("6", "front starboard", 1, -1), ("3", "rear starboard", 1, 1)):
            cap = keycap(key)
            kx, ky = cx + dx * 54, cy + dy * 30
            self.cv.paste(cap, int(kx - cap.w / 2 + 3), int(ky - cap.h / 2 + 3))
            self.text(name, kx + dx * 32, ky, align="l" if dx > 0 else "r")
        self.y += CONTROLS_ROW * 3


def controls(ahead="W", port="A"):
    """Opaque 1280 x 720 controls page ("controls", drawn 30 units high at
    (0, 0)): the driver's and the gunner's keys, mouse and pads side by side,
    pause and autopilot underneath, and BACK at the bottom left where the
    screen's arrow and click box are. The game reads keys by where they sit,
    so `ahead` and `port` name what the keyboard prints on the keys where a
    US keyboard has W and A."""
    X, Y = A.grid(SCREEN_W, SCREEN_H)
    cv = A.sea_backdrop(SCREEN_W, SCREEN_H, seed=41)
    A.place(cv, A.text_picture("CONTROLS", 52, fill=A.TEXT_YELLOW), SCREEN_W / 2, 38)
    top, bottom = 76, 612
    for left, right, role, about in ((24, 628, "DRIVER", "steering and energy"),
                                     (652, 1256, "GUNNER", "aim, fire, weapons")):
        panel(cv, X, Y, (left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, 16)
        A.place(cv, A.text_picture(role, 40, fill=A.TEXT_YELLOW), left + 30, top + 36, align="l")
        A.place(cv, A.text_picture(about, KEY_TEXT, bold=False), left + 30 + A.font(40).getlength(role) + 24,
                top + 38, align="l")
    driver = ControlsPanel(cv, 54, 604, 164)
    driver.row([f"[{ahead}]", "[S]"], "ahead / astern")
    driver.row([f"[{port}]", "[D]"], "steer left / right")
    driver.line("Choose a system:")
    driver.legend((("[1]", "speed"), ("[2]", "turning")))
    driver.legend((("[3]", "shield"), ("[4]", "guns")))
    driver.row(["or", "[7]", "[8]", "[9]", "[0]"], "the same four")
    driver.row(["[P]"], "put energy in")
    driver.row(["[O]"], "take energy out")
    driver.row(["Pad 1 left stick"], "ahead, astern, steer")
    driver.row(["Pad 1 d-pad  \u25c4 \u25ba"], "choose a system")
    driver.row(["Pad 1 d-pad  \u25b2 \u25bc"], "energy in / out")
    gunner = ControlsPanel(cv, 682, 1232, 164)
    gunner.row(["Mouse, left button"], "aim, fire")
    gunner.row(["Right button"], "the nearest mount")
    gunner.line("or choose a mount on the keypad:")
    gunner.mounts()
    gunner.row(["[\u2190]", "[\u2192]"], "choose a weapon / slot")
    gunner.row(["[Return]"], "pick it, again to fit it")
    gunner.row(["Pad 2 right stick, trigger"], "aim, fire")
    gunner.row(["Pad 2 shoulders"], "mounts in turn")
    gunner.row(["Pad 2 d-pad, A / \u2715"], "inventory")
    bx = (CONTROLS_BACK_END_X + SCREEN_W / (2 * SCREEN_PPU)) * SCREEN_PPU
    by = (15.0 - CONTROLS_BACK_Y) * SCREEN_PPU
    A.place(cv, A.text_picture("BACK", 34), bx, by, align="r")
    A.key_rows(cv, [("Esc  or  a pad's Start", "pause"), (f"Left Ctrl + {port}", "autopilot and auto-fire on / off")],
               790, 636, 44)
    return cv.image()


def controls_azerty():
    """The controls page for a French or Belgian keyboard, whose Z and Q sit
    where a US keyboard has W and A ("controlsAzerty")."""
    return controls(ahead="Z", port="Q")

