"""The shared kit of the level generators: a level is drawn as a character map (one character a tile),
and this turns it into the editor's map with a solid "Tilemap" layer (coasts, islets, rocks, docks), a
"Decor" layer drawn over it (dock ends on the beach, weed, flotsam) and an "Archetypes" layer.

Tile numbers follow the tileset table in tools/art/README.md. Every tile is TILE_SCALE world units wide;
tile (row, column) is centred on world (column * TILE_SCALE, -row * TILE_SCALE), and so is a character's
archetype.

Characters:

    .  open water
    s r      sand, rock: land masses. A land cell needs land on at least one side along each axis (so no
             strips one tile thin) and may touch at most one diagonal of open water when its four sides are
             land; sand and rock do not touch. Outside the map counts as land, so the border is shore.
    i o      sand islet, rock islet (one tile)
    x X c    small rock, large rock, rock cluster standing in open water (one tile, solid)
    = |      dock running east-west, north-south (solid). Its end on a beach gets a dock end piece drawn
             over the sand (the beach cell must face the dock with a straight edge); a free end gets the
             end piece itself.
    w k      green weed, brown kelp          l f   lily pads, with a flower
    d b q g  debris, barrel, crate, log      ~     foam patch
    R        submerged reef                  p     mooring post
             (decorations on open water: drawn, not solid)
    S T M E  the player's boat (its start, bow east), turret, mine, enemy boat
    W H B C  wooden wall, health kit, buoy, crate
    F Z      flag, the level's exit (its archetype is the level's own)
             (archetypes, each on open water at its tile's centre)

The level's music object comes first in the "Archetypes" layer and the "Player" second, before everything
that looks for it once when it is made (a turret does). A turret brings the base it stands on itself.
"""

import math
import random

import editor_format as ed

TILE_PIXELS = 64
TILE_SCALE = 2
TILESET = ("tileset", "../Visual/Environment/tileset.png", 512, 512, TILE_PIXELS, 8, 64)

COAST = {
    "s": {"NW": 1, "N": 2, "NE": 3, "W": 9, "": 10, "E": 11, "SW": 17, "S": 18, "SE": 19,
          "bay SE": 4, "bay SW": 5, "bay NE": 12, "bay NW": 13},
    "r": {"NW": 6, "N": 7, "NE": 8, "W": 14, "": 15, "E": 16, "SW": 22, "S": 23, "SE": 24,
          "bay SE": 20, "bay SW": 21, "bay NE": 28, "bay NW": 29},
}
INLAND = {"s": [10] * 20 + [25, 26, 61, 60], "r": [15] * 8 + [27, 62]}  # plain land, now and then a variant
SINGLE = {"i": 30, "o": 31, "x": 45, "X": 46, "c": 48}
DECOR = {"w": 49, "k": 50, "l": 51, "f": 52, "d": 53, "b": 54, "q": 55, "g": 56, "~": 59, "R": 47, "p": 43}

DOCK_RUN = {"=": (37, 57), "|": (38, 58)}      # plain run, run with posts
DOCK_ENDS = {"=": (39, 40), "|": (41, 42)}     # west / north end, east / south end
DOCK_STEPS = {"=": (0, 1), "|": (1, 0)}        # (row, column) step along the dock

# The archetype each character places; "Z" places the level's exit.
ARCHETYPES = {"S": "Player", "T": "turret", "M": "mine", "E": "enemyBoat", "W": "woodWall", "H": "healthKit",
              "B": "buoy", "C": "crate", "F": "flag"}
WATER = "." + "".join(DECOR)


class LevelError(Exception):
    pass


