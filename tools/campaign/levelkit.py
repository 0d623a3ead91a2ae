"""Building blocks of the campaign: board words, drawn boards and the level file writer.

A board is drawn as 10 strings of 9 characters, one per cell. Each character names a cell in a
legend: the map word (the cell) and the layout word (what starts on it). LEGEND below holds the
characters every level may use; a level adds its own with `legend=`.
"""

import json
import random

ROWS, COLS = 10, 9

# Goal ids of the level format.
GREEN, BLUE, RED, YELLOW, PURPLE, ORANGE = 1, 2, 3, 4, 5, 6
LINE, BOMB_GOAL, RAINBOW_GOAL, JAR, DROP1, DROP2, WOODEN_BOX, COLOR_BOX = 7, 8, 9, 10, 11, 12, 13, 14
FIREPLACE, KEY, COMPASS, CROWN, LETTER, CRYSTAL, IRON_BOX, LAVA = 15, 16, 17, 18, 19, 20, 21, 22
BEAR, LAMP, BUTTON, GOLDBAR, BIGCUP, BOOK, UMBRELLA = 23, 24, 25, 26, 27, 28, 29
GROUND, TILE, JELLY, TIED, FROZEN = 30, 31, 32, 33, 34

# Candy codes of the layout.
PLAIN, HSTRIPE, VSTRIPE, BOMB, JARC, COLORBOX, PADLOCK, TIMEBOMB, RAINBOW = 0, 2, 3, 4, 5, 6, 7, 8, 9
STONE, DROP, WOODBOX, FIRE, KEYBAG, COMPASSC, CROWNC, LETTERC, CRYSTALC = 10, 11, 12, 13, 14, 15, 16, 17, 18
IRONBOX, LAVAC, MIRROR, BEARC, LAMPC, BUTTONC, VAULT, BIGCUPC, SHELF, UMBRELLAC = (
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28)
NO_CANDY = 255

# Gravity: where a cell is fed from.
FROM_ABOVE, FROM_LEFT, FROM_BELOW, FROM_RIGHT = 1, 2, 4, 8

COLOR_LETTERS = {"g": 1, "b": 2, "r": 3, "y": 4, "p": 5, "o": 6}


def cell(exists=1, gap=0, hide_exit=0, exit=0, expand=0, warp_in=0, warp_out=0, gravity=0, ground=0,
         belt=0):
    """A map word."""
    return (exists | gap << 1 | hide_exit << 2 | exit << 3 | expand << 4 | warp_in << 8 | warp_out << 14
            | gravity << 20 | ground << 24 | belt << 28)


def candy(code=PLAIN, color=0, bottom=0, frozen=0, tied=0, chain=0, level=0):
    """A layout word."""
    return code | color << 8 | bottom << 12 | frozen << 16 | tied << 18 | chain << 20 | level << 24


NONE = (cell(exists=0), NO_CANDY)
LEGEND = {
    " ": NONE,
    ":": (cell(exists=0, gap=1), NO_CANDY),       # a gap candies fall through
    ".": (cell(), candy()),
    "_": (cell(), NO_CANDY),                       # a cell that starts empty (under big objects)
    "x": (cell(exit=1), candy()),                  # a drop exit
    "v": (cell(expand=4), candy()),                # a roll tile: a match on it unrolls the board below
    "H": (cell(), candy(HSTRIPE)),
    "V": (cell(), candy(VSTRIPE)),
    "O": (cell(), candy(BOMB)),
    "*": (cell(), candy(RAINBOW)),
    "J": (cell(), candy(JARC)),
    "B": (cell(), candy(COLORBOX)),
    "P": (cell(), candy(PADLOCK)),
    "S": (cell(), candy(STONE)),
    "D": (cell(), candy(DROP, level=1)),
    "W": (cell(), candy(WOODBOX, level=1)),
    "w": (cell(), candy(WOODBOX, level=2)),
    "F": (cell(), candy(FIRE)),
    "K": (cell(), candy(KEYBAG)),
    "C": (cell(), candy(COMPASSC, frozen=1)),     # a compass comes free with the ice over it
    "R": (cell(), candy(CROWNC)),
    "L": (cell(), candy(LETTERC, level=2)),
    "Y": (cell(), candy(CRYSTALC)),
    "I": (cell(), candy(IRONBOX)),
    "A": (cell(), candy(LAVAC)),
    "M": (cell(), candy(MIRROR)),
    "E": (cell(), candy(BEARC, level=2)),
    "N": (cell(), candy(LAMPC)),
    "U": (cell(), candy(BUTTONC, level=1)),
    "u": (cell(), candy(BUTTONC, level=2)),
    "X": (cell(), candy(VAULT)),
    "G": (cell(), candy(BIGCUPC)),
    "Q": (cell(), candy(SHELF)),
    "Z": (cell(), candy(UMBRELLAC)),
    "j": (cell(), candy(bottom=2)),               # jelly 1
    "k": (cell(), candy(bottom=3)),               # jelly 2
    "l": (cell(), candy(bottom=4)),               # jelly 3
    "t": (cell(), candy(bottom=1)),               # tile
    "f": (cell(), candy(frozen=1)),
    "e": (cell(), candy(frozen=2)),
    "i": (cell(), candy(tied=1)),
    "h": (cell(), candy(tied=2)),
    "n": (cell(), candy(chain=1)),
    "c": (cell(), candy(bottom=5)),               # ice cookie 1
    "d": (cell(), candy(bottom=6)),               # ice cookie 2
}


