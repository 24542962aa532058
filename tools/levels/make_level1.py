"""Writes the sample level Resources/levels/Level1.lvl in the tile-map editor's JSON map format.

A small sea: a sand coast along the west with a dock, rocky outcrops and islets around open water,
a decorative layer (docks, weed, foam, palms) and an "Archetypes" layer with buoys, crates, a flag, the
music object, the player's boat and its opponents: mines, turrets, an enemy boat, breakable walls, health
kits and the exit.
Tile numbers follow the tileset table in tools/art/README.md.

Run from anywhere:  python3 tools/levels/make_level1.py
"""

import os
import random

import editor_format as ed

OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "levels", "Level1.lvl")
TILE_PIXELS = 64
TILE_SCALE = 2  # world units per tile

# s sand, r rock, i sand islet, o rock islet, x small rock, X large rock, c rock cluster, . water.
# Land is at least two cells thick everywhere, so every cell has a coast tile that fits.
MASK = [
    "ssss..........rrrr..........",
    "ssss...x......rrrr.....o....",
    "ss...........rrrrrr.........",
    "ss.......X...rrrrrr.........",
    "ss..............rr....i.....",
    "ss..............rr..........",
    "ssss.....c.............rrrr.",
    "ssss...................rrrr.",
    "ss...........ss........rr...",
    "ss...........ss.....x..rr...",
    "ss..rr..................X...",
    "ss..rr......................",
    "ssss.........i..........ss..",
    "ssss.........rr.........ssss",
    "sssssss......rr.........ssss",
    "sssssss.....................",
]
WIDTH, HEIGHT = len(MASK[0]), len(MASK)

# Coast pieces per material: which water sides (N, S, W, E) a land cell has.
COAST = {
    "s": {"NW": 1, "N": 2, "NE": 3, "W": 9, "": 10, "E": 11, "SW": 17, "S": 18, "SE": 19,
          "bay SE": 4, "bay SW": 5, "bay NE": 12, "bay NW": 13},
    "r": {"NW": 6, "N": 7, "NE": 8, "W": 14, "": 15, "E": 16, "SW": 22, "S": 23, "SE": 24,
          "bay SE": 20, "bay SW": 21, "bay NE": 28, "bay NW": 29},
}
SINGLE = {"i": 30, "o": 31, "x": 45, "X": 46, "c": 48}
SAND_INLAND = [10, 10, 10, 25, 26, 61]
ROCK_INLAND = [15, 15, 27, 62]


def land(material, row, column):
    """Outside the map counts as open water."""
    return 0 <= row < HEIGHT and 0 <= column < WIDTH and MASK[row][column] == material


def coast_tile(material, row, column, rng):
    water = lambda dr, dc: not land(material, row + dr, column + dc)
    sides = ("N" if water(-1, 0) else "S" if water(1, 0) else "") + ("W" if water(0, -1) else "E" if water(0, 1) else "")
    if sides:
        return COAST[material][sides]
    for name, (dr, dc) in {"bay NW": (-1, -1), "bay NE": (-1, 1), "bay SW": (1, -1), "bay SE": (1, 1)}.items():
        if water(dr, dc):
            return COAST[material][name]
    return rng.choice(SAND_INLAND if material == "s" else ROCK_INLAND)


def solid_layer(rng):
    numbers = []
    for row in range(HEIGHT):
        for column in range(WIDTH):
            cell = MASK[row][column]
            numbers.append(coast_tile(cell, row, column, rng) if cell in COAST else SINGLE.get(cell, 0))
    return numbers


def decor_layer():
    decor = [0] * (WIDTH * HEIGHT)

    def put(row, column, tile):
        assert MASK[row][column] in ".sr", (row, column)
        decor[row * WIDTH + column] = tile

    # A dock out from the west beach, with a mooring post beside its end.
    put(4, 2, 39)
    for column in range(3, 6):
        put(4, column, 57 if column == 4 else 37)
    put(4, 6, 40)
    put(5, 6, 43)
    # A jetty down from the north-east rocks.
    put(4, 18, 41)
    put(5, 18, 58)
    put(6, 18, 42)
    # Palms and stones on inland beach cells (they are full-land tiles), weed, lilies, foam and flotsam
    # on the water.
    for row, column, tile in [(13, 1, 60), (14, 2, 61),
                              (2, 4, 49), (3, 5, 50), (8, 6, 51), (9, 7, 52), (7, 11, 59), (2, 10, 59),
                              (5, 12, 56), (10, 9, 53), (11, 16, 54), (6, 21, 55), (12, 20, 49), (14, 10, 50)]:
        put(row, column, tile)
    return decor


def tile_centre_pixels(row, column):
    """The editor pixel whose world position is the centre of tile (row, column)."""
    return column * TILE_PIXELS, row * TILE_PIXELS


def archetype_objects():
    placements = [("buoy", 2, 8), ("buoy", 5, 10), ("buoy", 1, 11), ("buoy", 9, 17),
                  ("crate", 7, 3), ("crate", 7, 4), ("crate", 8, 11), ("flag", 4, 6),
                  # The level's music: ambience, the song and its intensity (no picture).
                  ("music", 0, 0),
                  # The player's boat, bow east, in open water south of the central islets.
                  ("Player", 11, 9),
                  # The fight: mines strewn across the open water, a turret over each eastern passage, an enemy
                  # boat waiting by the north-east rocks, and wooden walls closing the short cut east of the
                  # rocks, so the way to the exit goes past the guns or through the walls.
                  ("mine", 10, 14), ("mine", 6, 15), ("mine", 13, 19),
                  ("turret", 2, 21), ("turret", 10, 21),
                  ("enemyBoat", 3, 24),
                  ("woodWall", 8, 25), ("woodWall", 8, 26), ("woodWall", 8, 27),
                  ("healthKit", 14, 10), ("healthKit", 5, 25),
                  # The only level so far, so its exit is the last one: it leads to the credits.
                  ("finalExit", 4, 26)]
    objects = []
    for number, (archetype, row, column) in enumerate(placements, start=1):
        x, y = tile_centre_pixels(row, column)
        objects.append(ed.point_object(number, archetype, x, y))
    return objects


def main():
    rng = random.Random(7)
    tileset = ed.tileset("tileset", "../Visual/Environment/tileset.png", 512, 512, TILE_PIXELS, 8, 64)
    layers = [
        ed.tile_layer(1, "Tilemap", WIDTH, HEIGHT, solid_layer(rng)),
        ed.tile_layer(2, "Decor", WIDTH, HEIGHT, decor_layer()),
        ed.object_layer(3, "Archetypes", archetype_objects()),
    ]
    document = ed.tile_map(WIDTH, HEIGHT, TILE_PIXELS, layers, [tileset],
                           [ed.float_property("TileScale", TILE_SCALE)])
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    ed.write(OUTPUT, document)


if __name__ == "__main__":
    main()