class Level:
    """A character map with the archetype names of its characters; `exit_archetype` is placed for "Z"."""

    def __init__(self, rows, exit_archetype, music, seed):
        self.rows = [row.rstrip("\n") for row in rows]
        self.width, self.height = len(self.rows[0]), len(self.rows)
        if any(len(row) != self.width for row in self.rows):
            raise LevelError("the map's rows differ in length")
        self.archetypes = dict(ARCHETYPES, Z=exit_archetype)
        self.music = music
        self.rng = random.Random(seed)
        self.solid = [0] * (self.width * self.height)
        self.decor = [0] * (self.width * self.height)

    def at(self, row, column):
        if 0 <= row < self.height and 0 <= column < self.width:
            return self.rows[row][column]
        return None

    def is_water(self, row, column):
        cell = self.at(row, column)
        return cell is not None and (cell in WATER or cell in self.archetypes)

    def land_of(self, material, row, column):
        """Whether the cell counts as land of this material for its neighbour's coast."""
        cell = self.at(row, column)
        return cell is None or cell == material

    # ------------------------------------------------------------------ coasts

    def coast_sides(self, material, row, column):
        water = lambda dr, dc: not self.land_of(material, row + dr, column + dc)
        if water(-1, 0) and water(1, 0) or water(0, -1) and water(0, 1):
            raise LevelError(f"land at row {row}, column {column} is one tile thin")
        sides = ("N" if water(-1, 0) else "S" if water(1, 0) else "") + ("W" if water(0, -1) else "E" if water(0, 1) else "")
        # A diagonal of water between two land sides is a bay in that corner of the tile.
        bays = [name for name, (dr, dc) in (("bay NW", (-1, -1)), ("bay NE", (-1, 1)), ("bay SW", (1, -1)),
                                            ("bay SE", (1, 1)))
                if water(dr, dc) and not water(dr, 0) and not water(0, dc)]
        if sides and bays or len(bays) > 1:
            raise LevelError(f"land at row {row}, column {column} needs a coast shape the tileset lacks "
                             f"({' and '.join(([sides] if sides else []) + bays)})")
        return sides or (bays[0] if bays else "")

    def check_materials(self, row, column):
        cell = self.rows[row][column]
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                other = self.at(row + dr, column + dc)
                if other in COAST and other != cell:
                    raise LevelError(f"sand and rock touch at row {row}, column {column}")

    # ------------------------------------------------------------------- docks

    def dock_tiles(self, row, column, cell):
        """The solid tile of a dock cell; a beach end also gets its end piece on the decor layer."""
        dr, dc = DOCK_STEPS[cell]
        start, end = DOCK_ENDS[cell]
        ends = []
        for sign, piece, facing in ((-1, start, "E" if cell == "=" else "S"), (1, end, "W" if cell == "=" else "N")):
            neighbour = (row + sign * dr, column + sign * dc)
            other = self.at(*neighbour)
            if other == cell:
                continue
            if other in COAST:
                if self.coast_sides(other, *neighbour) != facing:
                    raise LevelError(f"the dock at row {row}, column {column} meets a coast that is not a straight "
                                     f"edge facing it")
                self.decor[neighbour[0] * self.width + neighbour[1]] = piece
            elif self.is_water(*neighbour):
                ends.append(piece)
            else:
                raise LevelError(f"the dock at row {row}, column {column} runs into {other!r}")
        if len(ends) == 2:
            raise LevelError(f"the dock at row {row}, column {column} is a single tile")
        if ends:
            return ends[0]
        across = (row, column)[1 if cell == "=" else 0]
        return DOCK_RUN[cell][across % 2]

    # ------------------------------------------------------------------ layers

    def build_tiles(self):
        faults = []
        for row in range(self.height):
            for column in range(self.width):
                try:
                    self.build_tile(row, column)
                except LevelError as fault:
                    faults.append(str(fault))
        if faults:
            raise LevelError("\n".join(faults))

    def build_tile(self, row, column):
        cell = self.rows[row][column]
        index = row * self.width + column
        if cell in COAST:
            self.check_materials(row, column)
            sides = self.coast_sides(cell, row, column)
            self.solid[index] = COAST[cell][sides] if sides else self.rng.choice(INLAND[cell])
        elif cell in SINGLE:
            self.solid[index] = SINGLE[cell]
        elif cell in DOCK_RUN:
            self.solid[index] = self.dock_tiles(row, column, cell)
        elif cell in DECOR:
            self.decor[index] = DECOR[cell]
        elif not self.is_water(row, column):
            raise LevelError(f"unknown character {cell!r} at row {row}, column {column}")

    def placements(self):
        """(archetype, row, column) in the order they are made: music, the player, then the map's reading order."""
        found = [(self.archetypes[cell], row, column) for row, line in enumerate(self.rows)
                 for column, cell in enumerate(line) if cell in self.archetypes]
        players = [entry for entry in found if entry[0] == "Player"]
        if len(players) != 1:
            raise LevelError(f"the map has {len(players)} starts, not one")
        if not any(cell == "Z" for line in self.rows for cell in line):
            raise LevelError("the map has no exit")
        ordered = [(self.music, 0, 0)] + players
        ordered += [entry for entry in found if entry[0] != "Player"]
        return ordered

    def check_route(self, route, name, clearance=1.0):
        """Raises unless every leg of the (row, column) way keeps `clearance` units from solid tiles."""
        for (r0, c0), (r1, c1) in zip(route, route[1:]):
            steps = max(1, int(math.hypot(r1 - r0, c1 - c0) * TILE_SCALE * 4))
            for step in range(steps + 1):
                row = r0 + (r1 - r0) * step / steps
                column = c0 + (c1 - c0) * step / steps
                for r in range(math.floor(row) - 2, math.ceil(row) + 3):
                    for c in range(math.floor(column) - 2, math.ceil(column) + 3):
                        outside = not (0 <= r < self.height and 0 <= c < self.width)
                        if not outside and not self.solid[r * self.width + c]:
                            continue
                        # Tiles are TILE_SCALE wide, so a point's distance to one is counted in half tiles.
                        gap = math.hypot(max(abs(row - r) - 0.5, 0), max(abs(column - c) - 0.5, 0)) * TILE_SCALE
                        if gap < clearance:
                            raise LevelError(f"{name}: the leg ({r0}, {c0}) -> ({r1}, {c1}) passes "
                                             f"{gap:.1f} units from the tile at row {r}, column {c}")

    def document(self):
        self.build_tiles()
        objects = [ed.point_object(n, name, column * TILE_PIXELS, row * TILE_PIXELS, key="class")
                   for n, (name, row, column) in enumerate(self.placements(), start=1)]
        layers = [
            ed.tile_layer(1, "Tilemap", self.width, self.height, self.solid, "base64", "zlib"),
            ed.tile_layer(2, "Decor", self.width, self.height, self.decor, "base64", "zlib"),
            ed.object_layer(3, "Archetypes", objects),
        ]
        return ed.tile_map(self.width, self.height, TILE_PIXELS, layers, [ed.tileset(*TILESET)],
                           [ed.float_property("TileScale", TILE_SCALE)])
