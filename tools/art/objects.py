"""Gameplay objects: boats, crates, buoy, mine, turret, health kit, shield.

Each picture is centred on the object's pivot (the picture's centre is the
transform's position), so margins for outline and shadow are kept equal on
opposite sides.
"""
import math

import numpy as np

import artlib as A

WHITE_HULL = (0.93, 0.95, 0.96)
TEAL = (0.05, 0.60, 0.62)
TEAL_DARK = (0.03, 0.38, 0.42)
GLASS = (0.10, 0.20, 0.30)
STEEL = (0.30, 0.33, 0.37)
STEEL_DARK = (0.19, 0.21, 0.24)
RUST = (0.62, 0.22, 0.14)
RUST_DARK = (0.42, 0.14, 0.09)
WOOD = (0.64, 0.44, 0.24)
WOOD_DARK = (0.34, 0.21, 0.11)
BRASS = (0.86, 0.68, 0.30)


def hull_points(length, beam, bow_start, stern_round=0.0, samples=40):
    """Outline of a hull centred on (0, 0), bow towards +x. Half-beam stays full
    back to the stern and narrows to a point over the last `bow_start`
    fraction of the length."""
    half_l, half_b = length / 2, beam / 2
    x_taper = half_l - bow_start * length
    top = []
    for i in range(samples + 1):
        x = -half_l + (half_l * 2) * i / samples
        if x <= x_taper:
            w = half_b
            if stern_round and x < -half_l + stern_round:
                t = (x + half_l) / stern_round
                w = half_b * (0.82 + 0.18 * math.sqrt(max(0.0, 1 - (1 - t) ** 2)))
        else:
            t = (x - x_taper) / (half_l - x_taper)
            w = half_b * (1 - t ** 1.9) ** 0.75
        top.append((x, -w))
    bottom = [(x, -y) for (x, y) in reversed(top)]
    return top + bottom[1:-1]


def centred_grid(w, h):
    return A.grid(w, h, w / 2, h / 2)


# --------------------------------------------------------------- player boat

# Weapon mounts in picture pixels from the centre (y down, so port is -y):
# front pair at (0.175, +-0.3) units, rear pair at (-0.75, +-0.4) units.
PLAYER_MOUNTS = ((11.2, -19.2), (11.2, 19.2), (-48.0, -25.6), (-48.0, 25.6))


def player_boat(k=1.0):
    """2.6 x 1.1 units of hull in a 3 x 1.5 unit picture (192 x 96). An open
    deck with a small console cabin amidships, so the four weapon mounts stay
    clear; teal chevrons and the red / green running lights mark the bow.
    `k` draws it k times larger (for the title and the lose screen)."""
    W, H = int(192 * k), int(96 * k)
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    draw_player_boat(cv, X, Y, k)
    return cv.image()


