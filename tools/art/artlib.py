"""Shared drawing kit for the game's pictures.

Everything is drawn from signed distance fields (negative inside a shape, in
pixels), so edges come out anti-aliased without supersampling and shapes can
be lit from their own slopes. Images are float RGBA arrays with premultiplied
alpha, shape (height, width, 4), values 0..1.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

PPU = 64  # pixels per world unit
LIGHT = np.array([-1.0, -1.0, 1.1]) / np.linalg.norm([-1.0, -1.0, 1.1])  # from the top left
OVERHEAD = np.array([0.0, 0.0, 1.0])  # for parts that turn in the game: no side is the lit one
OUTLINE = (0.07, 0.08, 0.11)
SHADOW = (0.0, 0.06, 0.14)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_BOOK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


# ---------------------------------------------------------------- grids, maths

def grid(w, h, ox=0.0, oy=0.0):
    """Pixel-centre coordinates; (ox, oy) is subtracted so shapes can be placed
    relative to a chosen origin (for example the picture's centre)."""
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float64)
    return xs + 0.5 - ox, ys + 0.5 - oy


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def coverage(sdf, soft=1.0):
    """Anti-aliased coverage of the inside of a distance field."""
    return np.clip(0.5 - sdf / soft, 0.0, 1.0)


def rgb(c):
    return np.asarray(c, dtype=np.float64)


def mix(a, b, t):
    t = np.asarray(t)
    if t.ndim == 2:
        t = t[..., None]
    return a * (1.0 - t) + b * t


# ----------------------------------------------------------- distance shapes

def sd_circle(X, Y, cx, cy, r):
    return np.hypot(X - cx, Y - cy) - r


def sd_ellipse(X, Y, cx, cy, rx, ry):
    """Approximate distance to an ellipse (good near the boundary)."""
    nx, ny = (X - cx) / rx, (Y - cy) / ry
    k0 = np.hypot(nx, ny)
    k1 = np.hypot(nx / rx, ny / ry)
    return k0 * (k0 - 1.0) / np.maximum(k1, 1e-9)


def rotate(X, Y, cx, cy, angle):
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = X - cx, Y - cy
    return cx + dx * c + dy * s, cy - dx * s + dy * c


def sd_box(X, Y, cx, cy, hw, hh, r=0.0, angle=0.0):
    if angle:
        X, Y = rotate(X, Y, cx, cy, angle)
    qx = np.abs(X - cx) - (hw - r)
    qy = np.abs(Y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0.0), np.maximum(qy, 0.0))
    return outside + np.minimum(np.maximum(qx, qy), 0.0) - r


def sd_segment(X, Y, ax, ay, bx, by):
    px, py = X - ax, Y - ay
    vx, vy = bx - ax, by - ay
    h = np.clip((px * vx + py * vy) / max(vx * vx + vy * vy, 1e-9), 0.0, 1.0)
    return np.hypot(px - vx * h, py - vy * h)


def sd_capsule(X, Y, ax, ay, bx, by, r):
    return sd_segment(X, Y, ax, ay, bx, by) - r


def sd_polygon(X, Y, pts):
    pts = [(float(x), float(y)) for x, y in pts]
    d = np.full(X.shape, np.inf)
    inside = np.zeros(X.shape, dtype=bool)
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = np.minimum(d, sd_segment(X, Y, ax, ay, bx, by))
        crosses = ((ay > Y) != (by > Y)) & (X < (bx - ax) * (Y - ay) / (by - ay + 1e-12) + ax)
        inside ^= crosses
    return np.where(inside, -d, d)


def union(*ds):
    out = ds[0]
    for d in ds[1:]:
        out = np.minimum(out, d)
    return out


def smooth_union(a, b, k):
    h = np.clip(0.5 + 0.5 * (b - a) / k, 0.0, 1.0)
    return b * (1 - h) + a * h - k * h * (1 - h)


def subtract(a, b):
    return np.maximum(a, -b)


def intersect(a, b):
    return np.maximum(a, b)


# --------------------------------------------------------------------- noise