class Board:
    def __init__(self, rows, legend=None, colors=None, gravity=0, link=0, extra=None):
        assert len(rows) == ROWS, rows
        self.rows = [r.ljust(COLS) for r in rows]
        assert all(len(r) == COLS for r in self.rows), rows
        self.legend = dict(LEGEND, **(legend or {}))
        # Letters g b r y p o fix the colour of a plain candy; "." leaves it to the level.
        self.colors = [r.ljust(COLS) for r in colors] + [" " * COLS] * (ROWS - len(colors)) if colors else None
        self.gravity = gravity
        self.link = link
        # (row, col) -> map bits added to the drawn cell: warps, belts, ground, exits.
        self.extra = extra or {}

    def words(self):
        maps, layouts = [], []
        for r in range(ROWS):
            mrow, lrow = [], []
            for c in range(COLS):
                m, l = self.legend[self.rows[r][c]]
                if m & 1 and self.gravity and not (m >> 20) & 0xF:
                    m |= self.gravity << 20
                if self.colors and self.colors[r][c] in COLOR_LETTERS and l != NO_CANDY:
                    l = (l & ~(0xF << 8)) | COLOR_LETTERS[self.colors[r][c]] << 8
                m |= self.extra.get((r, c), 0)
                mrow.append(m)
                lrow.append(l)
            maps.append(mrow)
            layouts.append(lrow)
        return maps, layouts


def fill_colors(board, palette, seed):
    """Colours every plain candy left to the level so that no line of three stands ready, around
    the colours drawn: a forced tutorial move then does exactly what its text says."""
    rng = random.Random(seed)
    maps, layouts = board.words()
    grid = [[(layouts[r][c] >> 8) & 0xF if layouts[r][c] & 0xFF in (0, 1) and layouts[r][c] != NO_CANDY
             else -1 for c in range(COLS)] for r in range(ROWS)]
    fixed = {(r, c) for r in range(ROWS) for c in range(COLS) if grid[r][c] > 0}

    letters = {v: k for k, v in COLOR_LETTERS.items()}
    out = [list(row) for row in (board.colors or [" " * COLS] * ROWS)]
    for r in range(ROWS):
        for c in range(COLS):
            if grid[r][c] != 0 or (r, c) in fixed:
                continue
            choices = [p for p in palette if not makes_line(grid, r, c, p)]
            grid[r][c] = rng.choice(choices)
            out[r][c] = letters[grid[r][c]]
    for r, c in fixed:
        assert not makes_line(grid, r, c, grid[r][c]), f"ready-made line at {r},{c}"
    board.colors = ["".join(row) for row in out]
    return grid


def runs(grid, r, c, col):
    """The lengths of the horizontal and vertical lines of colour col through (r, c)."""
    out = []
    for dr, dc in ((0, 1), (1, 0)):
        run = 1
        for s in (1, -1):
            rr, cc = r + dr * s, c + dc * s
            while 0 <= rr < ROWS and 0 <= cc < COLS and grid[rr][cc] == col:
                run += 1
                rr, cc = rr + dr * s, cc + dc * s
        out.append(run)
    return out


def makes_line(grid, r, c, col):
    return max(runs(grid, r, c, col)) >= 3


def swapped_runs(grid, a, b):
    """The (horizontal, vertical) line lengths at b once the candy of a has moved there."""
    g = [row[:] for row in grid]
    (ar, ac), (br, bc) = a, b
    g[ar][ac], g[br][bc] = g[br][bc], g[ar][ac]
    return tuple(runs(g, br, bc, g[br][bc]))


