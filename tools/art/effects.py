"""Soft, bright effect pictures made to glow with the additive flag: particles,
muzzle flash, impact spark, explosion sheet, projectiles."""
import math

import numpy as np

import artlib as A


def centred(w, h):
    return A.grid(w, h, w / 2, h / 2)


def radial(X, Y, r):
    return np.hypot(X, Y) / r


def glow_image(rgb, alpha):
    """Picture whose colour is `rgb` (h, w, 3) and coverage `alpha`."""
    cv = A.Canvas(*alpha.shape[::-1])
    cv.paint(np.clip(alpha, 0, 1), rgb)
    return cv.image()


def water_particle():
    """Soft white spray puff for the wake emitters (64 px)."""
    X, Y = centred(64, 64)
    n = A.value_noise(64, 64, 51, 9) * 0.18
    d = radial(X, Y, 30) + n
    alpha = np.clip(1 - d, 0, 1) ** 1.6
    alpha = alpha * (0.85 + 0.15 * np.cos(d * 9))
    col = A.mix(A.rgb((0.80, 0.92, 1.0)), A.rgb((1.0, 1.0, 1.0)), np.clip(1.2 - d, 0, 1))
    return glow_image(col, alpha)


def fire_particle():
    """Flame puff: white-yellow core, orange body, fading red rim (64 px)."""
    X, Y = centred(64, 64)
    n = A.value_noise(64, 64, 61, 8) * 0.16
    d = np.clip(radial(X, Y, 30) + n, 0, 2)
    alpha = np.clip(1 - d, 0, 1) ** 1.3
    core = (1.0, 0.97, 0.80)
    mid = (1.0, 0.62, 0.12)
    rim = (0.85, 0.18, 0.04)
    col = np.where((d < 0.35)[..., None], A.mix(A.rgb(core), A.rgb(mid), d[..., None] / 0.35),
                   A.mix(A.rgb(mid), A.rgb(rim), np.clip((d[..., None] - 0.35) / 0.55, 0, 1)))
    return glow_image(col, alpha)


# ----------------------------------------------------------------- explosion

EXPLOSION_FRAME = 128
EXPLOSION_GRID = 4  # 4 x 4 frames, read left to right, top to bottom


def explosion_frame(t, seed):
    """One frame at time t (0..1): a white flash swelling into an orange
    fireball with a shock ring and sparks, then cooling into grey smoke."""
    S = EXPLOSION_FRAME
    X, Y = centred(S, S)
    cv = A.Canvas(S, S)
    rng = np.random.default_rng(seed)
    ang = np.arctan2(Y, X)
    r = np.hypot(X, Y)
    grow = 1 - (1 - min(t * 1.6, 1.0)) ** 3
    # smoke: dark puffs that grow and thin out
    if t > 0.25:
        smoke_a = min((t - 0.25) / 0.2, 1.0) * (1 - max(0.0, (t - 0.6) / 0.4)) * 0.85
        puffs = np.full(X.shape, 1e3)
        for k in range(7):
            a = k * 2 * math.pi / 7 + 0.4
            pr = 14 + 22 * t
            dist = 16 + 26 * t
            puffs = np.minimum(puffs, A.sd_circle(X, Y, dist * math.cos(a), dist * math.sin(a) - 6 * t, pr))
        puffs = A.smooth_union(puffs, A.sd_circle(X, Y, 0, -4 * t, 20 + 24 * t), 8)
        puffs = puffs + 5 * A.value_noise(S, S, seed + 3, 10)
        sm = A.coverage(puffs, 4.0) * min(1.0, smoke_a * 1.15)
        tone = A.lit((0.33, 0.30, 0.28), puffs, 12.0, amount=0.8)
        cv.paint(sm, tone)
    # fireball
    if t < 0.8:
        fr = 12 + 40 * grow
        wob = 0.18 * A.value_noise(S, S, seed, 9) + 0.06 * np.sin(ang * 7 + seed)
        d = r / fr + wob
        heat = max(0.0, 1 - t / 0.8)
        a = np.clip((1 - d) * 3, 0, 1) * min(1.0, heat * 1.8)
        core = A.mix(A.rgb((1.0, 0.98, 0.85)), A.rgb((1.0, 0.72, 0.20)), np.clip(d * 1.4 + (1 - heat), 0, 1))
        col = A.mix(core, A.rgb((0.85, 0.22, 0.05)), np.clip((d - 0.55) * 2.5 + (1 - heat) * 0.8, 0, 1))
        cv.paint(a, col)
    # shock ring
    if t < 0.45:
        ring_r = 16 + 90 * t
        ring = np.exp(-((r - ring_r) / (3 + 6 * t)) ** 2) * (1 - t / 0.45) * 0.8
        cv.paint(ring, (1.0, 0.93, 0.75))
    # sparks flying out
    if t < 0.6:
        sparks = np.full(X.shape, 1e3)
        for _ in range(12):
            a = rng.uniform(0, 2 * math.pi)
            d0 = (18 + rng.uniform(4, 22)) * (0.35 + t * 1.15)
            ln = 6 + 8 * (1 - t)
            sparks = np.minimum(sparks, A.sd_capsule(X, Y, d0 * math.cos(a), d0 * math.sin(a),
                                                     (d0 + ln) * math.cos(a), (d0 + ln) * math.sin(a), 1.2))
        cv.paint(A.coverage(sparks) * (1 - t / 0.6), (1.0, 0.85, 0.45))
    # fade the last frames to nothing
    cv.px *= max(0.0, min(1.0, (1 - t) / 0.25))
    return cv


