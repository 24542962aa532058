"""Prints one of a level layout's bot ways (ROUTE or SHORT_CUT in tools/levels/levelN.py) as the route
recorder reads it: one waypoint a line, "x y" in world units, from the start to the exit.

    python3 tools/bot/export_way.py level1 SHORT_CUT > way.txt
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))

import importlib  # noqa: E402

import level_kit  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: export_way.py LAYOUT WAY   (e.g. level1 SHORT_CUT)")
    layout = importlib.import_module(sys.argv[1])
    way = getattr(layout, sys.argv[2], None)
    if not way:
        sys.exit(f"{sys.argv[1]} has no way named {sys.argv[2]}")
    for row, column in way:
        print(column * level_kit.TILE_SCALE, -row * level_kit.TILE_SCALE)


if __name__ == "__main__":
    main()