def draw_player_boat(cv, X, Y, k=1.0):
    """Paint the player's boat onto a canvas whose pixel grid X, Y is measured
    from the boat's centre, at k times the game's 64 px per unit."""
    hull = A.sd_polygon(X, Y, hull_points(160 * k, 64 * k, 0.36, stern_round=10 * k)) - 3.0 * k
    A.outline_and_shadow(cv, hull, 2.5 * k, (int(3 * k), int(4 * k)), 2.5 * k)
    shade = A.sheen(X, Y, -80 * k, -35 * k, 80 * k, 35 * k, 0.06, -0.10)
    cv.paint(A.coverage(hull), A.lit(A.brighten(WHITE_HULL, shade), hull, 5.0 * k, amount=1.0))
    # teal gunwale stripe and the inner deck
    stripe = A.subtract(hull + 3.5 * k, hull + 8.0 * k)
    cv.paint(A.coverage(stripe), A.lit(TEAL, stripe, 1.5 * k, amount=0.7))
    deck = hull + 8.0 * k
    planks = 0.5 + 0.5 * np.cos(Y * math.pi / (4.0 * k))
    deck_col = A.mix(A.rgb((0.80, 0.84, 0.86)), A.rgb((0.72, 0.77, 0.80)), planks * 0.5)
    cv.paint(A.coverage(deck), A.lit(A.brighten(deck_col, shade), deck, 3.0 * k, amount=-0.8))
    # foredeck: a raised ridge to the stem and two chevrons pointing forward
    ridge = A.intersect(A.sd_segment(X, Y, 26 * k, 0, 84 * k, 0) - 1.6 * k, deck)
    cv.paint(A.coverage(ridge), A.mix(A.rgb((1.0, 1.0, 1.0)), A.rgb((0.55, 0.60, 0.64)),
                                      A.smoothstep(-0.5 * k, 0.5 * k, Y)))
    for x0 in (36.0, 52.0):
        chevron = A.intersect(np.abs(X - x0 * k + np.abs(Y) * 0.85) - 3.2 * k, deck + 4.0 * k)
        cv.paint(A.coverage(chevron - 1.0 * k) * 0.7, TEAL_DARK)
        cv.paint(A.coverage(chevron), A.lit(TEAL, chevron, 1.5 * k, amount=0.8))
    for cy, col in ((-22.0, (0.95, 0.15, 0.12)), (22.0, (0.15, 0.85, 0.30))):
        nav = A.sd_circle(X, Y, 50 * k, cy * 0.93 * k, 2.6 * k)
        cv.paint(A.coverage(nav - 1.2 * k), A.OUTLINE)
        cv.paint(A.coverage(nav), A.lit(col, nav, 1.2 * k))
    # cleats at bow and stern quarters
    for (ax, ay, bx, by) in ((68, -3, 68, 3), (-69, -21, -63, -21), (-69, 21, -63, 21)):
        cleat = A.sd_capsule(X, Y, ax * k, ay * k, bx * k, by * k, 1.6 * k)
        cv.paint(A.coverage(cleat - 1 * k), A.OUTLINE)
        cv.paint(A.coverage(cleat), A.lit((0.70, 0.73, 0.76), cleat, 1.2 * k))
    # engine hatch and the outboard motor at the stern
    hatch = A.sd_box(X, Y, -63 * k, 0, 6 * k, 12 * k, 2 * k)
    cv.paint(A.coverage(hatch - 1.5 * k), A.OUTLINE)
    cv.paint(A.coverage(hatch), A.lit((0.86, 0.90, 0.92), hatch, 2.0 * k))
    grille = A.intersect(np.abs(np.mod(Y + 1.5 * k, 5 * k) - 2.5 * k) - 0.8 * k, hatch + 2.5 * k)
    cv.paint(A.coverage(grille) * 0.6, (0.45, 0.50, 0.55))
    motor = A.sd_box(X, Y, -78 * k, 0, 8 * k, 11 * k, 3 * k)
    cv.paint(A.coverage(motor - 2.5 * k), A.OUTLINE)
    cv.paint(A.coverage(motor), A.lit((0.22, 0.25, 0.28), motor, 3.0 * k, amount=1.0))
    cap = A.sd_box(X, Y, -78 * k, 0, 4 * k, 7 * k, 2 * k)
    cv.paint(A.coverage(cap), A.lit(TEAL, cap, 2.0 * k))
    # weapon mounts: round steel deck plates with a bolt circle
    for (mx, my) in PLAYER_MOUNTS:
        mx, my = mx * k, my * k
        plate = A.sd_circle(X, Y, mx, my, 6.5 * k)
        cv.paint(A.blur(A.shift(A.coverage(plate), int(1 * k), int(2 * k)), 1.2 * k) * 0.35, A.SHADOW)
        cv.paint(A.coverage(plate - 1.5 * k), A.OUTLINE)
        cv.paint(A.coverage(plate), A.lit((0.55, 0.59, 0.63), plate, 2.0 * k, amount=1.0))
        bolts = np.abs(A.sd_circle(X, Y, mx, my, 4.0 * k)) - 0.6 * k
        cv.paint(A.coverage(bolts) * 0.55, STEEL_DARK)
        cv.paint(A.coverage(A.sd_circle(X, Y, mx, my, 1.6 * k)), STEEL_DARK)
    # console cabin: teal roof over a white base, dark windscreen facing the bow
    cabin_base = A.sd_box(X, Y, -17 * k, 0, 17 * k, 14 * k, 5 * k)
    cv.paint(A.blur(A.shift(A.coverage(cabin_base), int(3 * k), int(4 * k)), 2.0 * k) * 0.35, A.SHADOW)
    cv.paint(A.coverage(cabin_base - 2.0 * k), A.OUTLINE)
    cv.paint(A.coverage(cabin_base), A.lit((0.90, 0.93, 0.95), cabin_base, 3.0 * k))
    screen = A.intersect(A.sd_ellipse(X, Y, -6 * k, 0, 9 * k, 15 * k), cabin_base + 1.5 * k)
    glare = A.smoothstep(2 * k, -2 * k, np.abs(X - Y * 0.4 + 3 * k) - 1.2 * k)
    cv.paint(A.coverage(screen - 1.0 * k), A.OUTLINE)
    cv.paint(A.coverage(screen), A.mix(A.rgb(GLASS), A.rgb((0.55, 0.75, 0.85)), glare * 0.6))
    roof = A.sd_box(X, Y, -22 * k, 0, 11 * k, 11 * k, 4 * k)
    cv.paint(A.coverage(roof - 1.5 * k), A.OUTLINE)
    roof_col = A.brighten(TEAL, A.sheen(X, Y, -33 * k, -11 * k, -11 * k, 11 * k, 0.10, -0.08))
    cv.paint(A.coverage(roof), A.lit(roof_col, roof, 3.5 * k, amount=1.0))
    light = A.sd_circle(X, Y, -26 * k, 0, 2.8 * k)
    cv.paint(A.coverage(light - 1 * k), A.OUTLINE)
    cv.paint(A.coverage(light), A.lit((0.95, 0.85, 0.35), light, 1.5 * k))


