"""What the level drawings share: palettes, belts, warps, exits, forced moves and the level list."""

from levelkit import GREEN, BLUE, RED, YELLOW, PURPLE, ORANGE, Level, cell, fill_colors, swapped_runs
from shapes import put, where

C4 = [GREEN, BLUE, RED, YELLOW]
C5 = [GREEN, BLUE, RED, YELLOW, PURPLE]
C6 = [GREEN, BLUE, RED, YELLOW, PURPLE, ORANGE]

# Belt kinds by name, and their map bits.
L2R, R2L, T2B, B2T, B2L, L2T, T2R, R2B, L2B, T2L, R2T, B2R = range(1, 13)


def belt(kind):
    return cell(exists=0, belt=kind)


def ring(r0, r1, c0, c1, clockwise=True):
    """Map bits of a belt round the rectangle's edge."""
    out = {}
    for c in range(c0 + 1, c1):
        out[(r0, c)] = belt(L2R if clockwise else R2L)
        out[(r1, c)] = belt(R2L if clockwise else L2R)
    for r in range(r0 + 1, r1):
        out[(r, c1)] = belt(T2B if clockwise else B2T)
        out[(r, c0)] = belt(B2T if clockwise else T2B)
    corners = {(r0, c0): (B2R, R2B), (r0, c1): (L2B, B2L), (r1, c1): (T2L, L2T), (r1, c0): (R2T, T2R)}
    for pos, (cw, ccw) in corners.items():
        out[pos] = belt(cw if clockwise else ccw)
    return out


def warps(pairs, first=1):
    """Map bits of warps: each (from, to) pair gets its own number."""
    out = {}
    for n, (a, b) in enumerate(pairs, first):
        out[a] = out.get(a, 0) | cell(exists=0, warp_in=n)
        out[b] = out.get(b, 0) | cell(exists=0, warp_out=n)
    return out


def exits(cells):
    return {p: cell(exists=0, exit=1) for p in cells}


def forced(board, palette, seed, a, b, expect):
    """Colours the board around a forced move and checks the move makes the lines it teaches, and
    nothing at the cell the other candy moves to."""
    grid = fill_colors(board, palette, seed)
    got = swapped_runs(grid, a, b)
    assert got == expect, f"forced move {a}->{b} makes {got}, wanted {expect}"
    back = swapped_runs(grid, b, a)
    assert max(back) < 3, f"forced move {a}->{b} also lines up {back} at {a}"
    return board


def count(rows, chars):
    return len(where(rows, chars))


def big(rows, char, top_left):
    """rows with a 2 x 2 object at top_left and the three cells it covers left empty."""
    r, c = top_left
    return put(put(rows, char, [top_left]), "_", [(r, c + 1), (r + 1, c), (r + 1, c + 1)])


LEVELS = []


def level(*args, **kw):
    lv = Level(*args, **kw)
    for n, board in enumerate(lv.boards, 1):
        off = [p for p in board.extra if board.rows[p[0]][p[1]] in " :"]
        assert not off, f"level {len(LEVELS) + 1} board {n}: belts, warps or exits off the board at {off}"
    LEVELS.append(lv)