class Level:
    def __init__(self, moves, goals, colors, boards, scores=None, tutorials=(), note="", weights=None):
        self.moves = moves
        self.goals = list(goals)
        self.colors = list(colors)
        self.weights = weights or {}
        self.boards = boards
        self.scores = scores
        self.tutorials = list(tutorials)
        self.note = note

    def json(self):
        targets = [{"target": g, "count": n} for g, n in self.goals]
        targets += [{"target": 0, "count": 0}] * (4 - len(targets))
        scores = self.scores or default_scores(self)
        colors = []
        for c in self.colors:
            colors += [c, self.weights.get(c, 1)]
        boards = []
        for b in self.boards:
            maps, layouts = b.words()
            boards.append({"link": b.link, "map": maps, "layout": layouts})
        out = {"movecount": self.moves, "targets": targets, "scores": scores, "colors": colors,
               "boards": boards}
        if self.tutorials:
            out["tutorials"] = [tutorial_json(t) for t in self.tutorials]
        return out


# Multi-hit obstacles and layers the tuner may make stronger, with their strongest form: candy codes
# whose level field is their hits, and the layout's bottom, frozen and tied fields.
HARDENED_CANDIES = {WOODBOX: 3, LETTERC: 3, BEARC: 3, BUTTONC: 3}
HARDENED_BOTTOMS = ((2, 4), (5, 7))  # jelly 1-3, ice cookie 1-3
MAX_LAYER = 3


def harden(word, steps):
    """A layout word with its multi-hit obstacle and layers made up to steps hits stronger."""
    if word == NO_CANDY or steps <= 0:
        return word
    code, level = word & 0xFF, (word >> 24) & 0xFF
    if code in HARDENED_CANDIES and level:
        word = (word & 0x00FFFFFF) | min(HARDENED_CANDIES[code], level + steps) << 24
    bottom = (word >> 12) & 0xF
    for low, high in HARDENED_BOTTOMS:
        if low <= bottom <= high:
            word = (word & ~(0xF << 12)) | min(high, bottom + steps) << 12
    for shift in (16, 18):
        layer = (word >> shift) & 3
        if layer:
            word = (word & ~(3 << shift)) | min(MAX_LAYER, layer + steps) << shift
    return word


def hardenable(obj):
    """Whether a level file holds anything harden() changes."""
    return any(harden(w, 1) != w for b in obj["boards"] for row in b["layout"] for w in row)


def default_scores(level):
    base = 250 * level.moves + 60 * sum(n for _, n in level.goals)
    step = lambda x: int(round(x / 500.0)) * 500 or 500
    return [step(base * 0.5), step(base * 1.0), step(base * 1.6)]


def message(text, cells=(), bottom=False):
    """A step that explains and waits for a tap; cells are uncovered."""
    return (0, 2 if bottom else 1, list(cells), text)


def move(text, cells, bottom=False):
    """A step the player must play: two cells to swap."""
    return (1, 2 if bottom else 1, list(cells), text)


def tutorial_json(step):
    mode, placement, cells, text = step
    num = [mode, placement]
    for r, c in cells:
        num += [r, c]
    return {"num": num, "key": text.replace("\n", "\\n")}


def write_json(path, obj):
    """One board row a line, so the files read like the drawings they come from."""
    lines = ["{"]
    items = list(obj.items())
    for i, (key, value) in enumerate(items):
        end = "," if i + 1 < len(items) else ""
        if key == "boards":
            lines.append('  "boards": [')
            for bi, b in enumerate(value):
                lines.append("    {")
                lines.append(f'      "link": {b["link"]},')
                for part in ("map", "layout"):
                    lines.append(f'      "{part}": [')
                    rows = [json.dumps(row) for row in b[part]]
                    lines += ["        " + r + ("," if ri + 1 < len(rows) else "") for ri, r in enumerate(rows)]
                    lines.append("      ]" + ("," if part == "map" else ""))
                lines.append("    }" + ("," if bi + 1 < len(value) else ""))
            lines.append("  ]" + end)
        elif key == "tutorials":
            lines.append('  "tutorials": [')
            lines += ["    " + json.dumps(t) + ("," if ti + 1 < len(value) else "") for ti, t in enumerate(value)]
            lines.append("  ]" + end)
        else:
            lines.append(f"  {json.dumps(key)}: {json.dumps(value)}{end}")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