# ---------------------------------------------------------------- enemy boat

def enemy_boat():
    """A gunboat: about 3.05 x 1.3 units of hull in a 3.5 x 1.75 unit picture."""
    W, H = 224, 112
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    pts = [(-98, -36), (30, -42), (70, -30), (98, 0), (70, 30), (30, 42), (-98, 36)]
    hull = A.sd_polygon(X, Y, pts) - 2.0
    A.outline_and_shadow(cv, hull, 3.0, (3, 4), 2.5)
    shade = A.sheen(X, Y, -98, -42, 98, 42, 0.06, -0.08)
    cv.paint(A.coverage(hull), A.lit(A.brighten(RUST, shade), hull, 5.0, amount=1.0))
    streaks = A.value_noise(W, H, 4, 6) * A.smoothstep(-8, -2, hull)
    cv.paint(np.clip(streaks, 0, 1) * 0.35 * A.coverage(hull), RUST_DARK)
    deck = hull + 8.0
    plates = (np.abs(np.mod(X + 6, 24) - 12) < 0.7) | (np.abs(Y) < 0.7)
    deck_col = A.mix(A.rgb(STEEL), A.rgb(STEEL_DARK), plates.astype(float) * 0.8)
    deck_col = A.mix(deck_col, A.rgb((0.40, 0.28, 0.22)), np.clip(A.value_noise(W, H, 9, 10), 0, 1) * 0.35)
    cv.paint(A.coverage(deck), A.lit(A.brighten(deck_col, shade), deck, 2.0, amount=-0.8))
    rivets = np.full(X.shape, 1e3)
    for x in range(-88, 60, 12):
        for side in (-1, 1):
            rivets = np.minimum(rivets, A.sd_circle(X, Y, x, side * 33.5, 1.2))
    cv.paint(A.coverage(rivets), (0.30, 0.10, 0.07))
    # warning chevrons on the bow
    chev = A.intersect(np.abs(np.mod(X - np.abs(Y) * 0.8, 14) - 7) - 3, A.intersect(deck, -(X - 58)))
    cv.paint(A.coverage(chev) * 0.85, (0.92, 0.74, 0.18))
    # bridge block with dark slit windows
    bridge = A.sd_box(X, Y, -30, 0, 30, 24, 4)
    cv.paint(A.blur(A.shift(A.coverage(bridge), 4, 5), 2.0) * 0.4, A.SHADOW)
    cv.paint(A.coverage(bridge - 2.5), A.OUTLINE)
    cv.paint(A.coverage(bridge), A.lit(STEEL_DARK, bridge, 4.0, amount=1.0))
    roof = A.sd_box(X, Y, -34, 0, 22, 17, 3)
    cv.paint(A.coverage(roof), A.lit((0.34, 0.37, 0.41), roof, 2.5, amount=0.9))
    slit = A.sd_box(X, Y, -3, 0, 2.5, 18, 1.2)
    cv.paint(A.coverage(slit), (0.95, 0.35, 0.15))
    stripe = A.sd_box(X, Y, -34, 0, 22, 3, 0)
    cv.paint(A.coverage(A.intersect(stripe, roof)), A.lit(RUST, A.intersect(stripe, roof), 1.0))
    for (cx, cy) in ((-48, -10), (-48, 10)):
        vent = A.sd_circle(X, Y, cx, cy, 4)
        cv.paint(A.coverage(vent - 1.5), A.OUTLINE)
        cv.paint(A.coverage(vent), A.lit((0.22, 0.24, 0.27), vent, 2.0, amount=-0.9))
    # twin exhausts and the stern
    for cy in (-18, 18):
        ex = A.sd_box(X, Y, -88, cy, 5, 5, 1.5)
        cv.paint(A.coverage(ex - 1.5), A.OUTLINE)
        cv.paint(A.coverage(ex), A.lit((0.18, 0.19, 0.21), ex, 2.0))
    # bow gun
    gun_base = A.sd_circle(X, Y, 40, 0, 10)
    cv.paint(A.coverage(gun_base - 2.5), A.OUTLINE)
    cv.paint(A.coverage(gun_base), A.lit(STEEL, gun_base, 3.0))
    barrel = A.sd_box(X, Y, 58, 0, 14, 2.8, 1.2)
    cv.paint(A.coverage(barrel - 2), A.OUTLINE)
    cv.paint(A.coverage(barrel), A.lit((0.20, 0.22, 0.25), barrel, 1.5))
    return cv.image()


