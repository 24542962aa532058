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
