#!/usr/bin/python3
"""Lay the menu, screen, dialogue and test-level pictures out as the game
places them (and the menu layouts suggested in README.md), each over a sea,
at 1280 x 720, to check sizes, alignment and readability. Reads the PNGs
under Resources/Visual/ (run build_all.py first); writes one picture per
scene into the folder given (default /tmp/screen_preview), not game content:

    /usr/bin/python3 tools/art/screen_preview.py [out_dir]
"""
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib as A  # noqa: E402
import dialogue as D  # noqa: E402
import hud_preview as P  # noqa: E402
import menus as M  # noqa: E402

picture = P.picture
SHEETS = {"Environment/water.png": (4, 2), "Environment/levelExit.png": (8, 1)}

# Suggested list-menu layouts (units): rows 3 apart as the confirmation box
# needs, labels right-aligned to end 1.5 units left of the arrow column.
MAIN_MENU = {"options": ("StartGame", "Controls", "Settings", "Credits", "Quit"), "cursor": (4.5, 1.5),
             "title": (-0.7, 8.0, 14.0)}
PAUSE_MENU = {"options": ("ResumeGame", "Restart", "Settings", "Controls", "MainMenu"), "cursor": (6.0, 2.5),
              "panel": (0.5, -1.45), "title": (0.0, 6.6)}
OFFSET_Y = -3.0
LABEL_GAP = 1.5


def height_units(rel, ppu=A.PPU):
    return picture(rel).height / ppu


def frame_of(rel, index):
    """One frame of an animated sheet."""
    img = picture(rel)
    cols, rows = SHEETS[rel]
    w, h = img.width // cols, img.height // rows
    c, r = index % cols, index // cols
    return img.crop((c * w, r * h, (c + 1) * w, (r + 1) * h))


def ink_right(img):
    """Units from a label picture's middle to the right end of its text."""
    cols = np.nonzero(np.asarray(img.getchannel("A")).max(axis=0) > 0)[0]
    return (cols[-1] + 1 - img.width / 2) / A.PPU


def list_menu(s, layout, arrow=True):
    cx, cy = layout["cursor"]
    for i, action in enumerate(layout["options"]):
        img = picture(f"Menu/Options/{action}.png")
        y = cy + OFFSET_Y * i
        s.put(img, cx - LABEL_GAP - ink_right(img), y, img.height / A.PPU)
    if arrow:
        s.put(picture("Menu/menuArrow.png"), cx, cy, height_units("Menu/menuArrow.png"))


def pointer(s, mx, my):
    s.put(picture("Menu/mousePointer.png"), mx + 0.5, my - 1.0, height_units("Menu/mousePointer.png"))


def main_menu(s, confirming=False):
    x, y, scale = MAIN_MENU["title"]
    s.put(picture("Screens/brimstavelogo.png"), x, y, scale)
    list_menu(s, MAIN_MENU, arrow=not confirming)
    if confirming:
        s.put(picture("Menu/confirmation.png"), 0, 0, height_units("Menu/confirmation.png"))
        s.put(picture("Menu/menuArrow.png"), 2.5, 1.0, height_units("Menu/menuArrow.png"))
    pointer(s, -4.0, -2.3)


def pause_menu(s):
    P.boat_scene(s)
    px, py = PAUSE_MENU["panel"]
    s.put(picture("Menu/menuPanel.png"), px, py, M.MENU_PANEL[1])
    tx, ty = PAUSE_MENU["title"]
    s.put(picture("Menu/paused.png"), tx, ty, height_units("Menu/paused.png"))
    list_menu(s, PAUSE_MENU)
    pointer(s, 9.0, -6.0)


def settings(s):
    s.put(picture("Menu/settings.png"), 0, 0, 30)
    s.put(picture("Menu/cursor.png"), -8, 9.16666667 - 2.91666667 * 2, 3.25)
    for v, y in ((1.0, 6.25), (0.5, 3.3333333), (0.8, 0.41666666)):
        s.put(picture("Menu/sliderKnob.png"), 28 * v - 6, y, 1.5)
    pointer(s, 3.0, 3.4)