# ------------------------------------------------------------------- crates

def wood_box(stage):
    """Breakable wall, 1.75 units of crate in a 2 x 2 unit picture (128 px).
    Stage 1 is whole and fresh, 2 scuffed, 3 cracked and missing a board
    end, 4 smashed."""
    W = H = 128
    X, Y = centred_grid(W, H)
    rng = np.random.default_rng(100 + stage)
    cv = A.Canvas(W, H)
    body = A.sd_box(X, Y, 0, 0, 56, 56, 3)
    holes = np.full(X.shape, 1e3)
    if stage >= 3:
        holes = np.minimum(holes, A.sd_polygon(X, Y, [(20, -56), (50, -60), (48, -30), (34, -38), (28, -48)]))
    if stage >= 4:
        pit = A.sd_polygon(X, Y, [(-46, 8), (-20, -6), (-4, 12), (-14, 30), (-36, 34), (-42, 22)])
        holes = np.minimum(holes, A.sd_polygon(X, Y, [(62, 26), (36, 30), (30, 50), (40, 62)]))
    body = A.subtract(body, holes)
    A.outline_and_shadow(cv, body, 2.5, (3, 4), 1.8)
    # boards laid horizontally, each with its own tone and grain
    board = 14.0
    idx = np.floor((Y + 56) / board).astype(int)
    tones = rng.uniform(-1, 1, 16)[np.clip(idx, 0, 15)]
    grain = A.value_noise(W, H, 7, 3) * 0.5 + 0.5 * np.sin(X * 0.35 + A.value_noise(W, H, 8, 20) * 5)
    fresh = 1.06 if stage == 1 else 1.0
    base = A.rgb(WOOD) * fresh * (1 + 0.10 * tones[..., None] + 0.07 * grain[..., None])
    gap = np.abs(np.mod(Y + 56, board) - board / 2)
    seam = A.smoothstep(board / 2 - 1.6, board / 2 - 0.4, gap)
    base = A.mix(base, A.rgb(WOOD_DARK) * 0.8, seam)
    if stage >= 3:
        scorch = np.clip(A.value_noise(W, H, 30 + stage, 14) * 1.6 - (0.9 if stage == 3 else 0.2), 0, 1)
        base = A.mix(base, A.rgb((0.16, 0.10, 0.06)), scorch * 0.8)
    board_h = 1 - seam
    cv.paint(A.coverage(body), A.lit(base, body, 3.0, amount=0.9, extra_height=board_h * 0.6))
    if stage >= 4:
        # a smashed-in hole: broken board ends around a dark hollow
        cv.paint(A.coverage(pit - 2.0), A.OUTLINE)
        depth = A.smoothstep(0, 8, -pit)
        cv.paint(A.coverage(pit), A.mix(A.rgb((0.20, 0.12, 0.07)), A.rgb((0.06, 0.04, 0.03)), depth))
    # frame: border and diagonal brace, broken in the later stages
    inner = A.sd_box(X, Y, 0, 0, 45, 45, 1)
    frame = A.subtract(A.sd_box(X, Y, 0, 0, 56, 56, 3), inner)
    brace = A.intersect(A.sd_capsule(X, Y, -48, 48, 48, -48, 6.5), inner + 2)
    if stage <= 2:
        brace2 = A.intersect(A.sd_capsule(X, Y, -48, -48, 48, 48, 6.5), inner + 2)
        brace = A.union(brace, brace2)
    frame = A.union(frame, brace)
    frame = A.subtract(frame, holes - 1.5)
    if stage >= 4:
        frame = A.subtract(frame, pit - 1.5)
    if stage >= 3:
        frame = A.subtract(frame, A.sd_box(X, Y, -30, 56, 7, 12, 0, 0.3))
    if stage >= 4:
        frame = A.subtract(frame, A.sd_box(X, Y, 8, -8, 12, 5, 0, 0.7))
        frame = A.subtract(frame, A.sd_box(X, Y, -56, -28, 12, 6, 0, -0.5))
    cv.paint(A.coverage(frame - 1.8), A.OUTLINE)
    frame_col = A.rgb((0.55, 0.36, 0.18)) * (1 + 0.06 * grain[..., None])
    if stage >= 3:
        frame_col = A.mix(frame_col, A.rgb((0.18, 0.11, 0.06)), scorch * 0.7)
    cv.paint(A.coverage(frame), A.lit(frame_col, frame, 2.5, amount=1.0))
    # nails at the frame corners
    for (cx, cy) in ((-50, -50), (50, -50), (-50, 50), (50, 50), (0, 0)):
        if stage >= 4 and (cx, cy) in ((50, 50), (0, 0)):
            continue
        n = A.sd_circle(X, Y, cx, cy, 2.2)
        cv.paint(A.coverage(n - 0.8), A.OUTLINE)
        cv.paint(A.coverage(n), A.lit((0.62, 0.64, 0.66), n, 1.0))
    # cracks and splinters
    cracks = np.full(X.shape, 1e3)
    paths = []
    if stage >= 2:
        paths.append([(-40, -20), (-30, -18), (-24, -24)])
    if stage >= 3:
        paths += [(p) for p in ([(-10, 30), (4, 24), (14, 30), (28, 26)],
                                [(20, -30), (10, -20), (12, -8)],
                                [(-52, 40), (-40, 36), (-34, 42)])]
    if stage >= 4:
        paths += [[(-20, -6), (-6, -28), (4, -36)], [(-4, 12), (16, 8), (30, 14), (44, 4)],
                  [(30, 50), (16, 44), (4, 52)], [(-36, 34), (-40, 50)]]
    for pts in paths:
        for a, b in zip(pts, pts[1:]):
            cracks = np.minimum(cracks, A.sd_segment(X, Y, *a, *b) - 0.7)
    cracks = A.intersect(cracks, body + 1)
    cv.paint(A.coverage(cracks) * 0.9, (0.12, 0.07, 0.04))
    splinters = np.full(X.shape, 1e3)
    if stage >= 2:
        for _ in range({2: 3, 3: 5, 4: 9}[stage]):
            cx, cy = rng.uniform(-56, 56), rng.uniform(-56, 56)
            ang = rng.uniform(0, math.pi)
            ln = rng.uniform(3, 7)
            seg = A.sd_capsule(X, Y, cx, cy, cx + ln * math.cos(ang), cy + ln * math.sin(ang), 1.0)
            splinters = np.minimum(splinters, seg)
        splinters = A.intersect(splinters, body + 0.5)
        cv.paint(A.coverage(splinters), A.lit((0.80, 0.62, 0.38), splinters, 1.0))
    return cv.image()


