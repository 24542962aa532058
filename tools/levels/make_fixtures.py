"""Writes the level test fixtures under tests/fixtures/levels/, in the tile-map editor's own format.

Run from anywhere:  /usr/bin/python3 tools/levels/make_fixtures.py
The fixture tileset picture needs Debian's python3-pil.
"""

import os

from PIL import Image

import editor_format as ed

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "levels")
TILE = 32
IMAGE = "images/tiles.png"  # relative to the level, as the editor writes it
H, V, D = ed.FLIP_HORIZONTAL, ed.FLIP_VERTICAL, ed.FLIP_DIAGONAL

# A 4 x 3 grid using every flip combination the editor writes (mirror, quarter turns, half turn).
GRID = [1, 0, 2 | H, 3 | V,
        4 | D | H, 0, 5 | D | V, 6 | H | V,
        0, 7, 0, 10]


def path(name):
    return os.path.join(ROOT, name)


def tiles_picture():
    """4 columns x 3 rows of 32 px. Tile 1: red left half, blue right half. Tile 2: green top half,
    yellow bottom half. The others are flat greys, so a draw test can tell which way a tile faces."""
    picture = Image.new("RGBA", (4 * TILE, 3 * TILE), (0, 0, 0, 0))
    pixels = picture.load()
    for n in range(12):
        left, top = (n % 4) * TILE, (n // 4) * TILE
        for y in range(TILE):
            for x in range(TILE):
                if n == 0:
                    colour = (255, 0, 0, 255) if x < TILE // 2 else (0, 0, 255, 255)
                elif n == 1:
                    colour = (0, 255, 0, 255) if y < TILE // 2 else (255, 255, 0, 255)
                else:
                    grey = 40 + 15 * n
                    colour = (grey, grey, grey, 255)
                pixels[left + x, top + y] = colour
    os.makedirs(path("images"), exist_ok=True)
    picture.save(path(IMAGE))


def sea_tileset(tile_count=10, first_gid=1, image=IMAGE):
    return ed.tileset("sea", image, 4 * TILE, 3 * TILE, TILE, 4, tile_count, first_gid)


def level(name, layers, tilesets=None, properties=None, infinite=False, **extra):
    document = ed.tile_map(4, 3, TILE, layers, [sea_tileset()] if tilesets is None else tilesets,
                           [ed.float_property("TileScale", 2)] if properties is None else properties, infinite)
    document.update(extra)
    ed.write(path(name), document)


def archetypes(layer_id=9, key="type", objects=None):
    return ed.object_layer(layer_id, "Archetypes",
                           objects if objects is not None else [ed.point_object(1, "crate", 64, 32, key)])


def solid(numbers=GRID, **encoding):
    return ed.tile_layer(1, "Tilemap", 4, 3, numbers, **encoding)


def main():
    tiles_picture()

    # The older form Part of the engine was written against: properties as an object, "type" names.
    older = ed.tile_map(4, 3, TILE, [solid(), ed.tile_layer(2, "Decor", 4, 3, [0] * 12), archetypes(),
                                     ed.object_layer(4, "Markers", [])],
                        [sea_tileset()], None)
    older["properties"] = {"TileScale": 2}
    older["Objects"] = [{"Name": "lighthouse", "Transform": {"scaleX": 1, "scaleY": 1, "x": 5, "y": -6, "z": 0.5}}]
    ed.write(path("older_form.json"), older)

    # The same level as a current editor saves it.
    current = ed.tile_map(4, 3, TILE, [solid(encoding="base64", compression="zlib"),
                                       ed.tile_layer(2, "Decor", 4, 3, [0] * 12, encoding="base64",
                                                     compression="gzip"),
                                       archetypes(key="class"), ed.object_layer(4, "Markers", [])],
                          [sea_tileset()], [ed.float_property("TileScale", 2)])
    current["Objects"] = older["Objects"]
    ed.write(path("current_form.json"), current)

    # One layer in each of the data forms.
    for form, encoding in {"csv": {}, "base64": {"encoding": "base64"},
                           "zlib": {"encoding": "base64", "compression": "zlib"},
                           "gzip": {"encoding": "base64", "compression": "gzip"}}.items():
        level("data_%s.json" % form, [solid(**encoding)])

    # Groups in groups: their layers count as if they stood at the top level, in order.
    level("groups.json", [
        ed.tile_layer(1, "Water", 4, 3, [0] * 12),
        ed.group_layer(2, "Coast", [
            ed.tile_layer(3, "Tilemap", 4, 3, GRID),
            ed.group_layer(4, "Details", [ed.tile_layer(5, "Weed", 4, 3, [0] * 12), archetypes(6)]),
        ]),
        ed.tile_layer(7, "Top", 4, 3, [0] * 12),
    ])

    # Tilesets outside the level file.
    os.makedirs(path("tilesets"), exist_ok=True)
    ed.write(path("tilesets/sea.tsj"), ed.tileset_file("sea", "../images/tiles.png", 4 * TILE, 3 * TILE, TILE, 4, 12))
    with open(path("tilesets/sea.tsx"), "w", encoding="utf-8") as stream:
        stream.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                     '<tileset version="1.10" tiledversion="1.10.2" name="sea" tilewidth="32" tileheight="32" '
                     'tilecount="12" columns="4">\n <image source="../images/tiles.png" width="128" height="96"/>\n'
                     '</tileset>\n')
    level("external_tileset.json", [solid()], tilesets=[ed.external_tileset("tilesets/sea.tsj")])
    level("xml_tileset.json", [solid(), archetypes()], tilesets=[ed.external_tileset("tilesets/sea.tsx")])
    level("missing_tileset.json", [solid()], tilesets=[ed.external_tileset("tilesets/absent.tsj")])
    level("image_as_given.json", [solid()],
          tilesets=[sea_tileset(image="Resources/Visual/Environment/tileset.png")])

    # What the engine can not use: reported, the rest loads.
    chunked = solid()
    del chunked["data"]
    chunked.update({"chunks": [{"data": GRID, "height": 3, "width": 4, "x": 0, "y": 0}], "startx": 0, "starty": 0})
    level("infinite.json", [chunked, archetypes()], infinite=True)
    zstd = ed.tile_layer(3, "Packed", 4, 3, GRID)
    zstd.update({"compression": "zstd", "data": "KLUv/QBYAAA=", "encoding": "base64"})
    level("zstd.json", [zstd, solid()])
    level("second_tileset.json", [solid([1, 11, 12, 2] + [0] * 8)],
          tilesets=[sea_tileset(), ed.tileset("rocks", IMAGE, 4 * TILE, 3 * TILE, TILE, 4, 12, first_gid=11)])
    level("beyond_tileset.json", [solid([1, 10, 11, 64 | H] + [0] * 8)])
    short = solid()
    short["data"] = GRID[:-1]
    level("data_length.json", [short, ed.tile_layer(2, "Decor", 4, 3, [0] * 12)])
    level("base64_length.json", [ed.tile_layer(1, "Tilemap", 4, 2, GRID[:8], encoding="base64", compression="zlib")
                                 | {"height": 3}])
    bad_base64 = solid(encoding="base64")
    bad_base64["data"] = "AQAA*AAA"
    level("bad_base64.json", [bad_base64])
    damaged = solid(encoding="base64", compression="zlib")
    damaged["data"] = ed.base64.b64encode(b"\x78\x9c\x00\x01\x02\x03garbage").decode("ascii")
    level("damaged_zlib.json", [damaged])
    level("unknown_compression.json", [solid(encoding="base64") | {"compression": "lz4"}])
    level("unknown_encoding.json", [solid() | {"encoding": "hex"}])
    level("huge_layer.json", [solid() | {"width": 100000, "height": 100000}])
    # A few kilobytes of compressed empty cells that ask for more than a level's whole tile budget.
    level("tile_budget.json", [ed.tile_layer(n, name, 1024, rows, [0] * (1024 * rows), "base64", "zlib")
                               for n, name, rows in ((1, "Tilemap", 512), (2, "Decor", 384), (3, "Shadow", 256))])
    level("negative_width.json", [solid() | {"width": -4}, ed.tile_layer(2, "Decor", 4, 3, [0] * 12)])
    level("string_width.json", [solid() | {"width": "4"}])
    level("string_entry.json", [solid(GRID[:5] + ["7"] + GRID[6:])])
    level("columns_zero.json", [solid(), archetypes()], tilesets=[sea_tileset() | {"columns": 0}])
    level("string_tilescale.json", [archetypes()], properties=[{"name": "TileScale", "type": "string", "value": "2"}])
    level("zero_tilewidth.json", [archetypes()], tilewidth=0)
    level("unnamed_objects.json", [archetypes(objects=[ed.point_object(1, "", 0, 0), ed.point_object(2, "crate", 32, 0),
                                                      ed.point_object(3, "crate", "far", 0)])])
    level("layer_not_object.json", [3, solid()])
    ed.write(path("layers_string.json"), ed.tile_map(4, 3, TILE, "Tilemap", [sea_tileset()], []))
    level("objects_number.json", [archetypes()], Objects=5)
    level("tilesets_string.json", [solid()], tilesets="sea")
    level("tileset_number.json", [solid(), archetypes()], tilesets=[5])

    # Inline objects that the engine reports and skips while it makes the rest.
    broken = ed.tile_map(4, 3, TILE, [archetypes()], [sea_tileset()], [ed.float_property("TileScale", 2)])
    broken["Objects"] = [
        {"Name": "floating", "Collider": {"type": "Box", "width": 1, "height": 1}, "Transform": {"x": 1, "y": 1, "z": 0}},
        {"Name": "warped", "Warp": {}, "Transform": {"x": 1, "y": 1, "z": 0}},
        {"Name": "tall", "Transform": {"scaleX": "huge", "x": 1, "y": 1, "z": 0}},
        7,
        {"Name": "kept", "Physics": {"mass": 1, "motionType": "Static"}, "Transform": {"x": 2, "y": 3, "z": 1}},
    ]
    ed.write(path("inline_faults.json"), broken)

    with open(path("truncated.json"), "w", encoding="utf-8") as stream:
        stream.write('{"layers": [{"type": "tilelayer", "name": "Tilemap", "width": 4, "height": 3, "data": [1, 0,')
    with open(path("root_array.json"), "w", encoding="utf-8") as stream:
        stream.write("[1, 2, 3]\n")
    with open(path("deep.json"), "w", encoding="utf-8") as stream:
        stream.write("[" * 5000 + "]" * 5000 + "\n")


if __name__ == "__main__":
    main()
