"""Level 2, narrow channels with docks: sand islands split by channels four tiles wide that open into pools
with piers, mooring posts and flotsam.

The boat starts in a pool in the north-west, bow east. The way winds east along the first channel past a
mine, through a pool under a turret, south down a channel to a wide pool with a second turret, an enemy
boat and a health kit, east and north up a long channel with mines to a third pool and its turret, east to
a pool with a health kit, down the long eastern channel past two mines to the south-east pool with the
last turret and a second enemy boat, and west along the southern channel to the exit at its far end. Two
cuts are closed by wooden walls: one from the first pool straight east to the third (it saves the whole
southern loop), and one from the southbound channel east to the northbound one.

Characters as in level_kit.py. Tile (row, column) is centred on world (2 column, -2 row).
"""

OUTPUT = "Level2.lvl"
EXIT = "level3Exit"  # to Level3
MUSIC = "secondSongMusic"
SEED = 2

MAP = [
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
    "ss.....|....ssssssssssssssssss........|...ssssssssss........|..........sssssssssss............ss",
    "ss.....|..w.ssssssssssssssssss......q.|...ssssssssss....l...|.....o....sssssssssss..b.........ss",
    "ss.....|..........|...................|...ssssssssss....f...|.................................ss",
    "ss......p.................................ssssssssss........|...............~.................ss",
    "ss.........................................W.................p................................ss",
    "ss..S..................M...................W..............................................====ss",
    "ss.........................................W....................q......sssssssssss.......p....ss",
    "ss..........ssssssssssssss..ss............ssssssssss.................T.sssssssssss............ss",
    "ss.......b..ssssssssssssss..ss............ssssssssss...................sssssssssss..H.........ss",
    "ss..........ssssssssssssssssss====........ssssssssssssssss...........sssssssssssss............ss",
    "ssss......ssss......ssssssssss....p.....T.ssssssssssssssss...........sssssssssssssssss....ssssss",
    "ssss......ssss......ssssssssss.d..........ssssssssssssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssss............ssssssssssssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssss........ssssssssssssssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssss........ssssssssssssssssss......ssssssssssssssssssssss....ssssss",
    "sssssss......sssssssssssssssssssss....ssssssssssssssssssss......ssssssssssssssssssssss....ssssss",
    "sssssss..w...sssssssssssssssssssss....ssssssssssssssssssss.M....ssssssssssssssssssssss....ssssss",
    "sssssss......sssssssssssssssssssss....ssssssssssssssssssss....ssssssssssssssssssssss....w.ssssss",
    "sssssss......sssssssssssssssssss......ssssssssssssssssssss....ssssssssssssssssssssss......ssssss",
    "ssssssssssssssssssssssssssssssss.......W......................ssssssssssssssssssssss......ssssss",
    "ssssssssssssssssssssssssssssssss.......W......................ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssss.......W......................ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssssss....ssssss........ssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssssss....ssssss........ssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssss.....sssssssssssssssssM...ssssss........ssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssss..k..sssssssssssssssss....ssssssssssssssssssss....ssssssssssssssssssssssssM...ssssss",
    "ssssssssssss.....sssssssssssssssss....ssssssssssssssssssss....ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssss..........ssssssssssssssssssss..w.ssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssss..........ssssssssssssssssssss....sssssss........sssssssss....ssssss",
    "ssssssssssssssssssssssssss....................ssssssssssss....sssssss........sssssssss......ssss",
    "ssssssssssssssssssssssssss.T..................ssssssssssss....sssssss...l....sssssssss......ssss",
    "ssssssssssssssssssssssssss................====ssssssssssss....sssssss....f...sssssssss......ssss",
    "ssssssss....ssssssssssssss...............p....sssssssss.........sssss........sssssssss....ssssss",
    "ssssssss.l..ssssssssssssss..g.................sssssssss.........ssssssssssssssssssssss...Mssssss",
    "ssssssss....ssssssssssssss......................................ssssssssssssssssssssss....ssssss",
    "ssssssss....ssssssssssssss..........E...........................ssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssss.....p...................M............ssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssss....|.................................ssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssss....|...o...k.......ssssss............ssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssss....|.............H.ssssss............ssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssss....|...............ssssssssssssssssssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss....ssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss....................ss",
    "ssssssssssssssssssssssss.........|......ssssssssssssssssssssssssssssssssss..................T.ss",
    "ssssssssssssssssssssssss..w......|......ssssssssssssssss......ssssssssssss....................ss",
    "ssssssssssssssssssssssss.........|......ssssssssssssssss......ssssssssssss....R...............ss",
    "ssssssssssssssssssssssss.........|......ssssssssss....ssssssssssssssssssss....................ss",
    "ssssssssssssssssssssssss..........p.H...ssssssssss....ssssssssssssssssssss............E...c...ss",
    "ssssssssssssssssssssssss......................................................................ss",
    "ss..............B...........................................M.................................ss",
    "ss........Z.....................................d.............................................ss",
    "ss..............B.............................................................................ss",
    "ssssssssssssssssssssssss................ssssssssssssssssssssssss.....sssss..........q.........ss",
    "ssssssssssssssssssssssss====............ssssssssssssssssssssssss.....sssss.......p.....p......ss",
    "ssssssssssssssssssssssss....p...........ssssssssssssssssssssssssssssssssss......|.......|.....ss",
    "ssssssssssssssssssssssss..........lf..X.ssssssss.....sssssssssssssssssssss......|...X...|.....ss",
    "ssssssssssssssssssssssss................ssssssss.....sssssssssssssssssssss......|.......|.....ss",
    "ssssssssssssssssssssssss................ssssssssssssssssssssssssssssssssss......|.......|.....ss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
    "ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss",
]

# A bot's way to the exit as (row, column) tiles, without shooting a wall.
ROUTE = [(8, 4), (7, 12), (7, 30), (10, 36), (17, 36), (31, 36), (36, 38), (38, 46), (38, 56), (37, 60), (12, 60),
         (8, 64), (6, 72), (6, 82), (10, 87), (44, 87), (48, 84), (53, 76), (53, 40), (53, 30), (53, 10)]

# Through the first cut: heading south at (8, 35) the port guns face its walls (rows 7-9, column 43); once
# they are down, the boat turns east through.
SHORT_CUT = [(8, 4), (7, 12), (7, 30), (4, 34), (8, 35), (8, 38), (8, 52), (8, 62), (6, 72), (6, 82), (10, 87),
             (44, 87), (48, 84), (53, 76), (53, 40), (53, 30), (53, 10)]
