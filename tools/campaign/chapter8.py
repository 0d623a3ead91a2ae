"""Chapter 8, the deep cellars: jelly, tiles, ice cookies over buried ground, roll tiles, drops and
the ice and ropes of the floors. Levels 106-120."""

from drawkit import C4, C5, level, warps
from levelkit import *  # noqa: F401,F403
from levelkit import Board, candy, cell
from shapes import *  # noqa: F401,F403
from shapes import bottom_cells, put

DROP2_LEGEND = {"%": (cell(), candy(DROP, level=2))}


def buried(rows, corners, cookie):
    """rows with a 2 x 2 piece of ground under cookies at each top-left corner, and its map bits."""
    cells = [(r + dr, c + dc) for r, c in corners for dr in (0, 1) for dc in (0, 1)]
    return put(rows, cookie, cells), {p: cell(exists=0, ground=3) for p in corners}


def draw():
    # 106: a gentle start on a deep cellar floor of jelly.
    rows = put(FURNACE, "j", [(r, c) for r in (4, 5, 6) for c in range(2, 7)])
    level(22, [(JELLY, 15), (GREEN, 30)], C4, [Board(rows)], levers={"optional": "j", "outline": "t"})

    # 107: roll tiles along the shelf's edge roll the board out below.
    rows = put(SHELF_ROWS, "v", [(6, c) for c in range(1, 8)])
    level(22, [(RED, 30), (YELLOW, 30)], C4, [Board(rows)], levers={"outline": "t"})

    # 108: three pieces of ground in the trench, under cookies of one and two hits.
    rows, extra = buried(TRENCH, [(3, 2), (3, 5)], "c")
    more_rows, more = buried(rows, [(6, 3)], "d")
    extra.update(more)
    level(28, [(GROUND, 3), (BLUE, 24)], C4, [Board(more_rows, extra=extra)], levers={"outline": "t"})

    # 109: both kinds of drop down the funnel.
    rows = put(put(put(FUNNEL, "x", bottom_cells(FUNNEL)), "%", [(1, 2), (1, 6)]), "D", [(1, 4)])
    level(28, [(DROP2, 2), (DROP1, 2)], C4, [Board(rows, legend=DROP2_LEGEND)])

    # 110: a breather: tile the plaza from its top row.
    rows = put(PLAZA, "t", [(1, c) for c in range(1, 8)])
    level(24, [(TILE, 36)], C4, [Board(rows)])

    # 111: ice and ropes under the chevron's gap.
    rows = put(put(CHEVRON, "f", [(5, c) for c in range(9)]), "i", [(7, c) for c in range(9)])
    level(26, [(FROZEN, 9), (TIED, 9)], C4, [Board(rows)], levers={"optional": "fi", "outline": "b"})

    # 112: thick jelly on a ledge that rolls out downward.
    rows = put(put(LEDGE, "v", [(5, c) for c in range(2, 7)]), "k", [(1, c) for c in range(1, 8)]
               + [(2, c) for c in range(9)])
    level(26, [(JELLY, 16)], C4, [Board(rows)], levers={"optional": "k"})

    # 113: ground under the vaulted cellar, stones at its walls.
    rows, extra = buried(VAULTED, [(2, 1), (2, 6)], "c")
    rows, more = buried(rows, [(5, 3)], "d")
    extra.update(more)
    rows = put(rows, "S", [(4, 0), (4, 8)])
    level(30, [(GROUND, 3), (BLUE, 30)], C4, [Board(rows, extra=extra)], levers={"optional": "S"})

    # 114: candies come in from the right; padlocks hold a chained row.
    rows = put(put(FOUNDRY, "P", [(5, 0), (5, 8)]), "n", [(5, c) for c in range(1, 8)])
    level(24, [(YELLOW, 36), (GREEN, 36)], C4, [Board(rows, gravity=FROM_RIGHT)])

    # 115: a breather in the tulip.
    level(22, [(RED, 30), (PURPLE, 30)], C5, [Board(TULIP)], levers={"outline": "t"})

    # 116: drops go down the well through warps, past a floor of ice.
    rows = put(put(put(WELL, "x", [(9, c) for c in range(2, 7)]), "f", [(6, c) for c in range(2, 7)]), "D",
               [(1, 4)])
    level(30, [(DROP1, 2), (FROZEN, 5)], C4, [Board(rows, extra=warps([((3, c), (5, c)) for c in range(2, 7)]))],
          levers={"optional": "f"})

    # 117: the thickest jelly at the gem's heart.
    rows = put(put(GEM, "l", [(r, c) for r in (4, 5) for c in (3, 4, 5)]), "k",
               [(3, c) for c in range(2, 7)] + [(6, c) for c in range(2, 7)])
    level(28, [(JELLY, 16)], C4, [Board(rows)], levers={"optional": "k"})

    # 118: tiles from the mound's top, roll tiles at its foot.
    rows = put(put(MOUND, "v", [(6, c) for c in range(9)]), "t", [(1, c) for c in range(2, 7)])
    level(26, [(TILE, 30), (RED, 24)], C4, [Board(rows)])

    # 119: four pieces of ground under thick cookies in the cistern.
    rows, extra = buried(CISTERN, [(2, 2), (2, 5), (6, 2), (6, 5)], "d")
    level(32, [(GROUND, 4)], C4, [Board(rows, extra=extra)])

    # 120: the cellars' end: a jelly crypt, then a floor of ice over thick boxes.
    first = Board(put(CRYPT_TOP, "j", [(r, c) for r in (2, 3) for c in range(1, 8)] + [(4, 4)]), link=1)
    rows = put(CRYPT_BOTTOM, "f", [(4, c) for c in range(9)])
    second = Board(put(rows, "w", [(6, 2), (6, 6), (7, 3), (7, 5)]))
    level(36, [(JELLY, 15), (FROZEN, 9), (WOODEN_BOX, 4)], C4, [first, second], levers={"optional": "j"})
