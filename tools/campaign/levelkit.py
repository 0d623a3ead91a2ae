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
    """A drawn level. `levers` marks what the tuner may change besides moves, colours and strength:
    {"optional": "W", "outline": "tb"} lets it take off up to half of the board's W cells (the goals
    that count them follow) and trim the board's top or bottom row (see Levers)."""

    def __init__(self, moves, goals, colors, boards, scores=None, tutorials=(), note="", weights=None,
                 levers=None):
        self.moves = moves
        self.goals = list(goals)
        self.colors = list(colors)
        self.weights = weights or {}
        self.boards = boards
        self.scores = scores
        self.tutorials = list(tutorials)
        self.note = note
        self.levers = Levers(self, **(levers or {}))
        # The tuner's settings of those levers: how many optional obstacles are off, which edges trimmed.
        self.removed, self.trimmed = 0, ""

    def tuned_goals(self):
        return self.levers.goals(self.removed)

    def json(self):
        boards = self.levers.boards(self.removed, self.trimmed)
        targets = [{"target": g, "count": n} for g, n in self.tuned_goals()]
        targets += [{"target": 0, "count": 0}] * (4 - len(targets))
        scores = self.scores or default_scores(self)
        colors = []
        for c in self.colors:
            colors += [c, self.weights.get(c, 1)]
        boards = [{"link": b.link, "map": maps, "layout": layouts} for b, (maps, layouts) in
                  ((b, b.words()) for b in boards)]
        out = {"movecount": self.moves, "targets": targets, "scores": scores, "colors": colors,
               "boards": boards}
        if self.tutorials:
            out["tutorials"] = [tutorial_json(t) for t in self.tutorials]
        return out


# What a goal counts, one per cell: candy codes and the layout's layers. Removing an optional
# obstacle takes one off each goal of the level that counts it.
GOAL_OF_CODE = {JARC: JAR, COLORBOX: COLOR_BOX, WOODBOX: WOODEN_BOX, FIRE: FIREPLACE, COMPASSC: COMPASS,
                CROWNC: CROWN, LETTERC: LETTER, CRYSTALC: CRYSTAL, IRONBOX: IRON_BOX, BEARC: BEAR, LAMPC: LAMP,
                BUTTONC: BUTTON}
EDGES = "tblr"
# A trimmed board keeps at least this many rows and columns.
MIN_SPAN = 5


def counted_goals(word):
    """The goals one cell of this layout word counts toward."""
    if word == NO_CANDY:
        return set()
    out = {GOAL_OF_CODE[word & 0xFF]} if word & 0xFF in GOAL_OF_CODE else set()
    if 2 <= (word >> 12) & 0xF <= 4:
        out.add(JELLY)
    if (word >> 16) & 3:
        out.add(FROZEN)
    if (word >> 18) & 3:
        out.add(TIED)
    return out


class Levers:
    """The drawing's marks for the tuner's obstacle-count and outline levers.

    optional: legend characters whose cells the tuner may turn into plain candies, the last in
    reading order first, or a list of (row, col) cells in the order it takes them; at most half of
    them go, so the mechanic stays. outline: the edges ("t", "b", "l", "r") whose outermost row or
    column the tuner may trim; an edge is trimmed only where every playable cell on it is a plain
    candy with nothing else drawn on it. Cells a tutorial step names are never touched."""

    def __init__(self, level, optional="", outline=""):
        assert all(e in EDGES for e in outline), outline
        # A board coloured around a forced move keeps its colours only as drawn.
        assert not ((optional or outline) and any(b.colors for b in level.boards)), "levers on a coloured board"
        self.level, self.outline = level, outline
        taught = {(r, c) for step in level.tutorials for r, c in step[2]}
        board = level.boards[0] if level.boards else None
        if isinstance(optional, str):
            cells = [(r, c) for r in range(ROWS) for c in range(COLS) if board and board.rows[r][c] in optional]
            cells.reverse()
        else:
            cells = list(optional)
        self.optional = [p for p in cells if p not in taught]
        self.taught = taught

    def most_removed(self):
        return len(self.optional) // 2

    def trimmable(self, trimmed=""):
        """The edges that can still be trimmed after those already trimmed, in the order drawn."""
        boards = self.boards(0, trimmed)
        return "".join(e for e in self.outline if e not in trimmed and all(trim(b, e, self.taught) for b in boards))

    def boards(self, removed, trimmed):
        out = []
        for i, b in enumerate(self.level.boards):
            rows = [list(r) for r in b.rows]
            if i == 0:
                for r, c in self.optional[:removed]:
                    rows[r][c] = "."
            rows = ["".join(r) for r in rows]
            for edge in trimmed:
                rows = trim(Board(rows, b.legend), edge, self.taught)
                assert rows, f"edge {edge} of the board cannot be trimmed"
            v = Board(rows, b.legend, gravity=b.gravity, link=b.link, extra=b.extra)
            v.colors = b.colors
            out.append(v)
        return out

    def goals(self, removed):
        """The drawn goals less one for every removed obstacle each counts."""
        board = self.level.boards[0] if self.level.boards else None
        taken = {}
        for r, c in self.optional[:removed]:
            for goal in counted_goals(board.legend[board.rows[r][c]][1]):
                taken[goal] = taken.get(goal, 0) + 1
        return [(g, n - taken.get(g, 0)) for g, n in self.level.goals]


class NoLevers:
    """The levers of a level without a drawing: moves, colours, strength and stars only."""

    optional, outline = [], ""

    def most_removed(self):
        return 0

    def trimmable(self, trimmed=""):
        return ""


def trim(board, edge, keep=()):
    """The board's rows with the outermost playable line at edge taken off, or None where that line
    holds anything but plain candies on plain cells, a kept cell, or the board would get too small."""
    cells = [(r, c) for r in range(ROWS) for c in range(COLS) if board.legend[board.rows[r][c]][0] & 1]
    if not cells:
        return None
    axis = 0 if edge in "tb" else 1
    pick = min if edge in "tl" else max
    line = pick(p[axis] for p in cells)
    span = {p[axis] for p in cells}
    on = [p for p in cells if p[axis] == line]
    if len(span) <= MIN_SPAN or any(board.rows[r][c] != "." or (r, c) in board.extra or (r, c) in keep
                                    for r, c in on):
        return None
    rows = [list(r) for r in board.rows]
    for r, c in on:
        rows[r][c] = " "
    return ["".join(r) for r in rows]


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


def outline_of(obj):
    """Which cells of each board of a level file are playable or gaps, whatever stands on them."""
    return "|".join("".join("." if m & 1 else ":" if m & 2 else " " for row in b["map"] for m in row)
                    for b in obj["boards"])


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