# --------------------------------------------------------------------- buoy

def buoy():
    """Red and white marker buoy, about 0.95 units across in a 1.5 unit picture."""
    W = H = 96
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    r = 30.0
    body = A.sd_circle(X, Y, 0, 0, r)
    cv.paint(np.exp(-((A.sd_circle(X, Y, 0, 0, r + 4)) / 3.0) ** 2) * 0.55, (0.95, 0.98, 1.0))
    A.outline_and_shadow(cv, body, 2.5, (4, 5), 2.5)
    ang = np.arctan2(Y, X)
    quarters = (np.floor((ang + math.pi) / (math.pi / 2)).astype(int) % 2) == 0
    base = np.where(quarters[..., None], A.rgb((0.86, 0.13, 0.11)), A.rgb((0.95, 0.95, 0.93)))
    dome = np.sqrt(np.clip(1 - (X ** 2 + Y ** 2) / r ** 2, 0, 1))
    cv.paint(A.coverage(body), A.lit(base, body, 4.0, amount=1.0, extra_height=dome * 5.0))
    band = np.abs(A.sd_circle(X, Y, 0, 0, r - 6)) - 1.6
    cv.paint(A.coverage(band) * 0.8, (0.22, 0.22, 0.25))
    # mast top: a cage with a lamp
    cage = A.sd_circle(X, Y, 0, 0, 11)
    cv.paint(A.blur(A.shift(A.coverage(cage), 5, 6), 2.5) * 0.4, A.SHADOW)
    cv.paint(A.coverage(cage - 2.0), A.OUTLINE)
    cv.paint(A.coverage(cage), A.lit((0.30, 0.32, 0.36), cage, 3.0))
    lamp = A.sd_circle(X, Y, 0, 0, 6)
    cv.paint(np.exp(-(A.sd_circle(X, Y, 0, 0, 3) / 6.0) ** 2) * 0.5 * (1 - A.coverage(cage - 0.5)), (1.0, 0.9, 0.5))
    cv.paint(A.coverage(lamp), A.lit((1.0, 0.80, 0.30), lamp, 2.5, amount=1.0))
    spec = A.sd_circle(X, Y, -2, -2, 1.8)
    cv.paint(A.coverage(spec), (1.0, 1.0, 0.92))
    return cv.image()


