"""The level tileset: 8 x 8 tiles of 64 px, transparent wherever the sea shows.

Coasts follow one rule so any neighbours join: the land edge of a coast tile
sits EDGE px in from each side that faces water, and every border wiggle
comes from one noise field that wraps every 64 px, so two tiles sharing a
border share the same wiggle there.
"""
import math

import numpy as np

import artlib as A

T = 64          # tile size in pixels
PAD = 6         # extra margin computed around each tile so slopes are right at borders
EDGE = 16       # water strip on a coast tile's open side
CORNER = 22     # radius of a convex land corner
NOTCH = 10      # radius of a concave land corner
# A tile is two world units, so the tileset has 32 px per unit, half the sprites' 64: its objects take
# half the sprites' outline in pixels to show the same weight on screen.
OUTLINE_PX = 1.3

SAND = (0.89, 0.78, 0.55)
WET_SAND = (0.66, 0.56, 0.40)
ROCK = (0.53, 0.50, 0.47)
SHALLOW = (0.45, 0.88, 0.86)
FOAM = (0.97, 0.99, 1.0)
WOOD = (0.60, 0.40, 0.22)
WOOD_DARK = (0.36, 0.23, 0.12)

WRAP_NOISE = A.periodic_noise(T, 11)
FINE_NOISE = A.periodic_noise(T, 12, ((8, 1.0), (16, 0.7), (32, 0.5)))
FOAM_NOISE = A.periodic_noise(T, 13, ((4, 0.6), (8, 1.0), (16, 0.6)))


def tile_grid():
    return A.grid(T + 2 * PAD, T + 2 * PAD, PAD, PAD)


def wrapped(field, X, Y):
    """Sample a 64-px periodic field at tile coordinates (any range)."""
    ix = np.floor(X).astype(int) % T
    iy = np.floor(Y).astype(int) % T
    return field[iy, ix]


def crop(canvas):
    out = A.Canvas(T, T)
    out.px = canvas.px[PAD:PAD + T, PAD:PAD + T].copy()
    return out


# ------------------------------------------------------------------ coast shape

def coast_sdf(X, Y, water=(), notch=None):
    """Distance to land (negative on land). `water` lists the sides (N, E, S, W)
    that face open water; `notch` is a corner (NE, NW, SE, SW) holding a small
    bay of water on an otherwise full land tile."""
    if notch:
        x0 = T - EDGE if "E" in notch else -1e4
        x1 = 1e4 if "E" in notch else EDGE
        y0 = -1e4 if "N" in notch else T - EDGE
        y1 = EDGE if "N" in notch else 1e4
        bay = A.sd_box(X, Y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, NOTCH)
        return -bay
    if not water:
        return np.full(X.shape, -1e3)
    x0 = EDGE if "W" in water else -1e4
    x1 = T - EDGE if "E" in water else 1e4
    y0 = EDGE if "N" in water else -1e4
    y1 = T - EDGE if "S" in water else 1e4
    return A.sd_box(X, Y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, CORNER)


def islet_sdf(X, Y):
    return A.sd_ellipse(X, Y, T / 2, T / 2, 17, 14)


# ------------------------------------------------------------------ coast paint

def paint_water_edge(cv, X, Y, sdf, rough):
    """Shallow tint, cast shadow and surf foam on the water side of a coast."""
    water = 1.0 - A.coverage(sdf)
    tint = (1.0 - A.smoothstep(0.0, EDGE - 2.0, sdf)) * 0.55 * water
    cv.paint(tint, SHALLOW)
    shadow = A.blur(A.shift(A.coverage(sdf), 2, 3), 1.5) * water * 0.35
    cv.paint(shadow, A.SHADOW)
    fn = wrapped(FOAM_NOISE, X, Y)
    band = np.exp(-((sdf - 2.2 - rough * 0.6) / 1.9) ** 2)
    cv.paint(np.clip(band * (0.75 + 0.35 * fn), 0, 1) * water, FOAM)
    ripple = np.exp(-((sdf - 8.0 - 1.2 * fn) / 1.1) ** 2) * np.clip(fn * 1.6 + 0.2, 0, 1)
    cv.paint(ripple * 0.7 * water, FOAM)


