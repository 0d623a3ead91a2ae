"""Chapter 7, the machine hall: belts, warps, gaps and candies fed from every side, used together
with the obstacles met so far. Levels 91-105."""

from drawkit import C4, C5, count, level, ring, warps
from levelkit import *  # noqa: F401,F403
from levelkit import Board
from shapes import *  # noqa: F401,F403
from shapes import put, where

WITH_ORANGE = [GREEN, BLUE, RED, YELLOW, ORANGE]


def draw():
    # 91: a gentle start: every column drops through a warp into the lower hall.
    level(22, [(GREEN, 50), (RED, 50)], C4,
          [Board(WAREHOUSE, extra=warps([((4, c), (6, c)) for c in range(9)]))], levers={"outline": "tb"})

    # 92: jelly inside a belt that turns with every move.
    rows = put(FOUNDRY, "k", [(r, c) for r in (3, 4) for c in range(2, 7)])
    rows = put(rows, "k", [(r, c) for r in (7, 8) for c in range(9)])
    level(24, [(JELLY, count(rows, "k")), (BLUE, 30)], C4, [Board(rows, extra=ring(2, 5, 1, 7))],
          levers={"optional": "k", "outline": "b"})

    # 93: two belts turning against each other, wooden boxes between them.
    extra = dict(ring(3, 5, 0, 3, clockwise=False))
    extra.update(ring(4, 6, 5, 8))
    rows = put(put(GEARS, "w", [(3, 6), (3, 7), (6, 1), (6, 2), (6, 3)]), "W", [(1, 3), (1, 5)])
    level(24, [(WOODEN_BOX, 7), (ORANGE, 40)], WITH_ORANGE, [Board(rows, extra=extra)], levers={"optional": "wW"})

    # 94: candies come in from the left; the ice sits at the arrow's tip.
    rows = put(ARROW, "f", [(4, 6), (5, 6), (6, 6), (3, 5), (7, 5), (5, 7), (5, 8)])
    level(24, [(FROZEN, 7), (PURPLE, 18)], C5, [Board(rows, gravity=FROM_LEFT)], levers={"optional": "f"})

    # 95: a breather: one gap splits the top in two.
    level(22, [(YELLOW, 50), (BLUE, 50)], C4, [Board(SPLIT)], levers={"outline": "b"})

    # 96: candies rise; the ropes are at the top, where they arrive last.
    rows = put(FURNACE, "h", [(2, c) for c in range(1, 8)] + [(3, 0), (3, 8)])
    level(24, [(TIED, 9), (GREEN, 50)], C4, [Board(rows, gravity=FROM_BELOW)],
          levers={"optional": "h", "outline": "t"})

    # 97: candies come in from the right; jelly waits at the far side.
    rows = put(ARROW_BACK, "k", [(r, c) for r in (3, 4, 5) for c in (1, 2, 3)])
    level(22, [(JELLY, 9), (RED, 30)], C4, [Board(rows, gravity=FROM_RIGHT)], levers={"optional": "k"})

    # 98: a belt round the crossing carries candies past the jars and colour boxes.
    rows = put(CROSSWAY, "B", [(1, 3), (1, 5), (8, 3), (8, 5), (2, 4), (7, 4), (9, 2), (9, 6)])
    rows = put(rows, "J", [(4, 2), (4, 6), (5, 3), (5, 5)])
    level(26, [(COLOR_BOX, 8), (JAR, 4), (RED, 30)], C4, [Board(rows, extra=ring(3, 6, 0, 8))],
          levers={"optional": "BJ"})

    # 99: drops go down three floors, through warps and then across a row of gaps.
    rows = put(THREE_TIERS, "x", [(9, c) for c in range(1, 8)])
    extra = warps([((2, c), (4, c)) for c in range(1, 8)])
    level(30, [(DROP1, 2)], C4, [Board(rows, extra=extra)])

    # 100: a breather: a wide belt along the floor of the depot, thick boxes under its roof.
    rows = put(DEPOT, "w", [(2, c) for c in range(1, 8)])
    level(24, [(WOODEN_BOX, 7), (RED, 30), (GREEN, 30)], C4, [Board(rows, extra=ring(6, 9, 0, 8, clockwise=False))],
          levers={"optional": "w", "outline": "t"})

    # 101: gaps in a sieve; tiles spread from the top row.
    rows = put(SIEVE, "t", where(SIEVE)[:9])
    level(26, [(TILE, 30), (PURPLE, 15)], C5, [Board(rows)], levers={"outline": "b"})

    # 102: iron boxes on the horseshoe's arms, a belt at its foot, striped candies to open them.
    rows = put(put(HORSESHOE, "I", [(1, 1), (1, 7)]), "V", [(3, 1), (3, 7)])
    level(28, [(IRON_BOX, 2), (YELLOW, 30)], C4, [Board(rows, extra=ring(5, 8, 0, 8))], levers={"optional": "I"})

    # 103: from the left across gaps; the ice is at the far end.
    rows = put(SLUICE, "f", [(2, 7), (2, 8), (8, 7), (8, 8), (5, 6), (5, 7), (5, 8), (3, 8)])
    level(26, [(FROZEN, 8), (GREEN, 20)], C5, [Board(rows, gravity=FROM_LEFT)], levers={"optional": "f"})

    # 104: warps into a hall with a belt; a padlock holds the chained floor.
    rows = put(put(LIFT, "P", [(7, 4)]), "n", [(8, c) for c in range(1, 8)])
    extra = warps([((3, c), (5, c)) for c in range(1, 8)])
    extra.update(ring(6, 9, 0, 8, clockwise=False))
    level(26, [(ORANGE, 36), (RED, 36)], WITH_ORANGE, [Board(rows, extra=extra)], levers={"outline": "t"})

    # 105: the hall's end: rising candies round wooden boxes, then a belt round the jars.
    first = Board(put(ENGINE, "w", [(2, 2), (2, 6), (4, 1), (4, 7), (6, 3), (6, 5)]), gravity=FROM_BELOW, link=1)
    second = Board(put(TURBINE, "J", [(1, 2), (1, 6), (7, 2), (7, 6)]), extra=ring(3, 5, 1, 7))
    level(36, [(WOODEN_BOX, 6), (JAR, 4), (BLUE, 30)], C4, [first, second], levers={"optional": "w"})