# ------------------------------------------------------------------- turret

def turret_base():
    """Fixed gun emplacement, 2 units across in a 2.5 unit picture (160 px)."""
    W = H = 160
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    octo = [(64 * math.cos(a), 64 * math.sin(a)) for a in (math.pi / 8 + k * math.pi / 4 for k in range(8))]
    base = A.sd_polygon(X, Y, octo) - 2.0
    A.outline_and_shadow(cv, base, 3.0, (4, 5), 3.0)
    conc = A.rgb((0.55, 0.55, 0.53)) * (1 + 0.06 * A.value_noise(W, H, 12, 5)[..., None])
    cv.paint(A.coverage(base), A.lit(conc, base, 6.0, amount=1.0))
    # hazard ring and bolts
    ring = A.subtract(base + 6, base + 14)
    stripes = (np.mod(np.arctan2(Y, X) * 16 / math.pi, 2) < 1)
    ring_col = np.where(stripes[..., None], A.rgb(RUST), A.rgb((0.18, 0.18, 0.20)))
    cv.paint(A.coverage(ring), A.lit(ring_col, ring, 1.5, amount=-0.6))
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        bolt = A.sd_circle(X, Y, 54 * math.cos(a), 54 * math.sin(a), 2.8)
        cv.paint(A.coverage(bolt - 1), A.OUTLINE)
        cv.paint(A.coverage(bolt), A.lit((0.70, 0.72, 0.74), bolt, 1.5))
    # turntable the barrel picture sits on
    table = A.sd_circle(X, Y, 0, 0, 36)
    cv.paint(A.blur(A.coverage(table + 3), 3.0) * 0.4, A.SHADOW)
    cv.paint(A.coverage(table - 2.5), A.OUTLINE)
    cv.paint(A.coverage(table), A.lit(STEEL, table, 5.0, amount=1.0))
    groove = np.abs(A.sd_circle(X, Y, 0, 0, 28)) - 1.0
    cv.paint(A.coverage(groove) * 0.8, STEEL_DARK)
    return cv.image()