def sand_tile(water=(), notch=None, variant=None):
    X, Y = tile_grid()
    wig = wrapped(WRAP_NOISE, X, Y)
    sdf = coast_sdf(X, Y, water, notch) + 2.5 * wig
    if variant == "islet":
        sdf = islet_sdf(X, Y) + 2.0 * wig
    fine = wrapped(FINE_NOISE, X, Y)
    cv = A.Canvas(*X.shape[::-1])
    paint_water_edge(cv, X, Y, sdf, wig)
    land = A.coverage(sdf)
    base = A.mix(A.rgb(SAND), A.rgb(SAND) * 0.93, 0.5 + 0.5 * fine)
    wet = A.smoothstep(-7.0, -1.0, sdf)
    base = A.mix(base, A.rgb(WET_SAND), wet * 0.85)
    rng = np.random.default_rng(5)
    grains = rng.random((T, T))
    g = wrapped(grains, X, Y)
    base = base * (1.0 - 0.10 * (g < 0.08)[..., None]) + 0.08 * (g > 0.95)[..., None]
    dunes = 0.35 * A.smoothstep(-0.2, 0.9, fine)
    col = A.lit(base, sdf, width=9.0, strength=0.8, amount=0.8, extra_height=dunes)
    cv.paint(land, col)
    if variant == "shells":
        for (cx, cy, r, hue) in ((18, 20, 3.2, (0.98, 0.86, 0.80)), (44, 40, 2.6, (0.95, 0.93, 0.88)),
                                 (30, 50, 2.2, (0.92, 0.75, 0.62)), (50, 14, 1.8, (0.96, 0.90, 0.84))):
            s = A.sd_ellipse(X, Y, cx, cy, r * 1.3, r)
            cv.paint(A.coverage(s - 0.8) * 0.6, A.OUTLINE)
            cv.paint(A.coverage(s), A.lit(hue, s, 1.5))
        for (cx, cy) in ((12, 44), (52, 54), (38, 10)):
            cv.paint(A.coverage(A.sd_circle(X, Y, cx, cy, 1.6)) * 0.5, (0.45, 0.40, 0.35))
    if variant == "grass":
        paint_grass(cv, X, Y, [(20, 22), (44, 44), (46, 16)])
    if variant == "palm":
        paint_palm(cv, X, Y, 32, 32)
    if variant == "stones":
        for (cx, cy, rx, ry) in ((22, 24, 9, 7), (41, 40, 7, 6), (44, 20, 4, 3.5)):
            paint_boulder(cv, X, Y, cx, cy, rx, ry)
    return crop(cv)


def paint_grass(cv, X, Y, spots):
    rng = np.random.default_rng(8)
    for (cx, cy) in spots:
        blade_field = np.full(X.shape, 1e3)
        for _ in range(9):
            ang = rng.uniform(-math.pi, 0.2)
            ln = rng.uniform(5, 9)
            blade_field = np.minimum(blade_field, A.sd_capsule(
                X, Y, cx, cy, cx + ln * math.cos(ang), cy + ln * math.sin(ang), 1.1))
        cv.paint(A.blur(A.coverage(blade_field - 1), 1.2) * 0.35, A.SHADOW)
        cv.paint(A.coverage(blade_field - 0.7), (0.17, 0.30, 0.12))
        cv.paint(A.coverage(blade_field), A.lit((0.42, 0.62, 0.24), blade_field, 1.2))


def paint_palm(cv, X, Y, cx, cy):
    fronds = np.full(X.shape, 1e3)
    for k in range(7):
        ang = k * 2 * math.pi / 7 + 0.3
        tip = (cx + 24 * math.cos(ang), cy + 24 * math.sin(ang))
        mid = (cx + 13 * math.cos(ang + 0.12), cy + 13 * math.sin(ang + 0.12))
        leaf = A.smooth_union(A.sd_capsule(X, Y, cx, cy, *mid, 4.2),
                              A.sd_capsule(X, Y, *mid, *tip, 2.0), 3.0)
        fronds = np.minimum(fronds, leaf)
    cv.paint(A.blur(A.shift(A.coverage(fronds), 5, 6), 2.5) * 0.4, A.SHADOW)
    cv.paint(A.coverage(fronds - 1.5), (0.08, 0.18, 0.07))
    leaf_col = A.lit((0.30, 0.58, 0.20), fronds, 3.5, amount=1.0)
    cv.paint(A.coverage(fronds), leaf_col)
    centre = A.sd_circle(X, Y, cx, cy, 4.5)
    cv.paint(A.coverage(centre - 1), A.OUTLINE)
    cv.paint(A.coverage(centre), A.lit((0.52, 0.36, 0.18), centre, 3))


