"""Writes the game's levels, Resources/levels/Level1.lvl, Level2.lvl and Level3.lvl, in the tile-map editor's
JSON map format, from the layouts in level1.py, level2.py and level3.py (see level_kit.py for the
characters). Each layout's bot ways (ROUTE, SHORT_CUT) are checked to stay clear of land and docks.

Run from anywhere:  python3 tools/levels/make_levels.py
"""

import os

import level1
import level2
import level3
import level_kit as kit

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "levels")
LAYOUTS = [level1, level2, level3]


def main():
    for layout in LAYOUTS:
        level = kit.Level(layout.MAP, layout.EXIT, layout.MUSIC, layout.SEED)
        document = level.document()
        for name in ("ROUTE", "SHORT_CUT"):
            level.check_route(getattr(layout, name), f"{layout.OUTPUT} {name}")
        kit.ed.write(os.path.join(LEVELS, layout.OUTPUT), document)


if __name__ == "__main__":
    main()