def turret_barrel():
    """Turret head and twin barrels. Pivot at the picture centre, barrels along
    +x reaching 1.65 units out; 3.5 x 0.75 units (224 x 48), scale 0.75,
    drawn over the base at the base's position. The turret turns this
    picture, so it is lit from straight above and its shadow falls evenly
    all round: it reads the same at every angle."""
    W, H = 224, 48
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    head = A.sd_box(X, Y, -2, 0, 24, 20, 8)
    barrels = A.union(A.sd_box(X, Y, 60, -7, 42, 4, 2), A.sd_box(X, Y, 60, 7, 42, 4, 2))
    band = A.union(A.sd_box(X, Y, 42, -7, 3, 5, 1), A.sd_box(X, Y, 42, 7, 3, 5, 1))
    tips = A.union(A.sd_box(X, Y, 101, -7, 4, 5.5, 1.5), A.sd_box(X, Y, 101, 7, 4, 5.5, 1.5))
    body = A.union(head, barrels, tips)
    A.outline_and_shadow(cv, body, 2.5, (0, 0), 3.5, 0.5)
    top = A.OVERHEAD
    for piece, col, w in ((barrels, (0.30, 0.32, 0.35), 3.0), (band, (0.55, 0.58, 0.62), 1.5),
                          (tips, (0.16, 0.17, 0.19), 2.0)):
        cv.paint(A.coverage(piece - 2), A.OUTLINE)
        cv.paint(A.coverage(piece), A.lit(col, piece, w, amount=1.0, light=top))
    shine = A.union(A.sd_box(X, Y, 60, -7.5, 40, 0.8, 0.8), A.sd_box(X, Y, 60, 6.5, 40, 0.8, 0.8))
    cv.paint(A.coverage(shine) * 0.45, (0.85, 0.88, 0.92))
    cv.paint(A.coverage(head - 2), A.OUTLINE)
    cv.paint(A.coverage(head), A.lit(RUST, head, 5.0, amount=1.0, light=top))
    ridge = A.sd_box(X, Y, -2, 0, 20, 2, 1)
    cv.paint(A.coverage(ridge) * 0.35, (1.0, 0.75, 0.65))
    hatch = A.sd_circle(X, Y, -8, 0, 9)
    cv.paint(A.coverage(hatch - 1.5), A.OUTLINE)
    cv.paint(A.coverage(hatch), A.lit(RUST_DARK, hatch, 3.0, amount=-0.8, light=top))
    sight = A.sd_box(X, Y, 14, 0, 4, 3, 1)
    cv.paint(A.coverage(sight), (1.0, 0.30, 0.15))
    return cv.image()


# --------------------------------------------------------------------- mine

def mine():
    """Spiked sea mine, 1 unit across with its horns, in a 1.5 unit picture."""
    W = H = 96
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    r = 22.0
    sphere = A.sd_circle(X, Y, 0, 0, r)
    horns = np.full(X.shape, 1e3)
    caps = np.full(X.shape, 1e3)
    for k in range(8):
        a = k * math.pi / 4
        ca, sa = math.cos(a), math.sin(a)
        horns = np.minimum(horns, A.sd_capsule(X, Y, ca * r * 0.8, sa * r * 0.8, ca * 28, sa * 28, 3.2))
        caps = np.minimum(caps, A.sd_circle(X, Y, ca * 29, sa * 29, 3.6))
    body = A.union(sphere, horns, caps)
    cv.paint(np.exp(-((A.sd_circle(X, Y, 0, 0, r + 3)) / 3.0) ** 2) * 0.4, (0.95, 0.98, 1.0))
    A.outline_and_shadow(cv, body, 2.5, (4, 5), 2.5)
    cv.paint(A.coverage(horns), A.lit((0.34, 0.36, 0.40), horns, 2.0, amount=1.0))
    cv.paint(A.coverage(caps), A.lit((0.80, 0.18, 0.12), caps, 2.0, amount=1.0))
    cv.paint(A.coverage(sphere - 2), A.OUTLINE)
    dome = np.sqrt(np.clip(1 - (X ** 2 + Y ** 2) / r ** 2, 0, 1))
    cv.paint(A.coverage(sphere), A.lit((0.24, 0.26, 0.30), sphere, 4.0, amount=1.0, extra_height=dome * 6))
    seam = A.intersect(np.abs(Y) - 1.0, sphere + 1)
    cv.paint(A.coverage(seam) * 0.8, (0.12, 0.13, 0.15))
    lamp = A.sd_circle(X, Y, 0, 0, 5)
    cv.paint(np.exp(-np.clip(lamp, 0, None) / 4.0) * 0.6, (1.0, 0.25, 0.15))
    cv.paint(A.coverage(lamp), A.lit((1.0, 0.30, 0.20), lamp, 2.0))
    return cv.image()


# --------------------------------------------------------------- health kit