def paint_boulder(cv, X, Y, cx, cy, rx, ry, outline=1.6, color=ROCK):
    s = A.sd_ellipse(X, Y, cx, cy, rx, ry) + 1.0 * wrapped(FINE_NOISE, X * 1.7, Y * 1.7)
    cv.paint(A.blur(A.shift(A.coverage(s), 3, 4), 2.0) * 0.45, A.SHADOW)
    cv.paint(A.coverage(s - outline), A.OUTLINE)
    dome = np.sqrt(np.clip(1 - ((X - cx) / rx) ** 2 - ((Y - cy) / ry) ** 2, 0, 1))
    f1, f2, shade = (wrapped(f, X * 1.3 + cx, Y * 1.3 + cy) for f in (ROCK_F1, ROCK_F2, ROCK_SHADE))
    facets = A.smoothstep(0.0, 5.0, f2 - f1)
    base = A.rgb(color) * (1 + 0.12 * shade[..., None]) * (0.75 + 0.25 * facets[..., None])
    col = A.lit(base, s, 3.0, amount=0.9, extra_height=dome * min(rx, ry) * 0.28 + facets * 0.4)
    cv.paint(A.coverage(s), col)


def voronoi(seed, count):
    """Wrapping cell pattern: distance to nearest and second nearest seed."""
    rng = np.random.default_rng(seed)
    pts = rng.uniform(0, T, (count, 2))
    ys, xs = np.mgrid[0:T, 0:T].astype(np.float64) + 0.5
    d = []
    for ox in (-T, 0, T):
        for oy in (-T, 0, T):
            for (px, py) in pts:
                d.append(np.hypot(xs - px - ox, ys - py - oy))
    d = np.sort(np.stack(d), axis=0)
    cell_id = np.zeros((T, T), dtype=int)
    best = np.full((T, T), 1e9)
    for i, (px, py) in enumerate(pts):
        for ox in (-T, 0, T):
            for oy in (-T, 0, T):
                dd = np.hypot(xs - px - ox, ys - py - oy)
                closer = dd < best
                best[closer] = dd[closer]
                cell_id[closer] = i
    shade = rng.uniform(-1, 1, count)[cell_id]
    return d[0], d[1], shade


ROCK_F1, ROCK_F2, ROCK_SHADE = voronoi(21, 14)


def rock_tile(water=(), notch=None, variant=None):
    X, Y = tile_grid()
    wig = wrapped(WRAP_NOISE, X, Y)
    sdf = coast_sdf(X, Y, water, notch) + 4.0 * wig + 1.2 * wrapped(FINE_NOISE, X, Y)
    if variant == "islet":
        sdf = islet_sdf(X, Y) + 3.0 * wig + 1.2 * wrapped(FINE_NOISE, X, Y)
    cv = A.Canvas(*X.shape[::-1])
    paint_water_edge(cv, X, Y, sdf - 0.5, wig)
    f1, f2, shade = wrapped(ROCK_F1, X, Y), wrapped(ROCK_F2, X, Y), wrapped(ROCK_SHADE, X, Y)
    crack = f2 - f1
    boulders = A.smoothstep(0.0, 7.0, crack)
    fine = wrapped(FINE_NOISE, X, Y)
    base = A.rgb(ROCK) * (1.0 + 0.10 * shade[..., None] + 0.06 * fine[..., None])
    warm = A.rgb((0.58, 0.51, 0.43))
    base = A.mix(base, warm, 0.35 * (0.5 + 0.5 * A.periodic_noise(T, 31)[np.floor(Y).astype(int) % T,
                                                                        np.floor(X).astype(int) % T]))
    # A variant fades out towards the tile's sides, so it shows no square among plain rock.
    inner = A.smoothstep(2.0, 18.0, np.minimum(np.minimum(X, T - X), np.minimum(Y, T - Y)))
    if variant == "moss":
        moss = A.smoothstep(0.35, 0.7, wrapped(A.periodic_noise(T, 41), X, Y)) * boulders * inner
        base = A.mix(base, A.rgb((0.36, 0.48, 0.22)), moss * 0.8)
    if variant == "dark":
        base = base * (1.0 - inner[..., None] * (1.0 - np.array([0.82, 0.82, 0.86])))
    base = base * (0.55 + 0.45 * A.smoothstep(0.0, 2.5, crack))[..., None]
    edge_dark = A.smoothstep(-4.0, 0.0, sdf)
    base = A.mix(base, A.rgb((0.25, 0.24, 0.24)), edge_dark * 0.6)
    height = 0.9 * boulders + 0.15 * fine
    col = A.lit(base, sdf, width=8.0, strength=1.2, amount=0.95, extra_height=height)
    land = A.coverage(sdf)
    cv.paint(A.coverage(sdf - 1.2) * (1 - land), A.OUTLINE)
    cv.paint(land, col)
    return crop(cv)


