"""Chapter 10, the summit: lava, timebombs, iron boxes, fireplaces, padlocks and the specials'
goals, everything met so far together, with two-board finales. Levels 136-150."""

from drawkit import C4, C5, big, level, ring, warps
from levelkit import *  # noqa: F401,F403
from levelkit import Board, candy, cell
from shapes import *  # noqa: F401,F403
from shapes import put


def timebombs(moves):
    return {"T": (cell(), candy(TIMEBOMB, level=moves))}


def draw():
    # 136: a gentle start: make every kind of special on the peak.
    level(24, [(LINE, 3), (BOMB_GOAL, 2), (RAINBOW_GOAL, 1)], C4, [Board(PEAK)], levers={"outline": "tb"})

    # 137: lava at the crater's foot.
    level(26, [(LAVA, 2), (RED, 30)], C4, [Board(put(CRATER, "A", [(8, 0), (8, 8)]))], levers={"outline": "t"})

    # 138: two timebombs on the ridge.
    rows = put(RIDGE, "T", [(3, 2), (3, 6)])
    level(24, [(YELLOW, 30), (BLUE, 30)], C4, [Board(rows, legend=timebombs(14))],
          levers={"optional": "T", "outline": "tb"})

    # 139: iron boxes in the forge, striped candies to open them, fireplaces to put out.
    rows = put(put(put(FORGE, "I", [(3, 2), (3, 6)]), "V", [(3, 4)]), "H", [(5, 4)])
    rows = put(rows, "F", [(6, 1), (6, 7), (8, 4)])
    level(30, [(IRON_BOX, 2), (FIREPLACE, 3)], C4, [Board(rows)], levers={"optional": "F"})

    # 140: a breather: jars and colour boxes in the basin.
    rows = put(put(BASIN, "J", [(5, 1), (5, 7), (7, 4), (4, 4), (8, 0), (8, 8)]), "B", [(6, 2), (6, 6), (3, 1), (3, 7)])
    level(24, [(JAR, 6), (COLOR_BOX, 4)], C4, [Board(rows)], levers={"optional": "JB"})

    # 141: a chained row across the locket, mirrors above it.
    rows = put(put(put(LOCKET, "P", [(4, 0), (4, 8)]), "n", [(4, c) for c in range(1, 8)]), "M", [(2, 3), (2, 5)])
    level(26, [(PURPLE, 30), (ORANGE, 30)], [GREEN, BLUE, RED, PURPLE, ORANGE], [Board(rows)])

    # 142: rainbows and a row of ropes under the spire.
    level(28, [(RAINBOW_GOAL, 2), (TIED, 9)], C4, [Board(put(SPIRE, "i", [(7, c) for c in range(9)]))],
          levers={"optional": "i"})

    # 143: candies come in from the right; the ice is at the far side, stones in the way.
    rows = put(put(COMB, "S", [(3, 3), (6, 5)]), "f", [(r, 0) for r in range(2, 9)])
    level(26, [(FROZEN, 7), (GREEN, 30)], C5, [Board(rows, gravity=FROM_RIGHT)], levers={"optional": "fS"})

    # 144: lava at the volcano's foot, a timebomb at its top, jelly on its slopes.
    rows = put(put(VOLCANO, "T", [(3, 4)]), "A", [(8, 0), (8, 8)])
    rows = put(rows, "j", [(r, c) for r in (5, 6) for c in range(1, 8)])
    level(30, [(LAVA, 2), (JELLY, 14)], C4, [Board(rows, legend=timebombs(16))], levers={"optional": "j"})

    # 145: a breather: specials down the terrace's warps.
    extra = warps([((3, c), (5, c)) for c in range(1, 8)])
    level(24, [(LINE, 3), (BOMB_GOAL, 2), (RED, 30)], C4, [Board(TERRACE, extra=extra)], levers={"outline": "t"})

    # 146: fireplaces and jars in the belfry, then iron boxes down the stairs.
    first = Board(put(put(BELFRY, "F", [(1, 2), (1, 6), (4, 4)]), "J", [(3, 1), (3, 7)]), link=1)
    rows = put(put(put(STAIRS_BACK, "I", [(6, 2), (6, 6)]), "H", [(5, 4)]), "J", [(8, 4)])
    level(36, [(FIREPLACE, 3), (JAR, 3), (IRON_BOX, 2)], C4, [first, Board(rows)], levers={"optional": "FJ"})

    # 147: a belt round the circuit's top, ice and lava at its foot.
    rows = put(put(put(CIRCUIT, "A", [(7, 1), (7, 7), (8, 4)]), "e", [(6, c) for c in range(9)]), "f",
               [(5, c) for c in range(9)])
    level(30, [(LAVA, 3), (FROZEN, 18)], C4, [Board(rows, extra=ring(1, 4, 0, 8))], levers={"optional": "fe"})

    # 148: drops through the gate, past a chained row; buttons above.
    rows = put(put(GATE, "x", [(8, c) for c in range(9)]), "%", [(1, 4)])
    rows = put(put(put(rows, "P", [(6, 0), (6, 8)]), "n", [(6, c) for c in range(1, 8)]), "U", [(2, 3), (2, 4), (2, 5)])
    level(32, [(DROP2, 2), (BUTTON, 3)], C4, [Board(rows, legend={"%": (cell(), candy(DROP, level=2))})],
          levers={"optional": "U"})

    # 149: crowns on the throne, a timebomb at its seat, lava at its feet.
    rows = put(put(put(THRONE, "R", [(4, 2), (4, 6)]), "T", [(6, 4)]), "A", [(9, 1), (9, 7)])
    level(32, [(CROWN, 2), (LAVA, 2), (GREEN, 30)], C4, [Board(rows, legend=timebombs(15))],
          levers={"optional": "R"})

    # 150: the summit: a bookshelf in the court, then lamps on the star.
    first = Board(big(COURT, "Q", (3, 3)), link=1)
    second = Board(put(STAR, "N", [(3, 0), (3, 8), (5, 2), (5, 6)]))
    level(40, [(BOOK, 5), (LAMP, 4), (RED, 30)], C5, [first, second])
