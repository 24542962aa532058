"""The contact sheet: every picture of the game side by side, to judge them as one set.

Its first part puts what sails, floats and flies on the sea at its size in the game, read from the
archetypes' scales, next to the player's boat and a few tiles of the tileset, at twice the size of a
1280 x 720 window; the rest shows every picture under Resources/Visual/ labelled with its path and pixel
size (pictures larger than a cell are scaled down to fit it).

Run from anywhere:  /usr/bin/python3 tools/art/contact.py    (writes docs/contact-sheet.png)
"""
import json
import os

from PIL import Image, ImageDraw

import artlib as A

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUTPUT = os.path.join(ROOT, "docs", "contact-sheet.png")
VISUAL = os.path.join(ROOT, "Resources", "Visual")
ARCHETYPES = os.path.join(ROOT, "Resources", "archetypes")

SEA = (14, 96, 170, 255)
MAX_W = 1600
CELL_W, CELL_H = 540, 320
SCALE_PPU = 48  # twice the game's 24 pixels per unit at 1280 x 720
TILE_UNITS = 2  # a level's "TileScale"

# Archetypes seen on the sea, in the order they are laid out; a group is drawn as one, its pictures centred
# on one point (a turret stands on its base).
AT_SEA = [["Player"], ["Shield"], ["enemyBoat"], ["turretBase", "turret"], ["mine"], ["healthKit"], ["buoy"],
          ["woodWall"], ["Physics Object"], ["flag"], ["levelExit"], ["Bullet"], ["energyBullet"],
          ["turretBullet"], ["muzzleFlash"], ["impact"], ["flame"], ["explosion"]]