def shallow_tile(land_side=None):
    """Translucent shallows with foam on the side that meets a coast."""
    X, Y = tile_grid()
    fn = wrapped(FOAM_NOISE, X, Y)
    cv = A.Canvas(*X.shape[::-1])
    if land_side is None:
        cv.paint(np.full(X.shape, 0.30) + 0.06 * fn, SHALLOW)
        return crop(cv)
    dist = {"N": Y, "S": T - Y, "W": X, "E": T - X}[land_side]
    cv.paint((1 - A.smoothstep(0, T - 4, dist)) * 0.42, SHALLOW)
    band = np.exp(-((dist - 4 - 2.5 * fn) / 2.2) ** 2)
    cv.paint(np.clip(band * (0.7 + 0.4 * fn), 0, 1), FOAM)
    ripple = np.exp(-((dist - 17 - 3 * fn) / 1.3) ** 2) * np.clip(fn * 1.5 + 0.3, 0, 1)
    cv.paint(ripple * 0.55, FOAM)
    return crop(cv)


# ------------------------------------------------------------------------ docks

def plank_field(U, V, board, seed):
    """Per-board shade and grain along a deck whose boards run along V and
    are laid side by side along U."""
    idx = np.floor(U / board).astype(int)
    rng = np.random.default_rng(seed)
    shades = rng.uniform(-1, 1, 64)
    shade = shades[idx % 64]
    gap = np.abs((U / board) - np.round(U / board)) * board
    grain = A.periodic_noise(T, seed + 1, ((2, 0.3), (16, 1.0), (32, 0.6)))
    g = wrapped(grain, U * 0.25 + idx * 7, V * 0.08 + U)
    return shade, gap, g


def dock_tile(orient="h", start=None, end=None, posts=()):
    """A deck strip across the tile. orient "h" runs left-right (boards laid
    across it), "v" runs top-bottom. `start`/`end` cut the strip short at that
    end (an end tile). `posts` places pilings at deck corners."""
    X, Y = tile_grid()
    half = 21.0
    if orient == "h":
        lo = 7.0 if start else -1e3
        hi = T - 7.0 if end else 1e3
        deck = A.sd_box(X, Y, (lo + hi) / 2, T / 2, (hi - lo) / 2, half, 2.5)
        U, V = X, Y
    else:
        lo = 7.0 if start else -1e3
        hi = T - 7.0 if end else 1e3
        deck = A.sd_box(X, Y, T / 2, (lo + hi) / 2, half, (hi - lo) / 2, 2.5)
        U, V = Y, X
    cv = A.Canvas(*X.shape[::-1])
    return finish_deck(cv, X, Y, U, V, deck, orient, posts)


def deck_platform_tile():
    X, Y = tile_grid()
    deck = np.full(X.shape, -1e3)
    cv = A.Canvas(*X.shape[::-1])
    return finish_deck(cv, X, Y, Y, X, deck, "v", ())


def finish_deck(cv, X, Y, U, V, deck, orient, posts):
    cv.paint(A.blur(A.shift(A.coverage(deck), 4, 5), 2.5) * 0.45, A.SHADOW)
    cv.paint(A.coverage(deck - OUTLINE_PX), A.OUTLINE)
    board = 8.0
    shade, gap, grain = plank_field(U, V, board, 3)
    base = A.rgb(WOOD) * (1 + 0.10 * shade[..., None] + 0.10 * grain[..., None])
    seams = 1 - A.smoothstep(0.4, 1.3, gap)
    base = A.mix(base, A.rgb(WOOD_DARK) * 0.7, seams * 0.9)
    board_bevel = A.smoothstep(0.0, 2.5, gap)
    col = A.lit(base, deck, 3.0, amount=0.8, extra_height=board_bevel * 0.5)
    cv.paint(A.coverage(deck), col)
    # nail heads where boards cross the two stringers underneath
    for s in (-13.0, 13.0):
        along = (V - T / 2 - s)
        nails = np.hypot(along, (np.mod(U, board) - board / 2)) - 0.9
        cv.paint(A.coverage(nails) * A.coverage(deck + 2) * 0.8, (0.22, 0.18, 0.15))
    for (px, py) in posts:
        paint_post(cv, X, Y, px, py, 6.5)
    return crop(cv)


