"""Draws a level file as the game shows it, seen whole: the sea as the water shader paints it, the tile
layers in order, and every placed archetype's picture at its size. For reviewing coasts, docks and
placements without running the game; the picture is not game content.

Run with Debian's python3-pil and python3-numpy:

    /usr/bin/python3 tools/levels/render_level.py Resources/levels/Level2.lvl /tmp/Level2.png [--ppu 16] [--grid]

--ppu sets the pixels per world unit (24 is the game's at 1280 x 720, 32 shows the tiles 1:1);
--grid labels every fifth tile row and column with its number and world coordinate;
--route N draws the bot's ways of the layout levelN.py (ROUTE in yellow, SHORT_CUT in magenta).
"""

import argparse
import base64
import gzip
import importlib
import json
import math
import os
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ARCHETYPES = os.path.join(ROOT, "Resources", "archetypes")
FLIP_BITS = 0xE0000000
PEAK = np.array([0.0, 0.5, 1.0])
TROUGH = np.array([0.0, 0.3, 0.5])
# Archetypes whose component makes another object under them in the game.
BROUGHT_ALONG = {"turret": "turretBase"}
DIRECTIONS = [(0.940, 0.342), (-0.500, 0.866), (0.276, -0.961), (-0.966, -0.259)]
SCALES = [1.0, 1.73, 2.61, 3.97]
FREQUENCY = 0.15


def layer_numbers(layer):
    data = layer["data"]
    if layer.get("encoding") != "base64":
        return [int(n) & ~FLIP_BITS for n in data]
    raw = base64.b64decode(data)
    if layer.get("compression") == "zlib":
        raw = zlib.decompress(raw)
    elif layer.get("compression") == "gzip":
        raw = gzip.decompress(raw)
    return [int.from_bytes(raw[i:i + 4], "little") & ~FLIP_BITS for i in range(0, len(raw), 4)]


def flat_layers(layers):
    for layer in layers:
        if layer.get("type") == "group":
            yield from flat_layers(layer.get("layers", []))
        else:
            yield layer


def tile_scale(document):
    properties = document.get("properties", {})
    if isinstance(properties, list):
        properties = {p["name"]: p["value"] for p in properties}
    return float(properties.get("TileScale", 1.0))


def sea(width, height, ppu, left, top):
    """The water shader's colour at time 0 for every pixel of a picture whose top-left is world (left, top)."""
    xs = left + (np.arange(width) + 0.5) / ppu
    ys = top - (np.arange(height) + 0.5) / ppu
    X, Y = np.meshgrid(xs, ys)
    swell = FREQUENCY * 2 * math.pi * 0.37
    X, Y = X + np.sin(Y * swell) / (FREQUENCY * 2 * math.pi), Y + np.cos(X * swell) / (FREQUENCY * 2 * math.pi)
    total, weight, amplitude = np.zeros_like(X), 0.0, 1.0
    for (dx, dy), scale in zip(DIRECTIONS, SCALES):
        wave = 0.5 + 0.5 * np.sin((X * dx + Y * dy) * FREQUENCY * scale * 2 * math.pi)
        total += amplitude * wave * np.sqrt(wave)
        weight += amplitude
        amplitude *= 0.55
    h = (total / weight)[..., None]
    colour = TROUGH + (PEAK - TROUGH) * h
    colour += 0.12 * np.clip((h - 0.82) / 0.15, 0, 1)
    return Image.fromarray((np.clip(colour, 0, 1) * 255).astype(np.uint8), "RGB").convert("RGBA")


def archetype_pictures():
    """Archetype name -> (picture path, frame columns, frame rows, height in units)."""
    pictures = {}
    for name in sorted(os.listdir(ARCHETYPES)):
        with open(os.path.join(ARCHETYPES, name), encoding="utf-8") as stream:
            for key, description in json.load(stream).items():
                scale = description.get("Transform", {}).get("scaleY", 1.0)
                if "Sprite" in description and "texture" in description["Sprite"]:
                    pictures[key] = (description["Sprite"]["texture"], 1, 1, scale)
                elif "Animation" in description:
                    animation = description["Animation"]
                    pictures[key] = (animation["texture"], animation.get("columns", 1), animation.get("rows", 1), scale)
    return pictures


