"""Level 3, a fortified harbour: an outer harbour behind a breakwater and an inner harbour behind a quay,
watched by six turrets.

The boat starts in the open sea in the south-west, bow east. The way runs east along the breakwater past
mines and a health kit to the harbour mouth, between the turrets on either side of it, west across the
outer harbour (mines, two enemy boats, a health kit on either side) to the entrance in the middle of the
quay, past the turret behind it and an enemy boat, north round the mole that splits the inner harbour,
past the turrets beyond it, to the exit at the end of a channel in the north-east; it leads to the
credits. Wooden walls close three short cuts: a breach in the breakwater near the start, a gate in the
quay near the mouth, and a gap in the mole.

Characters as in level_kit.py. Tile (row, column) is centred on world (2 column, -2 row).
"""

OUTPUT = "Level3.lvl"
EXIT = "finalExit"  # to the credits
MUSIC = "secondSongMusic"
SEED = 3

MAP = [
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rr........|.............|...........rrrrr.....|.......................|.........rrrrrrrrrr",
    "rr........|.............|.....w.....rrrrr.....|.......................|......w..rrrrrrrrrr",
    "rr........|.............|...........H.........|.......................|.........rrrrrrrrrr",
    "rr........|.............|.....................|.......................|.........rrrrrrrrrr",
    "rr.........p............|......................p........rrr............p........rrrrrrrrrr",
    "rr.......................p..............................rrr.....................rrrrrrrrrr",
    "rr......................................E...............rrr.............................rr",
    "rr................o...........M.........................rrr.....T....................Z..rr",
    "rr......................................................rrr...........M.................rr",
    "rr......................................................rrr.....................rrrrrrrrrr",
    "rr.............p...................p.....................W......................rrrrrrrrrr",
    "rr................................|......................W...................T..rrrrrrrrrr",
    "rr....f.......|............rrrr...|......................W......................rrrrrrrrrr",
    "rr....l.......|..........q.rrrr...|.....................rrr...........X.........rrrrrrrrrr",
    "rr............|............rrrr...|.............T.......rrr.......b.............rrrrrrrrrr",
    "rr............|............rrrr...|.....................rrr.....................rrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.....rrrrrrrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.....rrrrrrrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.....rrrrrrrrrrrrrrrrrrrrrWWWrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.....rrrrrrrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrr",
    "rr..........|.....rrrrr...|.........................|.....rrrrr.....................|...rr",
    "rr..........|p....rrrrr...|.........................|.....rrrrr.....................|...rr",
    "rr......H...|.....rrrrr...|.........................|.................q.........H...|...rr",
    "rr..........|..............p........................|................................p..rr",
    "rr..................c................................p..................................rr",
    "rr................................~.....................................................rr",
    "rr....................................................................E.................rr",
    "rr..........................................o.......M...................................rr",
    "rr............................E.........................................................rr",
    "rr..........................................................X...........................rr",
    "rr......................................................................................rr",
    "rr.....................M..........................................d.............M.......rr",
    "rr.......................................................p..............................rr",
    "rr............M................p........................|...............................rr",
    "rr........R...................|.........b.rrrrr.........|...............M...............rr",
    "rr...................T........|...........rrrrr.........|.........................T.....rr",
    "rr............................|...........rrrrr.........|.......................rr......rr",
    "rr............................|...........rrrrr.........|.......................rr......rr",
    "rrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr......rrrrrrrrrr",
    "rrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr......rrrrrrrrrr",
    "rrrrrrrrrrrrrrrrWWWrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr......rrrrrrrrrr",
    "rrrrrrrrrrrrrrrr...rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr......rrrrrrrrrr",
    "rr............................rrrr....................................T.rrB....B........rr",
    "rr............................rrrr......................................rr..............rr",
    "rr......g...............................................................................rr",
    "rr........................~.............................................................rr",
    "rr......................................................................................rr",
    "rr........................................................M.........................w...rr",
    "rr......................................M...............................................rr",
    "rr...S..................................................................................rr",
    "rr................................................X...........c.........................rr",
    "rr..........................................R...........................................rr",
    "rr............o........................................................rrrrr............rr",
    "rrrrrr...............................................................rrrrrrr............rr",
    "rrrrrr...........................rrrr...............................rrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrr........................rrrrrrr...................H.........rrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrr............x.........rrrrrrrrrrrr........k...............rrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrr...................rrrrrrrrrrrr........................rrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrr...................rrrrrrrrrrrrrr......................rrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrr...................rrrrrrrrrrrrrr......................rrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
]

# A bot's way to the exit as (row, column) tiles, without shooting a wall.
ROUTE = [(51, 5), (47, 12), (47, 66), (47, 76), (38, 76), (30, 70), (27, 62), (27, 44), (24, 40), (16, 40), (10, 46),
         (4, 52), (4, 57), (4, 61), (8, 66), (9, 78), (9, 85)]

# Through the breach and the mole: heading east at (47, 17) the port guns face the breach's walls (row 42,
# columns 16-18), and heading south at (13, 52) the mole's (rows 12-14, column 57); once each line is down,
# the boat turns through it.
SHORT_CUT = [(51, 5), (47, 10), (47, 17), (38, 17), (30, 17), (27, 30), (24, 40), (16, 40), (12, 44), (8, 52),
             (13, 52), (13, 62), (12, 72), (9, 78), (9, 85)]
