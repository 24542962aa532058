"""Writes the small levels that the scenario tests play through the real frame loop, under
tests/fixtures/levels/scenario/, in the tile-map editor's own format.

Run from anywhere:  python3 tools/levels/make_scenarios.py

"boat_range.json": open water 40 x 24 units with the player's boat at (10, -12) facing +x; the guns fire to
the sides, so a crate lies 9 units to port at (10, -3) and a rock tile 8 units to starboard at (10, -20); a
"rammer" (an "Enemy" body from tests/fixtures/archetypes/scenario/) waits 5 units astern at (5, -12). The tileset is the game's own,
named as the tests see it from the build folder.
"""

import os

import editor_format as ed

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "levels", "scenario")
TILE_PIXELS = 64
TILE_SCALE = 2
WIDTH, HEIGHT = 20, 12
ROCK = 46


def pixels(world_x, world_y):
    """The editor pixel of a world point (one tile is TILE_SCALE units; the editor's y grows downwards)."""
    return world_x * TILE_PIXELS // TILE_SCALE, -world_y * TILE_PIXELS // TILE_SCALE


def boat_range():
    solid = [0] * (WIDTH * HEIGHT)
    solid[10 * WIDTH + 5] = ROCK  # row 10, column 5: the tile centred on (10, -20)
    placements = [("Player", 10, -12), ("crate", 10, -3), ("rammer", 5, -12)]
    objects = [ed.point_object(n, name, *pixels(x, y)) for n, (name, x, y) in enumerate(placements, start=1)]
    tileset = ed.tileset("tileset", "Resources/Visual/Environment/tileset.png", 512, 512, TILE_PIXELS, 8, 64)
    layers = [ed.tile_layer(1, "Tilemap", WIDTH, HEIGHT, solid), ed.object_layer(2, "Archetypes", objects)]
    return ed.tile_map(WIDTH, HEIGHT, TILE_PIXELS, layers, [tileset], [ed.float_property("TileScale", TILE_SCALE)])


def main():
    os.makedirs(ROOT, exist_ok=True)
    ed.write(os.path.join(ROOT, "boat_range.json"), boat_range())


if __name__ == "__main__":
    main()