# Tileset numbers (as in a level's data) of a small shore, in two layers as the levels use them: a beach
# with a pier whose end lies on the sand, a rock with a bay, islets and rocks in the water.
SHORE = [[[1, 2, 2, 3, 0, 0, 0, 6, 7, 8],
          [9, 60, 10, 11, 57, 37, 40, 14, 15, 16],
          [17, 18, 18, 19, 0, 0, 43, 22, 21, 16],
          [0, 30, 0, 46, 0, 31, 0, 0, 22, 24]],
         [[0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
          [0, 0, 0, 39, 0, 0, 0, 0, 0, 0],
          [0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
          [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]]]


def listing(entries):
    """entries: (label, png path), laid out in rows of cells on the sea blue."""
    font = A.font(14, bold=False)
    cells = []
    for label, path in entries:
        img = Image.open(path).convert("RGBA")
        caption = f"{label} {img.width}x{img.height}"
        scale = min(1.0, CELL_W / img.width, CELL_H / img.height)
        if scale < 1.0:
            img = img.resize((int(img.width * scale), int(img.height * scale)), Image.LANCZOS)
        cells.append((caption, img))
    rows, row, x, = [], [], 0
    for cell in cells:
        w = max(cell[1].width, int(font.getlength(cell[0]))) + 20
        if row and x + w > MAX_W:
            rows.append(row)
            row, x = [], 0
        row.append((cell, w))
        x += w
    if row:
        rows.append(row)
    height = sum(max(c[1].height for (c, _) in r) + 40 for r in rows) + 10
    out = Image.new("RGBA", (MAX_W, height), SEA)
    draw = ImageDraw.Draw(out)
    y = 10
    for r in rows:
        x = 10
        for (caption, img), w in r:
            out.alpha_composite(img, (x, y))
            draw.text((x, y + img.height + 4), caption, font=font, fill=(255, 255, 255, 255))
            x += w
        y += max(c[1].height for (c, _) in r) + 40
    return out


def archetype_pictures():
    """Archetype name -> (picture path, frame columns, frame rows, height in units)."""
    pictures = {}
    for name in sorted(os.listdir(ARCHETYPES)):
        with open(os.path.join(ARCHETYPES, name), encoding="utf-8") as stream:
            for key, description in json.load(stream).items():
                height = description.get("Transform", {}).get("scaleY", 1.0)
                drawing = description.get("Sprite") or description.get("Animation") or {}
                if "texture" in drawing:
                    pictures[key] = (os.path.join(ROOT, drawing["texture"]), drawing.get("columns", 1),
                                     drawing.get("rows", 1), height)
    return pictures


def at_game_size(path, columns, rows, height):
    """The first frame of a picture, `height` units high at SCALE_PPU."""
    picture = Image.open(path).convert("RGBA")
    frame = picture.crop((0, 0, picture.width // columns, picture.height // rows))
    size = (max(1, round(height * SCALE_PPU * frame.width / frame.height)), max(1, round(height * SCALE_PPU)))
    return frame.resize(size, Image.LANCZOS)


def shore():
    tiles = Image.open(os.path.join(VISUAL, "Environment", "tileset.png")).convert("RGBA")
    side = TILE_UNITS * SCALE_PPU
    out = Image.new("RGBA", (len(SHORE[0][0]) * side, len(SHORE[0]) * side), (0, 0, 0, 0))
    for layer in SHORE:
        for r, line in enumerate(layer):
            for c, number in enumerate(line):
                if number:
                    n = number - 1
                    tile = tiles.crop(((n % 8) * 64, (n // 8) * 64, (n % 8 + 1) * 64, (n // 8 + 1) * 64))
                    out.alpha_composite(tile.resize((side, side), Image.LANCZOS), (c * side, r * side))
    return out


def scale_part():
    """What is seen on the sea at its size in the game, each labelled with its archetype and height."""
    pictures = archetype_pictures()
    font = A.font(14, bold=False)
    items = []
    for group in AT_SEA:
        layers = [at_game_size(*pictures[name]) for name in group]
        width, height = max(p.width for p in layers), max(p.height for p in layers)
        drawn = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        for layer in layers:
            drawn.alpha_composite(layer, ((width - layer.width) // 2, (height - layer.height) // 2))
        items.append((f"{' on '.join(reversed(group))} {pictures[group[-1]][3]:g}", drawn))
    items.append((f"tiles, {TILE_UNITS} units each", shore()))
    title = f"On the sea at the game's size ({SCALE_PPU // 2} px per unit at 1280 x 720, shown twice as large)"
    rows, row, x = [], [], 0
    for caption, picture in items:
        w = max(picture.width, int(font.getlength(caption))) + 24
        if row and x + w > MAX_W - 20:
            rows.append(row)
            row, x = [], 0
        row.append((caption, picture, w))
        x += w
    rows.append(row)
    height = 40 + sum(max(p.height for _, p, _ in r) + 40 for r in rows) + SCALE_PPU
    out = Image.new("RGBA", (MAX_W, height), SEA)
    draw = ImageDraw.Draw(out)
    draw.text((10, 10), title, font=A.font(18), fill=(255, 255, 255, 255))
    y = 40
    for r in rows:
        tallest = max(p.height for _, p, _ in r)
        x = 10
        for caption, picture, w in r:
            # Bottom-aligned, so sizes compare along one waterline.
            out.alpha_composite(picture, (x, y + tallest - picture.height))
            draw.text((x, y + tallest + 4), caption, font=font, fill=(255, 255, 255, 255))
            x += w
        y += tallest + 40
    draw.rectangle((10, y, 10 + SCALE_PPU, y + 6), fill=(255, 240, 69, 255))
    draw.text((20 + SCALE_PPU, y - 5), "1 unit", font=font, fill=(255, 255, 255, 255))
    return out


def every_picture():
    entries = []
    for folder, _, files in sorted(os.walk(VISUAL)):
        for name in sorted(files):
            if name.endswith(".png"):
                path = os.path.join(folder, name)
                entries.append((os.path.relpath(path, VISUAL), path))
    return entries


def main():
    parts = [scale_part(), listing(every_picture())]
    out = Image.new("RGBA", (MAX_W, sum(part.height for part in parts)), SEA)
    y = 0
    for part in parts:
        out.alpha_composite(part, (0, y))
        y += part.height
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    out.convert("RGB").save(OUTPUT, optimize=True)
    print("wrote", os.path.relpath(OUTPUT, ROOT))


if __name__ == "__main__":
    main()
