"""Board outlines of the campaign: "." a playable cell, " " none, ":" a gap candies fall through."""

ROWS, COLS = 10, 9


def grid(*rows):
    rows = list(rows) + [""] * (ROWS - len(rows))
    return [r.ljust(COLS) for r in rows]


SQUARE7 = grid("", " ....... ", " ....... ", " ....... ", " ....... ", " ....... ", " ....... ", " ....... ")
RECT8 = grid("", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
             ".........")
FULL = grid(*["........."] * 10)
DIAMOND = grid("", "    .    ", "   ...   ", "  .....  ", " ....... ", ".........", " ....... ", "  .....  ",
               "   ...   ", "    .    ")
HOURGLASS = grid("", ".........", " ....... ", "  .....  ", "   ...   ", "   ...   ", "  .....  ", " ....... ",
                 ".........")
RING = grid("", " ....... ", " ....... ", " ..   .. ", " ..   .. ", " ..   .. ", " ....... ", " ....... ")
CROSS = grid("", "   ...   ", "   ...   ", ".........", ".........", ".........", "   ...   ", "   ...   ",
             "   ...   ")
VSHAPE = grid("", "...   ...", "...   ...", "....:....", " ...:... ", " ....... ", "  .....  ", "  .....  ",
              "   ...   ")
ARCH = grid("", " ....... ", ".........", ".........", "...   ...", "...   ...", "...   ...", "...   ...")
PILLARS = grid("", ".........", ".........", "..:..:...", "..:..:...", "..:..:...", ".........",
               ".........", ".........")
HEART = grid("", " ... ... ", ".........", ".........", ".........", " ....... ", "  .....  ", "   ...   ",
             "    .    ")
WIDE6 = grid("", "", ".........", ".........", ".........", ".........", ".........", ".........")
TALL = grid(" ....... ", " ....... ", " ....... ", " ....... ", " ....... ", " ....... ", " ....... ",
            " ....... ", " ....... ", " ....... ")
STAIRS = grid("", "....     ", ".....    ", "......   ", ".......  ", "........ ", ".........",
              ".........", ".........")
TWIN = grid("", "...   ...", "...   ...", "...   ...", ".........", ".........", "...   ...", "...   ...",
            "...   ...")
SMALL = grid("", "", "  .....  ", "  .....  ", "  .....  ", "  .....  ", "  .....  ")


def put(rows, char, cells):
    """rows with char written at each (row, col) of cells."""
    out = [list(r) for r in rows]
    for r, c in cells:
        out[r][c] = char
    return ["".join(r) for r in out]


def row_cells(rows, r, cols=range(COLS)):
    """The playable cells of row r among cols."""
    return [(r, c) for c in cols if rows[r][c] not in " :"]


def where(rows, chars="."):
    return [(r, c) for r in range(ROWS) for c in range(COLS) if rows[r][c] in chars]


def bottom_cells(rows):
    """The lowest playable cell of every column."""
    out = []
    for c in range(COLS):
        for r in range(ROWS - 1, -1, -1):
            if rows[r][c] not in " :":
                out.append((r, c))
                break
    return out