def paint_post(cv, X, Y, cx, cy, r):
    s = A.sd_circle(X, Y, cx, cy, r)
    cv.paint(A.blur(A.shift(A.coverage(s), 4, 5), 2.0) * 0.5, A.SHADOW)
    cv.paint(A.coverage(s - OUTLINE_PX), A.OUTLINE)
    rings = 0.5 + 0.5 * np.cos(np.hypot(X - cx, Y - cy) * 2.2)
    base = A.mix(A.rgb((0.55, 0.40, 0.25)), A.rgb((0.44, 0.31, 0.18)), rings * 0.6)
    dome = np.sqrt(np.clip(1 - ((X - cx) ** 2 + (Y - cy) ** 2) / r ** 2, 0, 1))
    cv.paint(A.coverage(s), A.lit(base, s, 2.0, amount=0.8, extra_height=dome * 0.6))


def post_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    ring = A.sd_circle(X, Y, 32, 32, 15)
    cv.paint(np.exp(-(ring / 2.0) ** 2) * 0.6, FOAM)
    paint_post(cv, X, Y, 32, 32, 11.0)
    rope = np.abs(A.sd_circle(X, Y, 32, 32, 8.0)) - 1.3
    cv.paint(A.coverage(rope - 0.8) * 0.8, A.OUTLINE)
    cv.paint(A.coverage(rope), A.lit((0.86, 0.78, 0.55), rope, 1.2))
    return crop(cv)


# ------------------------------------------------------------- rocks in water

def water_rocks(rocks, seed=0, foam=True):
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    fn = wrapped(FOAM_NOISE, X + seed * 9, Y)
    if foam:
        field = np.full(X.shape, 1e3)
        for (cx, cy, rx, ry) in rocks:
            field = np.minimum(field, A.sd_ellipse(X, Y, cx, cy, rx, ry))
        cv.paint((1 - A.smoothstep(0, 9, field)) * 0.45, SHALLOW)
        cv.paint(np.clip(np.exp(-((field - 3 - fn) / 2.0) ** 2) * (0.7 + 0.4 * fn), 0, 1), FOAM)
    for (cx, cy, rx, ry) in rocks:
        paint_boulder(cv, X, Y, cx, cy, rx, ry, outline=OUTLINE_PX)
    return crop(cv)


def reef_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    fn = wrapped(FOAM_NOISE, X, Y)
    blob = A.sd_ellipse(X, Y, 32, 33, 24, 18) + 5 * wrapped(WRAP_NOISE, X * 2, Y * 2)
    cv.paint(A.coverage(blob) * 0.45, (0.36, 0.62, 0.55))
    cv.paint(A.coverage(blob + 6) * 0.35, (0.62, 0.55, 0.40))
    for (cx, cy, r, c) in ((24, 28, 4, (0.92, 0.45, 0.40)), (38, 38, 3.5, (0.95, 0.62, 0.35)),
                           (40, 24, 3, (0.85, 0.40, 0.55)), (28, 42, 2.5, (0.95, 0.70, 0.45))):
        s = A.sd_circle(X, Y, cx, cy, r) + 0.8 * fn
        cv.paint(A.coverage(s) * 0.8, A.lit(c, s, 1.5))
    cv.paint(np.clip(np.exp(-((blob - 1.5 - 1.5 * fn) / 1.6) ** 2) * (0.5 + 0.5 * fn), 0, 1) * 0.8, FOAM)
    return crop(cv)


# ---------------------------------------------------------------- decorations

def seaweed_tile(seed, tint):
    """Fronds swaying just under the surface, so drawn translucent."""
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    rng = np.random.default_rng(seed)
    stems = np.full(X.shape, 1e3)
    leaves = np.full(X.shape, 1e3)
    for _ in range(5):
        x, y = rng.uniform(14, 50), rng.uniform(14, 50)
        ang = rng.uniform(0, 2 * math.pi)
        side = 1
        for step in range(6):
            ang += rng.uniform(-0.5, 0.5)
            nx, ny = x + 4.0 * math.cos(ang), y + 4.0 * math.sin(ang)
            stems = np.minimum(stems, A.sd_capsule(X, Y, x, y, nx, ny, 0.9))
            la = ang + side * 0.9
            lx, ly = nx + 3.2 * math.cos(la), ny + 3.2 * math.sin(la)
            size = 3.4 - step * 0.35
            leaves = np.minimum(leaves, A.sd_capsule(X, Y, nx, ny, lx, ly, size * 0.55))
            side = -side
            x, y = nx, ny
    weed = A.smooth_union(stems, leaves, 1.0)
    cv.paint(A.blur(A.coverage(weed), 2.0) * 0.35, (0.02, 0.10, 0.12))
    cv.paint(A.coverage(weed - 1.0) * 0.55, (0.04, 0.12, 0.08))
    cv.paint(A.coverage(weed) * 0.75, A.lit(tint, weed, 1.5, amount=0.6))
    return crop(cv)


