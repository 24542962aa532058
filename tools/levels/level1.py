"""Level 1, open water with islands: a lagoon inside rock cliffs, cut in three by two chains of islands.

The boat starts in the south-west, bow east. The open way runs north round chain A (a long sand island over
a rock headland), past a turret at its north end and two mines, down the middle basin past a third mine
and a health kit, round the south end of chain B (a rock ridge from the north cliffs) under its turret,
and north through the east basin, where an enemy boat waits, to the exit at the end of a channel into the
eastern cliffs. Each chain has a gap closed by three wooden walls: shot open, the two short cuts save
about a third of the way.

Characters as in level_kit.py. Tile (row, column) is centred on world (2 column, -2 row).
"""

OUTPUT = "Level1.lvl"
EXIT = "levelExit"  # to Level2
MUSIC = "music"  # the first song: opening Level1 clears the alternate song flag
SEED = 1

MAP = [
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrr.........................rrrrrrrrrrrrrrr..............rrrrrrrr.................rrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrr.........................rrrrrrrrrrrrrrr..............rrrrrrrr.................rrrrrrrrrrrrrrrr",
    "rrrrrrrrrr............o.....................rrrrrrr...................rrrrrr....................rrrrrrrrrrrrrr",
    "rrrrrrrrrr............................B.....rrrrrrr...................rrrrrr....................rrrrrrrrrrrrrr",
    "rrrrrrr...............................................................rrrrrrr.....................rrrrrrrrrrrr",
    "rrrrrrr.............................M.................................rrrrrrr.....................rrrrrrrrrrrr",
    "rrrrr.........................................i........................rrrrrr...............................rr",
    "rrrrr.................................R................................rrrrrr...........................Z...rr",
    "rr.........................M.........................rrr...............rrrrr................................rr",
    "rr.......ssss...w..............B....................rrrr...............rrrrr................M.....rrrrrrrrrrrr",
    "rr......sssssss.....................................rrrr......X.......rrrrrr....o.................rrrrrrrrrrrr",
    "rr......sssssss.......................................................rrrrrr....................rrrrrrrrrrrrrr",
    "rr.......sssss.....................T...................................rrrrr..............~.....rrrrrrrrrrrrrr",
    "rr.......sss..............................~.............................W.....................rrrrrrrrrrrrrrrr",
    "rr...............................ssss...................................W............rrrr.....rrrrrrrrrrrrrrrr",
    "rr.......lf.....................ssssss..................................W............rrrr..........rrrrrrrrrrr",
    "rr.............................sssssss.................................rrrrr..........rr...........rrrrrrrrrrr",
    "rr....................X........sssssss......M.........................rrrrrrr.........................rrrrrrrr",
    "rr............................ssssssss..........................g.....rrrrrrrr........................rrrrrrrr",
    "rr............................ssssssss..................w............rrrrrrrrr..........................rrrrrr",
    "rr.........~..................ssssssss.............ssss..............rrrrrrr........i...................rrrrrr",
    "rr............................sssssssss..........sssssss............rrrrrrrr................................rr",
    "rr............rrr.............sssssssss.........ssssssssss..........rrrrrrrr................E............rrrrr",
    "rr...........rrrr..............sssssss.........ssssssssssss.........rrrrrrr.....................R........rrrrr",
    "rr...........rrrr..............ssssssss.......sssssssssssss.........rrrrrrr...........................rrrrrrrr",
    "rr............rr...............sssssssss......ssssssssssss...........rrrrrrr.....w...ssss.............rrrrrrrr",
    "rr..............................ssssssss.......sssssssssss...........rrrrrrr........ssssss..........rrrrrrrrrr",
    "rr..............................ssssssss....l..ssssssssss.............rrrrrr.......sssssss........w.rrrrrrrrrr",
    "rr......................c.......sssssss.........sssssss...............rrrrrrr......sssssss..........rrrrrrrrrr",
    "rr..............................ssssss..........ssss..................rrrrrrr.......ssss............rrrrrrrrrr",
    "rr.......k......................ssssss..........ssss...................rrrrrr........sss..............rrrrrrrr",
    "rr.....sss......................sssssss................................rrrrr.........ss...............rrrrrrrr",
    "rr...sssss......................sssssss......f.........................rrrrr.............................rrrrr",
    "rr...sssss......................ssssss....................k...........rrrrrr..............lf.............rrrrr",
    "rr...sss........................ssssss.....H..........................rrrrrr...............................rrr",
    "rr.............................sssssss..................X..............rrrr................................rrr",
    "rr.........w...................sssssss..............o.............M....rrrr...q.............................rr",
    "rr................................W.....................................rr..................................rr",
    "rr........................g.......W.........................ss..........rr..........X...........rrr.........rr",
    "rr................................W.........................ss..................................rrr.........rr",
    "rr..............................rrrrrr....rrr...............................................................rr",
    "rr.............................rrrrrrr....rrr...........................T...................................rr",
    "rr.....S.....i.................rrrrrrr.....rr...............................................b...............rr",
    "rr..............................rrrrrr................................................H.....................rr",
    "rr..................d...........rrrrrrr.....................................................................rr",
    "rrrr...........................rrrrrrrr.............R......................................rrrrrrr......rr..rr",
    "rrrr...........................rrrrrrrr.k..................................................rrrrrrr......rr..rr",
    "rrrrrr.........................rrrrrrrr............rrrrrrr..........c..................rrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrr.........................rrrrrrrr..........rrrrrrrrrrrr...........B.....B.....rrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrr......................rrrrrrrr.......rrrrrrrrrrrrrrrrrr....................rrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrr......................rrrrrrrr.......rrrrrrrrrrrrrrrrrr....................rrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrr......................rrrrrrrr.......rrrrrrrrrrrrrrrrrr....................rrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
]

# A bot's way to the exit as (row, column) tiles, without shooting a wall.
ROUTE = [(44, 7), (41, 11), (22, 10), (16, 17), (8, 20), (8, 26), (9, 33), (9, 44), (15, 51), (22, 63), (44, 63),
         (47, 70), (46, 80), (36, 92), (14, 92), (9, 97), (9, 104)]

# Through both gaps: heading north at (40, 26) the starboard guns face chain A's walls (rows 39-41, column
# 34), and at (16, 64) chain B's (rows 15-17, column 72); once they are down, the boat turns east through.
SHORT_CUT = [(44, 7), (41, 12), (43, 20), (44, 24), (40, 26), (40, 30), (40, 40), (24, 42), (18, 48), (21, 62), (16, 64), (16, 74),
             (14, 84), (9, 94), (9, 104)]