def health_kit():
    """Floating first-aid case, 0.9 units in a 1.25 unit picture (80 px)."""
    W = H = 80
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    case = A.sd_box(X, Y, 0, 2, 28, 24, 6)
    handle = A.subtract(A.sd_box(X, Y, 0, -23, 11, 7, 4), A.sd_box(X, Y, 0, -22, 6, 3, 2))
    body = A.union(case, handle)
    cv.paint(np.exp(-((case - 3) / 3.0) ** 2) * 0.45, (0.95, 0.98, 1.0))
    A.outline_and_shadow(cv, body, 2.5, (3, 4), 2.0)
    cv.paint(A.coverage(handle), A.lit((0.14, 0.40, 0.18), handle, 2.0))
    cv.paint(A.coverage(case), A.lit((0.18, 0.74, 0.30), case, 5.0, amount=1.0))
    lid = A.subtract(case + 3, case + 5)
    cv.paint(A.coverage(lid) * 0.5, (0.08, 0.35, 0.12))
    cross = A.union(A.sd_box(X, Y, 0, 2, 14, 4.8, 1), A.sd_box(X, Y, 0, 2, 4.8, 14, 1))
    cv.paint(A.coverage(cross - 1.5), (0.08, 0.30, 0.12))
    cv.paint(A.coverage(cross), A.lit((0.97, 0.98, 0.96), cross, 2.0))
    return cv.image()


# ------------------------------------------------------------ shield bubble

def shield():
    """Energy bubble around the boat, 3.5 x 2 units (224 x 128). Mostly clear in
    the middle; the game fades it with the sprite's alpha."""
    W, H = 224, 128
    X, Y = centred_grid(W, H)
    cv = A.Canvas(W, H)
    e = A.sd_ellipse(X, Y, 0, 0, 104, 56)
    inside = A.coverage(e, 2.0)
    rim = np.exp(-((e + 3) / 4.0) ** 2)
    fill = inside * (0.12 + 0.35 * A.smoothstep(-30, 0, e))
    hx = np.abs(np.mod(X + Y * 0.577, 16) - 8) < 0.6
    hy = np.abs(np.mod(X - Y * 0.577, 16) - 8) < 0.6
    cells = (hx | hy).astype(float) * inside * A.smoothstep(-40, -4, e) * 0.25
    cv.paint(np.clip(fill + cells, 0, 1), (0.35, 0.90, 1.0))
    cv.paint(rim * 0.85, (0.60, 0.97, 1.0))
    arc = np.exp(-((A.sd_ellipse(X, Y, 0, 0, 92, 46)) / 2.5) ** 2) * A.smoothstep(10, -40, X + Y * 1.8) * 0.9
    cv.paint(arc, (1.0, 1.0, 1.0))
    return cv.image()


# --------------------------------------------------------------------- flag

FLAG_FRAMES = 8


def flag_frame(phase):
    """Chequered flag on a pole, waving towards +x; 64 x 64 per frame."""
    W = H = 64
    X, Y = A.grid(W, H)
    cv = A.Canvas(W, H)
    px, py = 12.0, 32.0
    u = X - px
    wave = 3.2 * np.sin(u * 0.16 - phase) * np.clip(u / 20, 0, 1)
    v = Y - py - wave
    cloth = A.intersect(A.sd_box(X, v + py, px + 24, py, 23, 13, 1.5), -(u - 1))
    A.outline_and_shadow(cv, A.union(cloth, A.sd_circle(X, Y, px, py, 4.5)), 2.0, (3, 4), 2.0)
    checks = (np.floor(u / 6.0).astype(int) + np.floor((v + 13) / 6.5).astype(int)) % 2 == 0
    base = np.where(checks[..., None], A.rgb((0.95, 0.95, 0.93)), A.rgb((0.10, 0.11, 0.13)))
    light = 0.18 * np.cos(u * 0.16 - phase)
    col = np.clip(base + light[..., None] * 0.7, 0, 1)
    cv.paint(A.coverage(cloth), col)
    pole = A.sd_circle(X, Y, px, py, 4.5)
    cv.paint(A.coverage(pole), A.lit((0.80, 0.66, 0.35), pole, 2.5))
    return cv


def flag_sheet():
    sheet = A.Canvas(64 * FLAG_FRAMES, 64)
    for k in range(FLAG_FRAMES):
        sheet.paste(flag_frame(2 * math.pi * k / FLAG_FRAMES), 64 * k, 0)
    return sheet.image()