def lily_tile(flower):
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    pads = [(22, 24, 11, 0.4), (43, 38, 9, 2.2), (26, 47, 7, 4.0)]
    for (cx, cy, r, notch_ang) in pads:
        wedge = A.sd_polygon(X, Y, [(cx, cy), (cx + 2 * r * math.cos(notch_ang - 0.3), cy + 2 * r * math.sin(notch_ang - 0.3)),
                                    (cx + 2 * r * math.cos(notch_ang + 0.3), cy + 2 * r * math.sin(notch_ang + 0.3))])
        pad = A.subtract(A.sd_circle(X, Y, cx, cy, r), wedge)
        cv.paint(A.blur(A.shift(A.coverage(pad), 2, 3), 1.5) * 0.4, A.SHADOW)
        cv.paint(A.coverage(pad - 1.5), (0.06, 0.16, 0.07))
        veins = 0.5 + 0.5 * np.cos(np.arctan2(Y - cy, X - cx) * 9)
        base = A.mix(A.rgb((0.30, 0.58, 0.24)), A.rgb((0.38, 0.68, 0.30)), veins * 0.35)
        cv.paint(A.coverage(pad), A.lit(base, pad, 2.5, amount=0.7))
    if flower:
        cx, cy = 22, 23
        petals = np.full(X.shape, 1e3)
        for k in range(8):
            a = k * math.pi / 4
            petals = np.minimum(petals, A.sd_ellipse(X, Y, cx + 4.5 * math.cos(a), cy + 4.5 * math.sin(a), 3.6, 3.6))
        cv.paint(A.coverage(petals - 1.2), (0.35, 0.10, 0.20))
        cv.paint(A.coverage(petals), A.lit((0.98, 0.62, 0.78), petals, 2.0))
        core = A.sd_circle(X, Y, cx, cy, 2.6)
        cv.paint(A.coverage(core), A.lit((1.0, 0.85, 0.25), core, 1.5))
    return crop(cv)


def debris_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    ring = np.full(X.shape, 1e3)
    planks = [(24, 22, 15, 3.6, 0.5), (38, 40, 13, 3.2, -0.9), (22, 44, 8, 3.0, 2.0)]
    for (cx, cy, hw, hh, ang) in planks:
        ring = np.minimum(ring, A.sd_box(X, Y, cx, cy, hw, hh, 1.0, ang))
    cv.paint(np.exp(-((ring - 2) / 2.0) ** 2) * 0.45, FOAM)
    for (cx, cy, hw, hh, ang) in planks:
        s = A.sd_box(X, Y, cx, cy, hw, hh, 1.0, ang)
        cv.paint(A.blur(A.shift(A.coverage(s), 3, 4), 1.5) * 0.45, A.SHADOW)
        cv.paint(A.coverage(s - OUTLINE_PX), A.OUTLINE)
        cv.paint(A.coverage(s), A.lit(A.rgb(WOOD) * 0.95, s, 2.0))
    paint_barrel_top(cv, X, Y, 46, 18, 7.5)
    return crop(cv)


def paint_barrel_top(cv, X, Y, cx, cy, r):
    s = A.sd_circle(X, Y, cx, cy, r)
    cv.paint(np.exp(-((s - 2) / 2.0) ** 2) * 0.5, FOAM)
    cv.paint(A.blur(A.shift(A.coverage(s), 3, 4), 1.5) * 0.45, A.SHADOW)
    cv.paint(A.coverage(s - OUTLINE_PX), A.OUTLINE)
    cv.paint(A.coverage(s), A.lit((0.56, 0.36, 0.20), s, 2.5))
    hoop = np.abs(A.sd_circle(X, Y, cx, cy, r - 2.0)) - 0.8
    cv.paint(A.coverage(hoop) * 0.9, (0.30, 0.30, 0.32))


def barrel_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    cx, cy = 32, 32
    body = A.sd_box(X, Y, cx, cy, 19, 11, 6, 0.35)
    cv.paint(np.exp(-((body - 2) / 2.2) ** 2) * 0.5, FOAM)
    cv.paint(A.blur(A.shift(A.coverage(body), 4, 5), 2.0) * 0.45, A.SHADOW)
    cv.paint(A.coverage(body - OUTLINE_PX), A.OUTLINE)
    Xr, Yr = A.rotate(X, Y, cx, cy, 0.35)
    staves = 0.5 + 0.5 * np.cos((Yr - cy) * 1.3)
    bulge = np.sqrt(np.clip(1 - ((Yr - cy) / 11) ** 2, 0, 1))
    base = A.mix(A.rgb((0.62, 0.40, 0.20)), A.rgb((0.46, 0.29, 0.14)), staves * 0.4)
    cv.paint(A.coverage(body), A.lit(base, body, 2.5, amount=0.7, extra_height=bulge))
    for hx in (-11, 11):
        hoop = A.intersect(np.abs(Xr - cx - hx) - 1.5, body)
        cv.paint(A.coverage(hoop), (0.32, 0.33, 0.36))
    return crop(cv)