def first_frame(path, columns, rows):
    picture = Image.open(os.path.join(ROOT, path)).convert("RGBA")
    return picture.crop((0, 0, picture.width // columns, picture.height // rows))


def render(level_path, out_path, ppu, grid, route):
    with open(level_path, encoding="utf-8") as stream:
        document = json.load(stream)
    scale = tile_scale(document)
    columns, rows = document["width"], document["height"]
    tile_pixels = document["tilewidth"]
    tileset = document["tilesets"][0]
    sheet = Image.open(os.path.normpath(os.path.join(os.path.dirname(level_path), tileset["image"]))).convert("RGBA")
    per_tile = round(scale * ppu)
    frames = [sheet.crop(((n % tileset["columns"]) * tileset["tilewidth"], (n // tileset["columns"]) * tileset["tileheight"],
                          (n % tileset["columns"] + 1) * tileset["tilewidth"],
                          (n // tileset["columns"] + 1) * tileset["tileheight"])).resize((per_tile, per_tile), Image.LANCZOS)
              for n in range(tileset["tilecount"])]
    left, top = -scale / 2, scale / 2
    picture = sea(columns * per_tile, rows * per_tile, ppu, left, top)
    pictures = archetype_pictures()
    cache = {}
    for layer in flat_layers(document["layers"]):
        if layer.get("type") == "tilelayer" and layer.get("visible", True):
            numbers = layer_numbers(layer)
            for index, number in enumerate(numbers):
                if number:
                    picture.alpha_composite(frames[number - 1], ((index % layer["width"]) * per_tile,
                                                                 (index // layer["width"]) * per_tile))
        elif layer.get("type") == "objectgroup" and layer.get("name") == "Archetypes":
            for entry in layer["objects"]:
                placed = entry.get("type") or entry.get("class")
                # A turret makes the base it stands on.
                for name in [BROUGHT_ALONG[placed], placed] if placed in BROUGHT_ALONG else [placed]:
                    if name not in pictures:
                        continue
                    if name not in cache:
                        path, frame_columns, frame_rows, height = pictures[name]
                        frame = first_frame(path, frame_columns, frame_rows)
                        size = (max(1, round(height * ppu * frame.width / frame.height)), max(1, round(height * ppu)))
                        cache[name] = frame.resize(size, Image.LANCZOS)
                    sprite = cache[name]
                    x = entry["x"] / tile_pixels * scale - left
                    y = entry["y"] / tile_pixels * scale + top
                    picture.alpha_composite(sprite, (round(x * ppu - sprite.width / 2),
                                                     round(y * ppu - sprite.height / 2)))
    if grid:
        draw_grid(picture, columns, rows, per_tile, scale)
    if route:
        layout = importlib.import_module(f"level{route}")
        draw_way(picture, layout.ROUTE, per_tile, (255, 230, 0, 255))
        draw_way(picture, layout.SHORT_CUT, per_tile, (255, 60, 220, 255))
    picture.convert("RGB").save(out_path, optimize=True)


def draw_way(picture, way, per_tile, colour):
    draw = ImageDraw.Draw(picture)
    points = [(column * per_tile + per_tile / 2, row * per_tile + per_tile / 2) for row, column in way]
    draw.line(points, fill=colour, width=max(1, per_tile // 8))
    for x, y in points:
        draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=colour)


def draw_grid(picture, columns, rows, per_tile, scale):
    draw = ImageDraw.Draw(picture)
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    for column in range(0, columns, 5):
        x = column * per_tile + per_tile // 2
        draw.line([(x, 0), (x, picture.height)], fill=(255, 255, 255, 90))
        draw.text((x + 2, 2), f"c{column} x{column * scale:g}", font=font, fill=(255, 255, 0, 255))
    for row in range(0, rows, 5):
        y = row * per_tile + per_tile // 2
        draw.line([(0, y), (picture.width, y)], fill=(255, 255, 255, 90))
        draw.text((2, y + 2), f"r{row} y{-row * scale:g}", font=font, fill=(255, 255, 0, 255))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("level")
    parser.add_argument("output")
    parser.add_argument("--ppu", type=float, default=16.0)
    parser.add_argument("--grid", action="store_true")
    parser.add_argument("--route", type=int)
    arguments = parser.parse_args()
    render(arguments.level, arguments.output, arguments.ppu, arguments.grid, arguments.route)


if __name__ == "__main__":
    main()