def periodic_noise(size, seed, octaves=((4, 1.0), (8, 0.5), (16, 0.25), (32, 0.12))):
    """Smooth noise that wraps at `size` in both directions, roughly -1..1."""
    rng = np.random.default_rng(seed)
    out = np.zeros((size, size))
    for cells, amp in octaves:
        lattice = rng.uniform(-1.0, 1.0, (cells, cells))
        img = Image.fromarray(((lattice + 1) * 127.5).astype(np.uint8), "L")
        tiled = np.tile(np.asarray(img, dtype=np.float64), (3, 3))
        up = Image.fromarray(tiled.astype(np.uint8), "L").resize((size * 3, size * 3), Image.BICUBIC)
        layer = np.asarray(up, dtype=np.float64)[size:2 * size, size:2 * size] / 127.5 - 1.0
        out += layer * amp
    return out / max(np.abs(out).max(), 1e-9)


def value_noise(w, h, seed, scale):
    """Non-wrapping smooth noise, roughly -1..1, with features about `scale` px."""
    rng = np.random.default_rng(seed)
    cw, ch = max(2, int(w / scale) + 2), max(2, int(h / scale) + 2)
    lattice = rng.uniform(0, 255, (ch, cw)).astype(np.uint8)
    up = Image.fromarray(lattice, "L").resize((int(cw * scale), int(ch * scale)), Image.BICUBIC)
    return np.asarray(up, dtype=np.float64)[:h, :w] / 127.5 - 1.0


def speckle(w, h, seed, density):
    rng = np.random.default_rng(seed)
    return (rng.random((h, w)) < density).astype(np.float64)


# ------------------------------------------------------------ images / canvas

class Canvas:
    """Premultiplied RGBA float canvas painted back to front."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = np.zeros((h, w, 4))

    def paint(self, alpha, color):
        alpha = np.clip(alpha, 0.0, 1.0)
        col = rgb(color)
        if col.ndim == 1:
            col = np.broadcast_to(col[:3], (self.h, self.w, 3))
        src = np.concatenate([col[..., :3] * alpha[..., None], alpha[..., None]], axis=2)
        self.px = src + self.px * (1.0 - alpha[..., None])

    def add(self, alpha, color):
        """Additive light (keeps alpha at least as high as the light)."""
        col = rgb(color)
        glow = col[:3] * np.clip(alpha, 0, 1)[..., None] if col.ndim == 1 else col[..., :3] * alpha[..., None]
        self.px[..., :3] = self.px[..., :3] + glow
        self.px[..., 3] = np.maximum(self.px[..., 3], np.clip(alpha, 0, 1))

    def image(self):
        a = np.clip(self.px[..., 3], 0.0, 1.0)
        col = np.where(a[..., None] > 1e-6, self.px[..., :3] / np.maximum(a[..., None], 1e-6), 0.0)
        out = np.concatenate([np.clip(col, 0, 1), a[..., None]], axis=2)
        return Image.fromarray((out * 255.0 + 0.5).astype(np.uint8), "RGBA")

    def paste(self, other, dx=0, dy=0):
        img = other.px if isinstance(other, Canvas) else other
        h, w = img.shape[:2]
        x0, y0 = max(dx, 0), max(dy, 0)
        x1, y1 = min(dx + w, self.w), min(dy + h, self.h)
        if x1 <= x0 or y1 <= y0:
            return
        src = img[y0 - dy:y1 - dy, x0 - dx:x1 - dx]
        dst = self.px[y0:y1, x0:x1]
        self.px[y0:y1, x0:x1] = src + dst * (1.0 - src[..., 3:4])


def blur(a, radius):
    """Separable Gaussian blur (sigma = radius) of a 2-D array, zero outside."""
    if radius <= 0:
        return a
    k = int(math.ceil(radius * 3))
    xs = np.arange(-k, k + 1)
    kern = np.exp(-0.5 * (xs / radius) ** 2)
    kern /= kern.sum()
    out = np.apply_along_axis(lambda r: np.convolve(r, kern, mode="same"), 1, a)
    return np.apply_along_axis(lambda c: np.convolve(c, kern, mode="same"), 0, out)


def shift(a, dx, dy):
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = a[ys, xs]
    return out


# ------------------------------------------------------------------- lighting

def slope_light(height, strength=1.0, light=LIGHT):
    """-1..1 brightness change from a height field lit from `light` (by
    default the top left)."""
    gy, gx = np.gradient(height)
    nx, ny, nz = -gx * strength, -gy * strength, np.ones_like(gx)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    return (nx * light[0] + ny * light[1] + nz * light[2]) / norm - light[2]


def bevel(sdf, width):
    """Height rising from 0 at the edge to 1 `width` px inside."""
    return smoothstep(0.0, width, -sdf)


def lit(base, sdf, width=4.0, strength=1.0, amount=0.9, extra_height=None, light=LIGHT):
    """Colour a shape: lighter where its rim faces the top left, darker at the
    lower right. `base` is an RGB triple or an (h, w, 3) array."""
    height = bevel(sdf, width)
    if extra_height is not None:
        height = height + extra_height
    return shade(base, height * width, strength, amount, light)


def shade(base, height, strength=1.0, amount=0.9, light=LIGHT):
    """Colour a height field (in px) lit from `light`: lighter on slopes
    facing the light, darker on the others."""
    s = slope_light(height, strength, light) * amount
    col = rgb(base)
    if col.ndim == 1:
        col = np.broadcast_to(col, height.shape + (3,))
    up = np.clip(s, 0, 1)[..., None]
    down = np.clip(-s, 0, 1)[..., None]
    return col * (1 - 0.7 * down) + (1 - col) * up * 0.65


def sheen(X, Y, x0, y0, x1, y1, lo=0.12, hi=-0.12):
    """Broad top-left-to-bottom-right brightness ramp (additive, small)."""
    t = ((X - x0) * (x1 - x0) + (Y - y0) * (y1 - y0)) / ((x1 - x0) ** 2 + (y1 - y0) ** 2)
    return lo + (hi - lo) * np.clip(t, 0, 1)


def brighten(col, amount):
    amount = np.asarray(amount)
    if amount.ndim == 2:
        amount = amount[..., None]
    return np.clip(col + amount, 0, 1) if np.ndim(col) == 3 else np.clip(rgb(col) + amount, 0, 1)


# ------------------------------------------------------------ object framing

def outline_and_shadow(canvas, body_sdf, width=2.5, shadow_offset=(4, 5), shadow_blur=3.0,
                       shadow_alpha=0.42, outline_color=OUTLINE):
    """Paint a soft drop shadow and a dark outline under a body whose union
    distance field is `body_sdf`. Call before painting the body's parts."""
    a = coverage(body_sdf - width)
    sh = blur(shift(a, *shadow_offset), shadow_blur) * shadow_alpha
    canvas.paint(sh, SHADOW)
    canvas.paint(a, outline_color)