def crate_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    body = A.sd_box(X, Y, 32, 32, 14, 14, 1.5, -0.25)
    cv.paint(np.exp(-((body - 2) / 2.2) ** 2) * 0.5, FOAM)
    cv.paint(A.blur(A.shift(A.coverage(body), 4, 5), 2.0) * 0.45, A.SHADOW)
    cv.paint(A.coverage(body - OUTLINE_PX), A.OUTLINE)
    Xr, Yr = A.rotate(X, Y, 32, 32, -0.25)
    shade, gap, grain = plank_field(Yr + 100, Xr, 7.0, 17)
    base = A.rgb((0.70, 0.52, 0.30)) * (1 + 0.08 * shade[..., None] + 0.08 * grain[..., None])
    base = A.mix(base, A.rgb(WOOD_DARK), (1 - A.smoothstep(0.3, 1.1, gap)) * 0.7)
    cv.paint(A.coverage(body), A.lit(base, body, 3.0))
    frame = A.subtract(body, A.sd_box(X, Y, 32, 32, 10.5, 10.5, 0.5, -0.25))
    brace = A.intersect(A.sd_capsule(Xr, Yr, 21, 21, 43, 43, 2.2), body)
    fr = A.union(frame, brace)
    cv.paint(A.coverage(fr), A.lit((0.55, 0.37, 0.19), fr, 1.5))
    return crop(cv)


def log_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    log = A.sd_capsule(X, Y, 12, 40, 50, 24, 5.5)
    cv.paint(np.exp(-((log - 2) / 2.2) ** 2) * 0.5, FOAM)
    cv.paint(A.blur(A.shift(A.coverage(log), 4, 5), 2.0) * 0.45, A.SHADOW)
    cv.paint(A.coverage(log - OUTLINE_PX), A.OUTLINE)
    Xr, Yr = A.rotate(X, Y, 31, 32, math.atan2(-16, 38))
    bark = 0.5 + 0.5 * np.sin(Xr * 0.9 + 3 * np.sin(Yr * 0.8))
    base = A.mix(A.rgb((0.50, 0.38, 0.26)), A.rgb((0.36, 0.27, 0.18)), bark * 0.5)
    dist = A.sd_segment(X, Y, 12, 40, 50, 24)
    round_ = np.sqrt(np.clip(1 - (dist / 5.5) ** 2, 0, 1))
    cv.paint(A.coverage(log), A.lit(base, log, 2.0, amount=0.7, extra_height=round_ * 1.2))
    stub = A.sd_circle(X, Y, 50, 24, 4.2)
    rings = 0.5 + 0.5 * np.cos(np.hypot(X - 50, Y - 24) * 2.5)
    cv.paint(A.coverage(stub), A.mix(A.rgb((0.80, 0.66, 0.45)), A.rgb((0.62, 0.48, 0.30)), rings * 0.6))
    return crop(cv)


def foam_patch_tile():
    X, Y = tile_grid()
    cv = A.Canvas(*X.shape[::-1])
    fn = wrapped(FOAM_NOISE, X * 1.3, Y * 1.3)
    blob = A.sd_ellipse(X, Y, 32, 32, 22, 17) + 4 * fn
    cv.paint((1 - A.smoothstep(-10, 4, blob)) * 0.28, SHALLOW)
    streaks = np.clip(np.sin(fn * 9.0) * 0.5 + 0.5, 0, 1) ** 3
    cv.paint(streaks * (1 - A.smoothstep(-12, 2, blob)) * 0.8, FOAM)
    cv.paint(np.exp(-((blob + 1) / 1.6) ** 2) * 0.6, FOAM)
    return crop(cv)


# ------------------------------------------------------------------------ table