def explosion_sheet():
    n = EXPLOSION_GRID * EXPLOSION_GRID
    S = EXPLOSION_FRAME
    sheet = A.Canvas(S * EXPLOSION_GRID, S * EXPLOSION_GRID)
    for i in range(n):
        t = i / (n - 1) * 0.97
        sheet.paste(explosion_frame(t, 7), (i % EXPLOSION_GRID) * S, (i // EXPLOSION_GRID) * S)
    return sheet.image()


# ------------------------------------------------------------- flash, spark

def muzzle_flash():
    """Flash at a gun muzzle, spikes bursting along +x; 64 px, centred."""
    X, Y = centred(64, 64)
    cv = A.Canvas(64, 64)
    field = A.sd_circle(X, Y, 0, 0, 9)
    for a, ln, w in ((0.0, 30, 9), (0.55, 21, 6), (-0.55, 21, 6), (1.5, 13, 4.5), (-1.5, 13, 4.5)):
        ca, sa = math.cos(a), math.sin(a)
        spike = A.sd_polygon(X, Y, [(-sa * w, ca * w), (ln * ca, ln * sa), (sa * w, -ca * w)])
        field = A.smooth_union(field, spike, 2)
    glow = np.clip(1 - np.clip(field, 0, None) / 9.0, 0, 1) ** 2 * 0.6
    cv.paint(glow, (1.0, 0.62, 0.15))
    cv.paint(A.coverage(field, 2.0), (1.0, 0.80, 0.32))
    cv.paint(A.coverage(A.sd_circle(X, Y, 2, 0, 7), 3.0), (1.0, 0.98, 0.85))
    return cv.image()


def impact_spark():
    """Small burst where a shot hits: hot centre and sparks; 64 px, centred."""
    X, Y = centred(64, 64)
    cv = A.Canvas(64, 64)
    r = np.hypot(X, Y)
    cv.paint(np.exp(-(r / 10.0) ** 2) * 0.8, (1.0, 0.70, 0.25))
    rng = np.random.default_rng(3)
    sparks = np.full(X.shape, 1e3)
    for k in range(9):
        a = k * 2 * math.pi / 9 + rng.uniform(-0.25, 0.25)
        ln = rng.uniform(16, 28)
        sparks = np.minimum(sparks, A.sd_capsule(X, Y, 4 * math.cos(a), 4 * math.sin(a),
                                                 ln * math.cos(a), ln * math.sin(a), 1.1))
    cv.paint(A.coverage(sparks - 1.2) * 0.6, (1.0, 0.55, 0.15))
    cv.paint(A.coverage(sparks), (1.0, 0.95, 0.70))
    cv.paint(A.coverage(A.sd_circle(X, Y, 0, 0, 5), 2.0), (1.0, 1.0, 0.92))
    return cv.image()


# --------------------------------------------------------------- projectiles

def bullet():
    """Machine-gun tracer round, 0.28 units long, in a 0.5 x 0.25 unit picture."""
    X, Y = centred(32, 16)
    cv = A.Canvas(32, 16)
    trail = A.sd_capsule(X, Y, -14, 0, 4, 0, 1.5)
    cv.paint(A.coverage(trail, 3.0) * np.clip((X + 14) / 18, 0, 1) * 0.6, (1.0, 0.60, 0.15))
    slug = A.sd_capsule(X, Y, -5, 0, 5, 0, 3.0)
    A.outline_and_shadow(cv, slug, 2.0, (1, 2), 1.0, 0.35)
    cv.paint(A.coverage(slug), A.lit((1.0, 0.82, 0.35), slug, 2.0, amount=1.0))
    cv.paint(A.coverage(A.sd_capsule(X, Y, -3, -0.5, 4, -0.5, 1.0)), (1.0, 0.98, 0.85))
    return cv.image()


def rail_slug():
    """Rail-gun slug: a cyan energy bolt along +x; 80 x 32 (1.25 x 0.5 units)."""
    X, Y = centred(80, 32)
    cv = A.Canvas(80, 32)
    bolt = A.sd_ellipse(X, Y, 4, 0, 26, 5)
    glow = np.clip(1 - np.clip(bolt, 0, None) / 9.0, 0, 1) ** 2 * 0.8
    cv.paint(glow, (0.10, 0.85, 1.0))
    tail = A.sd_capsule(X, Y, -36, 0, -16, 0, 2.2)
    cv.paint(A.coverage(tail, 3.0) * np.clip((X + 36) / 20, 0, 1) * 0.8, (0.5, 1.0, 1.0))
    cv.paint(A.coverage(bolt - 1.5), (0.02, 0.25, 0.35))
    cv.paint(A.coverage(bolt), A.mix(A.rgb((0.30, 0.95, 1.0)), A.rgb((1.0, 1.0, 1.0)),
                                     np.clip(1 - np.abs(Y) / 3.5, 0, 1)))
    return cv.image()


def enemy_bullet():
    """Turret shell: a glowing red-orange ball, 0.3 units across, 0.5 unit picture."""
    X, Y = centred(32, 32)
    cv = A.Canvas(32, 32)
    ball = A.sd_circle(X, Y, 0, 0, 8.5)
    cv.paint(np.clip(1 - np.clip(ball, 0, None) / 7.0, 0, 1) ** 2 * 0.6, (1.0, 0.30, 0.10))
    A.outline_and_shadow(cv, ball, 2.0, (1, 2), 1.0, 0.3)
    dome = np.sqrt(np.clip(1 - (X ** 2 + Y ** 2) / 8.5 ** 2, 0, 1))
    cv.paint(A.coverage(ball), A.lit((0.95, 0.28, 0.10), ball, 3.0, amount=1.0, extra_height=dome * 3))
    cv.paint(A.coverage(A.sd_circle(X, Y, -2.5, -2.5, 2.5), 1.5), (1.0, 0.9, 0.6))
    return cv.image()


def flame_blob():
    """Flamethrower projectile: soft orange fire ball, 64 px, additive-friendly."""
    X, Y = centred(64, 64)
    n = A.value_noise(64, 64, 77, 7) * 0.14
    d = np.clip(np.hypot(X * 0.9, Y) / 26 + n, 0, 2)
    alpha = np.clip(1 - d, 0, 1) ** 1.1
    col = A.mix(A.rgb((1.0, 0.92, 0.55)), A.rgb((1.0, 0.45, 0.08)), np.clip(d * 1.5, 0, 1))
    return glow_image(col, alpha)