def save(img, path):
    import os
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


# ----------------------------------------------------------------------- text

def font(size, bold=True):
    return ImageFont.truetype(FONT_BOLD if bold else FONT_BOOK, size)


def text_layer(w, h, text, size, xy, anchor="mm", bold=True, fill=(240, 244, 250),
               stroke=3, stroke_fill=(12, 16, 24)):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.text(xy, text, font=font(size, bold), fill=fill + (255,), anchor=anchor,
           stroke_width=stroke, stroke_fill=stroke_fill + (255,))
    return img


def to_premult(img):
    a = np.asarray(img.convert("RGBA"), dtype=np.float64) / 255.0
    a[..., :3] *= a[..., 3:4]
    return a


TEXT_LIGHT = (240, 244, 250)
TEXT_DARK = (12, 16, 24)
TEXT_YELLOW = (255, 240, 69)   # the HUD yellow
MIN_TEXT_PX = 28               # no text in a picture is set smaller than this


def text_style(size):
    """Outline width, shadow offset and shadow blur that suit a text size."""
    stroke = max(2, int(round(size * 0.06)))
    offset = max(2, int(round(size * 0.05)))
    return stroke, offset, max(1.5, size * 0.035)


def line_box(texts, size, bold=True):
    """Common (top, bottom) of several texts relative to their baseline, with
    the outline, so pictures of a family share one height and baseline."""
    f = font(size, bold)
    stroke = text_style(size)[0]
    boxes = [f.getbbox(t, stroke_width=stroke, anchor="ls") for t in texts]
    return min(b[1] for b in boxes), max(b[3] for b in boxes)