def controls(s):
    s.put(picture("Screens/controls.png"), 0, 0, 30)
    s.put(picture("Menu/menuArrow.png"), -10.3, -13, height_units("Menu/menuArrow.png"))
    pointer(s, -18.0, -12.8)


def splash(s):
    s.put(picture("Screens/tarnwel.png"), -1, -1, height_units("Screens/tarnwel.png"))
    s.put(picture("Screens/fmodlogo.png"), -1, -10, height_units("Screens/fmodlogo.png"))


def logo(scale):
    def scene(s):
        s.put(picture("Screens/brimstavelogo.png"), -1.5, 0, scale)
    return scene


def lose(s):
    s.put(picture("Screens/loseScreen.png"), 0, 0, 30)


def credits(y):
    def scene(s):
        s.img = Image.new("RGBA", s.img.size, (200, 180, 40, 255))
        s.put(picture("Screens/credits.png"), 0, y, height_units("Screens/credits.png", 24))
    return scene


def dialogue_scene(s):
    P.boat_scene(s)
    ox, oy = 0.0, -10.0
    s.put(picture("Dialogue/dialogueBox.png"), ox, oy, D.BOX_UNITS[1])
    s.put(picture("Dialogue/CadetLowlight.png"), ox - D.PORTRAIT_X, oy + D.PORTRAIT_DY, D.PORTRAIT_SCALE)
    s.put(picture("Dialogue/CaptainHighlight.png"), ox + D.PORTRAIT_X, oy + D.PORTRAIT_DY, D.PORTRAIT_SCALE)
    s.put(picture("Dialogue/Line1.png"), ox, oy, D.TEXT_SCALE)


class FollowScreen(P.Screen):
    """A screen whose camera centre is (cx, cy) instead of the origin."""

    def __init__(self, cx, cy):
        super().__init__()
        self.cx, self.cy = cx, cy

    def put(self, img, x, y, height_units, angle=0.0, tint=None):
        super().put(img, x - self.cx, y - self.cy, height_units, angle, tint)


def test_level(_):
    s = FollowScreen(12.0, 1.5)
    s.put(frame_of("Environment/water.png", 3), 0, 0, 12)
    s.put(picture("Environment/buildingB.png"), 15, 1, height_units("Environment/buildingB.png"))
    s.put(picture("Environment/barrel.png"), 8, 8, 1.5)
    s.put(picture("Environment/finishLine.png"), 25, 1, 14)
    s.put(picture("Environment/moveHere.png"), 25, 1, 6)
    s.put(picture("General/PLAYER BOAT.png"), 0, 0, 1.5)
    s.put(picture("Environment/WoodBox1.png"), 4, -6, 2)
    s.put(picture("Environment/WoodBox3.png"), 6, -6, 2)
    s.put(frame_of("Environment/levelExit.png", 2), 33, -4, 6)
    s.put(picture("Enemies/turretBase.png"), 20, -8, 2.5)
    s.put(picture("Enemies/turretBarrel.png"), 20, -8, 0.75, angle=2.3, tint=(0.8, 0.3, 0.3))
    s.put(picture("Enemies/mine.png"), 28, 8, 1.5)
    s.put(picture("Pickups/healthKit.png"), 11, -4, 1.25)
    return s


SCENES = {
    "main_menu": lambda s: main_menu(s),
    "confirmation": lambda s: main_menu(s, confirming=True),
    "pause_menu": pause_menu,
    "settings": settings,
    "controls": controls,
    "splash": splash,
    "logo_start": logo(20.0),
    "logo_end": logo(30.0),
    "lose": lose,
    "credits_start": credits(-55.0),
    "credits_middle": credits(0.0),
    "dialogue": dialogue_scene,
    "test_level": test_level,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/screen_preview"
    os.makedirs(out, exist_ok=True)
    for name, scene in SCENES.items():
        s = P.Screen()
        s = scene(s) or s
        path = os.path.join(out, name + ".png")
        s.final().save(path)
        print("wrote", path)


if __name__ == "__main__":
    main()
