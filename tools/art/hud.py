"""HUD pips.

All pips share one size (64 x 64) so that swapping a lit pip for the unlit
one never changes its size on screen."""

import numpy as np

import artlib as A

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
