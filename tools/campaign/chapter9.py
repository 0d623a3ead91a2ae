"""Chapter 9, the treasure vaults: keys, compasses, crowns, letters, crystals, the 2 x 2 treasures,
bears, lamps, buttons and mirrors. Levels 121-135."""

from drawkit import C4, C5, big, level
from levelkit import *  # noqa: F401,F403
from levelkit import Board
from shapes import *  # noqa: F401,F403
from shapes import put

WITH_ORANGE = [GREEN, BLUE, RED, YELLOW, ORANGE]


def draw():
    # 121: a gentle start: a key bag in the keyhole.
    level(24, [(KEY, 5), (GREEN, 30)], C4, [Board(put(KEYHOLE, "K", [(3, 4)]))], levers={"outline": "b"})

    # 122: compasses at the rose's points and beside its heart.
    rows = put(ROSE, "C", [(4, 1), (4, 7), (6, 4), (2, 4), (5, 2), (5, 6)])
    level(26, [(COMPASS, 6), (BLUE, 24)], C4, [Board(rows)], levers={"optional": "C"})

    # 123: crowns above, letters below the battlements.
    rows = put(put(BATTLEMENT, "R", [(3, 2), (3, 6)]), "L", [(6, 2), (6, 6), (7, 4), (4, 4)])
    level(28, [(CROWN, 2), (LETTER, 4), (BLUE, 24)], C4, [Board(rows)], levers={"optional": "RL"})

    # 124: crystals at the prism's foot.
    level(28, [(CRYSTAL, 3), (YELLOW, 30)], C4, [Board(put(PRISM, "Y", [(5, 2), (5, 6), (7, 4)]))],
          levers={"optional": "Y", "outline": "b"})

    # 125: a breather: the bank's vault.
    level(24, [(GOLDBAR, 5), (RED, 30)], C4, [Board(big(BANK, "X", (3, 3)))], levers={"outline": "b"})

    # 126: a bookshelf in the library, lamps in its corners.
    rows = put(big(LIBRARY, "Q", (3, 3)), "N", [(2, 0), (2, 8), (7, 0), (7, 8)])
    level(30, [(BOOK, 5), (LAMP, 4)], C5, [Board(rows)], levers={"optional": "N", "outline": "t"})

    # 127: a big cup down the chute, halfway down already.
    rows = put(big(CHUTE, "G", (5, 3)), "x", [(9, c) for c in range(9)])
    level(28, [(BIGCUP, 1), (ORANGE, 20)], WITH_ORANGE, [Board(rows)])

    # 128: an umbrella under the canopy.
    level(28, [(UMBRELLA, 1), (PURPLE, 30)], C5, [Board(big(CANOPY, "Z", (3, 3)))], levers={"outline": "tb"})

    # 129: rows of buttons across the domino.
    rows = put(DOMINO, "u", [(4, c) for c in range(2, 7)] + [(2, 2), (2, 6), (5, 2), (5, 6)])
    level(26, [(BUTTON, 9)], C4, [Board(rows)], levers={"optional": "u"})

    # 130: a breather: bears asleep in the den.
    level(26, [(BEAR, 3), (GREEN, 30)], C4, [Board(put(DEN, "E", [(5, 2), (5, 6), (7, 4)]))],
          levers={"optional": "E", "outline": "b"})

    # 131: mirrors beside the butterfly's crystals.
    rows = put(put(BUTTERFLY, "M", [(4, 2), (4, 6)]), "Y", [(5, 1), (5, 7)])
    level(28, [(CRYSTAL, 2), (BLUE, 30)], C4, [Board(rows)], levers={"optional": "Y"})

    # 132: a key bag and compasses across the treasury's gaps.
    rows = put(put(TREASURY, "K", [(1, 4)]), "C", [(6, 1), (6, 7)])
    level(30, [(KEY, 4), (COMPASS, 2)], C4, [Board(rows)], levers={"optional": "C"})

    # 133: lamps round the lantern, buttons at its heart.
    rows = put(put(LANTERN, "N", [(3, 1), (3, 7), (6, 1), (6, 7)]), "u", [(5, 3), (5, 4), (5, 5), (4, 2), (4, 6)])
    level(30, [(LAMP, 4), (BUTTON, 5)], C4, [Board(rows)], levers={"optional": "Nu"})

    # 134: a vault and an umbrella in the fort.
    level(34, [(GOLDBAR, 6), (UMBRELLA, 1)], C5, [Board(big(big(FORT, "X", (2, 1)), "Z", (6, 5)))])

    # 135: the vaults' end: crowns and a letter on the shield, then a big cup down to the exits.
    first = Board(put(put(SHIELD, "R", [(2, 2), (2, 6)]), "L", [(4, 4)]), link=1)
    second = Board(put(big(CHUTE_WIDE, "G", (1, 3)), "x", [(9, c) for c in range(9)]))
    level(38, [(CROWN, 2), (LETTER, 1), (BIGCUP, 1)], C4, [first, second], levers={"optional": "R"})