def tiles():
    """(description, picture) for tile numbers 1..64 in order."""
    S, R = sand_tile, rock_tile
    return [
        ("sand coast corner, water north and west", S(("N", "W"))),
        ("sand coast edge, water north", S(("N",))),
        ("sand coast corner, water north and east", S(("N", "E"))),
        ("sand inner corner, water bay at south-east", S(notch="SE")),
        ("sand inner corner, water bay at south-west", S(notch="SW")),
        ("rock coast corner, water north and west", R(("N", "W"))),
        ("rock coast edge, water north", R(("N",))),
        ("rock coast corner, water north and east", R(("N", "E"))),

        ("sand coast edge, water west", S(("W",))),
        ("sand, full land", S()),
        ("sand coast edge, water east", S(("E",))),
        ("sand inner corner, water bay at north-east", S(notch="NE")),
        ("sand inner corner, water bay at north-west", S(notch="NW")),
        ("rock coast edge, water west", R(("W",))),
        ("rock, full land", R()),
        ("rock coast edge, water east", R(("E",))),

        ("sand coast corner, water south and west", S(("S", "W"))),
        ("sand coast edge, water south", S(("S",))),
        ("sand coast corner, water south and east", S(("S", "E"))),
        ("rock inner corner, water bay at south-east", R(notch="SE")),
        ("rock inner corner, water bay at south-west", R(notch="SW")),
        ("rock coast corner, water south and west", R(("S", "W"))),
        ("rock coast edge, water south", R(("S",))),
        ("rock coast corner, water south and east", R(("S", "E"))),

        ("sand, full land with shells", S(variant="shells")),
        ("sand, full land with grass tufts", S(variant="grass")),
        ("rock, full land with moss", R(variant="moss")),
        ("rock inner corner, water bay at north-east", R(notch="NE")),
        ("rock inner corner, water bay at north-west", R(notch="NW")),
        ("sand islet (single-tile island)", S(variant="islet")),
        ("rock islet (single-tile island)", R(variant="islet")),
        ("shallow water, full tile (translucent)", shallow_tile()),

        ("shallows with surf, land to the north", shallow_tile("N")),
        ("shallows with surf, land to the east", shallow_tile("E")),
        ("shallows with surf, land to the south", shallow_tile("S")),
        ("shallows with surf, land to the west", shallow_tile("W")),
        ("dock, horizontal run", dock_tile("h")),
        ("dock, vertical run", dock_tile("v")),
        ("dock, horizontal, west end", dock_tile("h", start=True, posts=((10, 13), (10, 51)))),
        ("dock, horizontal, east end", dock_tile("h", end=True, posts=((54, 13), (54, 51)))),

        ("dock, vertical, north end", dock_tile("v", start=True, posts=((13, 10), (51, 10)))),
        ("dock, vertical, south end", dock_tile("v", end=True, posts=((13, 54), (51, 54)))),
        ("mooring post in water", post_tile()),
        ("dock platform, full deck", deck_platform_tile()),
        ("rock in open water, small", water_rocks([(30, 33, 11, 9)])),
        ("rock in open water, large", water_rocks([(32, 32, 22, 19)], 1)),
        ("submerged reef", reef_tile()),
        ("rock cluster in open water", water_rocks([(22, 24, 11, 9), (42, 40, 9, 8), (44, 20, 5, 4.5),
                                                    (20, 46, 5, 4)], 2)),

        ("seaweed, green", seaweed_tile(3, (0.25, 0.50, 0.22))),
        ("seaweed, brown kelp", seaweed_tile(4, (0.50, 0.42, 0.18))),
        ("lily pads", lily_tile(False)),
        ("lily pads with flower", lily_tile(True)),
        ("floating debris: planks and a barrel", debris_tile()),
        ("floating barrel", barrel_tile()),
        ("floating crate", crate_tile()),
        ("driftwood log", log_tile()),

        ("dock, horizontal run with posts", dock_tile("h", posts=((32, 11), (32, 53)))),
        ("dock, vertical run with posts", dock_tile("v", posts=((11, 32), (53, 32)))),
        ("foam patch on open water", foam_patch_tile()),
        ("sand, full land with palm tree", S(variant="palm")),
        ("sand, full land with stones", S(variant="stones")),
        ("rock, full land, weathered darker variant", R(variant="dark")),
        ("rocks in shallows, two small", water_rocks([(24, 30, 8, 7), (42, 38, 7, 6)], 3)),
        ("empty (fully transparent)", A.Canvas(T, T)),
    ]


def build(path):
    entries = tiles()
    assert len(entries) == 64, len(entries)
    sheet = A.Canvas(8 * T, 8 * T)
    for n, (_, cv) in enumerate(entries):
        sheet.paste(cv, (n % 8) * T, (n // 8) * T)
    A.save(sheet.image(), path)
    return [(n + 1, desc) for n, (desc, _) in enumerate(entries)]