def text_picture(text, size, bold=True, fill=TEXT_LIGHT, box=None, shadow=0.6):
    """One line of light text with a dark outline and a soft shadow down-right,
    cropped to itself with even margins (so the text's middle is the picture's
    middle). `box` is a (top, bottom) from `line_box` to fix the height."""
    if size < MIN_TEXT_PX:
        raise ValueError(f"text {text!r} set at {size} px, below {MIN_TEXT_PX} px")
    f = font(size, bold)
    stroke, offset, soft = text_style(size)
    left, top, right, bottom = f.getbbox(text, stroke_width=stroke, anchor="ls")
    if box:
        top, bottom = box
    margin = stroke + offset + int(math.ceil(soft * 2.5))
    w, h = right - left + 2 * margin, bottom - top + 2 * margin
    origin = (margin - left, margin - top)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text(origin, text, font=f, fill=255, anchor="ls", stroke_width=stroke, stroke_fill=255)
    shade = mask.transform(mask.size, Image.AFFINE, (1, 0, -offset, 0, 1, -offset)).filter(ImageFilter.GaussianBlur(soft))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.putalpha(shade.point(lambda v: int(v * shadow)))
    ImageDraw.Draw(out).text(origin, text, font=f, fill=tuple(fill) + (255,), anchor="ls",
                             stroke_width=stroke, stroke_fill=TEXT_DARK + (255,))
    return out


def wrap(text, size, width, bold=False):
    """Greedy word wrap of `text` into lines no wider than `width` px."""
    f = font(size, bold)
    lines, line = [], ""
    for word in text.split():
        trial = f"{line} {word}".strip()
        if line and f.getlength(trial) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    if line:
        lines.append(line)
    return lines


def place(canvas, img, cx, cy, align="m"):
    """Paste a PIL picture onto a canvas, vertically centred on cy px. With
    align "m" its middle is at cx; with "l" its ink starts at cx, with "r" its
    ink ends at cx (the transparent margin of a text picture hangs outside)."""
    x = cx - img.width / 2
    if align != "m":
        cols = np.nonzero(np.asarray(img.getchannel("A")).max(axis=0) > 0)[0]
        x = cx - cols[0] if align == "l" else cx - cols[-1] - 1
    canvas.paste(to_premult(img), int(round(x)), int(round(cy - img.height / 2)))


def key_rows(canvas, rows, split_x, top_y, step, size=28, gap=None):
    """Two-column hints: each row's keys in bold yellow ending at split_x, and
    what they do in light body text starting after a gap (all px)."""
    gap = size * 0.8 if gap is None else gap
    keys_box = line_box([k for k, _ in rows if k] or ["H"], size, bold=True)
    meaning_box = line_box([m for _, m in rows if m] or ["H"], size, bold=False)
    box = (min(keys_box[0], meaning_box[0]), max(keys_box[1], meaning_box[1]))
    for i, (keys, meaning) in enumerate(rows):
        y = top_y + i * step
        if keys:
            place(canvas, text_picture(keys, size, fill=TEXT_YELLOW, box=box), split_x, y, align="r")
        if meaning:
            place(canvas, text_picture(meaning, size, bold=False, box=box), split_x + gap, y, align="l")


def key_line(canvas, keys, meaning, cx, cy, size=28):
    """One hint line, keys in bold yellow then what they do, centred on cx."""
    gap = size * 0.8
    f_keys, f_meaning = font(size, True), font(size, False)
    total = f_keys.getlength(keys) + gap + f_meaning.getlength(meaning)
    key_rows(canvas, [(keys, meaning)], cx - total / 2 + f_keys.getlength(keys), cy, 0, size, gap)


# ------------------------------------------------------------ screen pieces

def sea_backdrop(w, h, seed=1):
    """Opaque night-sea background for the full screens: a deep blue gradient
    with long soft swells, faint crest lines and a darker rim, so text and
    panels read on it."""
    X, Y = grid(w, h)
    swell = value_noise(w, h, seed, 160) * 0.6 + value_noise(w, h, seed + 1, 45) * 0.4
    phase = Y * 0.075 + X * 0.010 + swell * 4.0
    crest = np.exp(-((np.mod(phase, 2 * math.pi) - 1.2) / 0.10) ** 2) * np.clip(swell + 0.3, 0, 1)
    t = np.clip(Y / h, 0, 1)
    col = mix(rgb((0.02, 0.16, 0.29)), rgb((0.01, 0.07, 0.15)), t)
    col = col * (1 + 0.14 * swell[..., None])
    col = col + crest[..., None] * rgb((0.05, 0.10, 0.14))
    vignette = np.hypot((X - w / 2) / (w * 0.62), (Y - h / 2) / (h * 0.7))
    col = col * np.clip(1.15 - 0.40 * vignette ** 2, 0.5, 1.1)[..., None]
    cv = Canvas(w, h)
    cv.paint(np.ones((h, w)), np.clip(col, 0, 1))
    return cv
