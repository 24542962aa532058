"""Writes the small levels that the scenario tests play through the real frame loop, under
tests/fixtures/levels/scenario/, in the tile-map editor's own format.

Run from anywhere:  python3 tools/levels/make_scenarios.py

"boat_range.json": open water 40 x 24 units with the player's boat at (10, -12) facing +x; the guns fire to
the sides, so a crate lies 9 units to port at (10, -3) and a rock tile 8 units to starboard at (10, -20); a
"rammer" (an "Enemy" body from tests/fixtures/archetypes/scenario/) waits 5 units astern at (5, -12). The tileset is the game's own,
named as the tests see it from the build folder.

"exit_run.json": the same open water with the boat at (10, -12) facing +x and a "scenarioExit" gate
(tests/fixtures/archetypes/scenario/) across its bow at (14, -12), which leads to "exit_next.json": a small
bay with one crate at (6, -4) and nothing else, so the tests can tell that it has opened.

"turret_range.json": the same open water with the boat at (10, -12) and a game "turret" 8 units to port at
(10, -4), inside its reach of 14, so it opens fire as soon as the level runs. The boat is placed first: a
turret looks for the player only once, when it is made.

"shore_corner.json": a bay in the same 40 x 24 units: land across the top two rows (down to y = -3) and
down the right-hand side from column 12 (from x = 23), so they meet in an inside corner at (23, -3) like the
shore's corners in the game's levels; the boat waits at (14, -12) facing +x, 45 degrees' turn from heading
straight into that corner.

"enemy_boat_range.json": the same open water with the boat at (10, -12) and a "scoutBoat" 9 units to port at
(10, -3), close enough to notice the boat at once and come for it: the game's enemy boat with 2 hit points
(tests/fixtures/archetypes/scenario/), since every hit knocks an enemy a long way back and a full-strength
one takes many seconds of play to sink.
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


def water_level(width, height, placements, solid=None):
    """A level of water, open where `solid` is 0 (all of it by default), with archetypes at world points."""
    solid = solid or [0] * (width * height)
    objects = [ed.point_object(n, name, *pixels(x, y)) for n, (name, x, y) in enumerate(placements, start=1)]
    tileset = ed.tileset("tileset", "Resources/Visual/Environment/tileset.png", 512, 512, TILE_PIXELS, 8, 64)
    layers = [ed.tile_layer(1, "Tilemap", width, height, solid), ed.object_layer(2, "Archetypes", objects)]
    return ed.tile_map(width, height, TILE_PIXELS, layers, [tileset], [ed.float_property("TileScale", TILE_SCALE)])


def boat_range():
    solid = [0] * (WIDTH * HEIGHT)
    solid[10 * WIDTH + 5] = ROCK  # row 10, column 5: the tile centred on (10, -20)
    return water_level(WIDTH, HEIGHT, [("Player", 10, -12), ("crate", 10, -3), ("rammer", 5, -12)], solid)


def shore_corner():
    solid = [ROCK if row < 2 or column >= 12 else 0 for row in range(HEIGHT) for column in range(WIDTH)]
    return water_level(WIDTH, HEIGHT, [("Player", 14, -12)], solid)


def turret_range():
    return water_level(WIDTH, HEIGHT, [("Player", 10, -12), ("turret", 10, -4)])


def enemy_boat_range():
    return water_level(WIDTH, HEIGHT, [("Player", 10, -12), ("scoutBoat", 10, -3)])


def exit_run():
    return water_level(WIDTH, HEIGHT, [("Player", 10, -12), ("scenarioExit", 14, -12)])


def exit_next():
    return water_level(6, 4, [("crate", 6, -4)])


def main():
    os.makedirs(ROOT, exist_ok=True)
    ed.write(os.path.join(ROOT, "boat_range.json"), boat_range())
    ed.write(os.path.join(ROOT, "shore_corner.json"), shore_corner())
    ed.write(os.path.join(ROOT, "turret_range.json"), turret_range())
    ed.write(os.path.join(ROOT, "enemy_boat_range.json"), enemy_boat_range())
    ed.write(os.path.join(ROOT, "exit_run.json"), exit_run())
    ed.write(os.path.join(ROOT, "exit_next.json"), exit_next())


if __name__ == "__main__":
    main()
