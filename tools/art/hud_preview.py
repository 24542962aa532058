#!/usr/bin/python3
"""Lay the generated HUD out as the game does, with pips, gun icons and both
highlights in place, over a dark sea with the armed boat, to check that the
pictures line up. Reads the PNGs under Resources/Visual/ (run build_all.py
first) and writes a 1280 x 720 picture (not game content):

    /usr/bin/python3 tools/art/hud_preview.py [out.png]   # default /tmp/hud_preview.png
"""
import math
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib as A  # noqa: E402
import hudpanels as H  # noqa: E402

VIS = os.path.normpath(os.path.join(HERE, "..", "..", "Resources", "Visual"))
SCREEN_W, SCREEN_H = 1280, 720
VIEW_H = 30.0
VIEW_W = VIEW_H * SCREEN_W / SCREEN_H
HUD_TINT = (1.0, 0.94, 0.27)

# a sample state: energy levels per system, free energy, health and shield pips
LEVELS = (3, 1, 4, 0)
FREE = 2
HEALTH_LIT = 17
SHIELD_LIT = 9
SELECTED_SYSTEM = 1
WEAPON_CURSOR = 1
SLOT_GUNS = ("machineGun", "flamethrower", "railGun", "machineGun")


def picture(rel):
    return Image.open(os.path.join(VIS, rel)).convert("RGBA")


class Screen:
    """Composes at 64 px per unit, then shrinks to the window size, so the
    sub-pixel placement matches what the GPU does."""

    def __init__(self):
        self.w, self.h = int(round(VIEW_W * A.PPU)), int(round(VIEW_H * A.PPU))
        self.img = sea(self.w, self.h)

    def put(self, img, x, y, height_units, angle=0.0, tint=None):
        """Draw `img` one unit high times `height_units`, widened by its aspect."""
        h = height_units * A.PPU
        w = h * img.width / img.height
        sprite = img.resize((max(1, int(round(w))), max(1, int(round(h)))), Image.LANCZOS)
        if tint:
            px = np.asarray(sprite, dtype=np.float64)
            px[..., :3] *= np.asarray(tint)
            sprite = Image.fromarray(px.astype(np.uint8), "RGBA")
        if angle:
            sprite = sprite.rotate(math.degrees(angle), Image.BICUBIC, expand=True)
        cx, cy = (x + VIEW_W / 2) * A.PPU, (VIEW_H / 2 - y) * A.PPU
        self.img.alpha_composite(sprite, (int(round(cx - sprite.width / 2)), int(round(cy - sprite.height / 2))))

    def put_stretched(self, img, ax, ay, bx, by, thickness):
        """A line texture stretched from (ax, ay) to (bx, by)."""
        length = math.hypot(bx - ax, by - ay)
        sprite = img.resize((int(round(length * A.PPU)), max(1, int(round(thickness * A.PPU)))), Image.LANCZOS)
        angle = math.atan2(by - ay, bx - ax)
        sprite = sprite.rotate(math.degrees(angle), Image.BICUBIC, expand=True)
        cx, cy = ((ax + bx) / 2 + VIEW_W / 2) * A.PPU, (VIEW_H / 2 - (ay + by) / 2) * A.PPU
        self.img.alpha_composite(sprite, (int(round(cx - sprite.width / 2)), int(round(cy - sprite.height / 2))))

    def final(self):
        return self.img.resize((SCREEN_W, SCREEN_H), Image.LANCZOS)


def sea(w, h):
    waves = A.value_noise(w, h, 5, 90) * 0.6 + A.value_noise(w, h, 6, 30) * 0.4
    t = np.clip(0.5 + 0.5 * waves, 0, 1)[..., None]
    col = A.mix(A.rgb((0.0, 0.22, 0.38)), A.rgb((0.0, 0.36, 0.62)), t)
    rgba = np.concatenate([col, np.ones((h, w, 1))], axis=2)
    return Image.fromarray((rgba * 255).astype(np.uint8), "RGBA")


def boat_scene(s):
    """The armed boat at the origin with its aiming marks and arc edges."""
    s.put(picture("General/PLAYER BOAT.png"), 0, 0, 1.5)
    aims = (0.4, 0.5, -0.3, -0.5)
    for (mx, my), gun, aim in zip(H.SLOT_MOUNTS, SLOT_GUNS, aims):
        s.put(picture(f"General/{gun}.png"), mx, my, 0.25, aim)
    sx, sy, base = 0.175, 0.3, 0.5
    line = picture("General/arcLine.png")
    for edge in (base + math.pi / 8, base - math.pi / 8):
        s.put_stretched(line, sx, sy, sx + 10 * math.cos(edge), sy + 10 * math.sin(edge), 0.05)
    s.put(picture("General/reticule.png"), sx + 5 * math.cos(base), sy + 5 * math.sin(base), 0.75)
    s.put(picture("General/aimCursor.png"), 6.0, 3.5, 0.5)


def hud(s):
    (ex, ey), (ew, eh) = H.ENERGY_PANEL
    s.put(picture("HUD/energyPanel.png"), ex, ey, eh / A.PPU)
    (wx, wy), (ww, wh) = H.WEAPON_PANEL
    s.put(picture("HUD/weaponPanel.png"), wx, wy, wh / A.PPU)
    lit, unlit = picture("HUD/FullPip.png"), picture("HUD/Nothing.png")
    for k in range(16):
        on = (k % 4) < LEVELS[k // 4]
        s.put(lit if on else unlit, 2.5 * (k // 4) - 22.3, 0.3 * (k % 4) - 12, H.SYSTEM_PIP_SIZE)
    med = picture("HUD/medpip.png")
    for j in range(10):
        s.put(med if j < FREE else unlit, 1.05 * j - 23.8, -13.85, H.FREE_PIP_SIZE)
    s.put(picture("HUD/energyHighlight.png"), 2.5 * SELECTED_SYSTEM - 22.825, -11.45,
          H.ENERGY_HIGHLIGHT_SIZE[1] / A.PPU)
    for (x, y), gun in zip(H.SLOT_BOXES, SLOT_GUNS):
        s.put(picture(f"General/{gun}.png"), x, y, 0.5)
    s.put(picture("HUD/gunHighlight.png"), 2.1 * WEAPON_CURSOR + 18, -5.5, H.GUN_HIGHLIGHT_SIZE[1] / A.PPU)
    for rel, (centre, size) in (("HUD/shieldBar.png", H.SHIELD_BAR), ("HUD/healthBar.png", H.HEALTH_BAR)):
        s.put(picture(rel), centre[0], centre[1], size[1] / A.PPU, tint=HUD_TINT)
    small = picture("HUD/smallpip.png")
    for i in range(24):
        s.put(med if i < HEALTH_LIT else unlit, 0.75 * i - 11.95, -13.85, H.HEALTH_PIP_SIZE)
        s.put(small if i < SHIELD_LIT else unlit, 0.75 * i - 11.95, -12.5, H.SHIELD_PIP_SIZE)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/hud_preview.png"
    s = Screen()
    boat_scene(s)
    hud(s)
    s.final().save(out)
    print("wrote", out)


if __name__ == "__main__":
    main()
