#!/usr/bin/env python3
"""Tunes the campaign's moves, colours, obstacle strength and star scores with gleamseeker-sim.

    python3 tools/campaign/tune.py [--rounds 6] [--games 100] [--score-games 300] [--seed 1000]
                                   [--levels A-B]

Each round writes the levels (campaign.py with tools/campaign/tuning.json), ships them into the
build's asset tree, plays every level with the simulator's greedy player and moves each level
toward its aim: a win rate gentle at the start of a chapter, harder toward its end, with a breather
every five levels; over the first ten levels a win rate of 80-97% and at most 8 moves left in the
median win. A level too easy loses moves down to its floor (10, or a third of its largest colour
goal), then gains a colour, then has its obstacles made stronger; a level too hard gains moves up
to 40, and only then gets the hits and colours back. Goals stay as drawn. A level that misses its aim with every lever
at its bound is reported for redrawing: it needs another board or other goals, not bigger numbers.

Star scores then come from the winners of a last, longer run: one star for any win, two at the
40th and three at the 80th percentile of the winners' scores. The result is kept in tuning.json;
run difficulty.py afterwards for the table (with another seed, so the table does not measure the
games the tuning saw).
"""

import argparse
import json
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import campaign  # noqa: E402
import difficulty  # noqa: E402
from levelkit import hardenable  # noqa: E402

ROOT = difficulty.ROOT
CHAPTER = difficulty.CHAPTER
MIN_MOVES, MAX_MOVES = 10, 40
# The most moves one round adds or takes away unless the level is won every time: larger steps
# swing a level past its aim and back.
MAX_STEP = 4
MAX_COLORS, MAX_STRENGTH = 6, 2
ALL_COLORS = [1, 2, 3, 4, 5, 6]
# Aimed win rates at the start and the end of each chapter.
CHAPTER_AIMS = [(0.97, 0.75), (0.9, 0.5), (0.85, 0.42), (0.8, 0.36), (0.75, 0.3), (0.8, 0.35)]
BREATHER_EVERY, BREATHER_BONUS = 5, 0.2
TOLERANCE = 0.1
# The first levels: a band of win rates and the most moves a median win may leave.
EARLY_LEVELS, EARLY_BAND, EARLY_MOVES_LEFT = difficulty.EARLY_LEVELS, (0.80, 0.97), difficulty.EARLY_MOVES_LEFT
# Star scores: percentiles of the winners' scores for two and three stars; the one-star score sits
# at half the lowest win, so every win earns a star. Fewer wins than this keep the scores they had.
STAR_PERCENTILES = (40, 80)
ONE_STAR_SHARE = 0.5
MIN_WINS_FOR_STARS = 10
# The drawn colours: the tuner adds colours to them and takes only those back.
DRAWN_COLORS = [list(lv.colors) for lv in campaign.LEVELS]


def aim(number):
    chapter, place = divmod(number - 1, CHAPTER)
    start, end = CHAPTER_AIMS[min(chapter, len(CHAPTER_AIMS) - 1)]
    rate = start - (start - end) * place / (CHAPTER - 1)
    if place and place % BREATHER_EVERY == 0:
        rate += BREATHER_BONUS
    return min(rate, 0.98)


def band(number):
    if number <= EARLY_LEVELS:
        return EARLY_BAND
    return aim(number) - TOLERANCE, min(0.99, aim(number) + TOLERANCE)


def move_floor(level):
    """The fewest moves the level may have: its colour goals ask at most three candies a move."""
    colour = [n for g, n in level.goals if 1 <= g <= 6]
    return max([MIN_MOVES] + [math.ceil(n / campaign.COLOR_GOAL_PER_MOVE) for n in colour])


class Levers:
    """One level's tuned values, read from and written back to tuning.json."""

    def __init__(self, tuning, number, level):
        self.key, self.level, self.number = str(number), level, number
        self.moves = tuning["moves"].get(self.key, level.moves)
        self.colors = list(tuning["colors"].get(self.key, DRAWN_COLORS[number - 1]))
        self.strength = tuning["strength"].get(self.key, 0)
        # Strength changes what a tutorial's text says about the obstacle, so taught ones keep theirs.
        self.can_harden = not level.tutorials and hardenable(level.json())

    def harder(self, row):
        lo, hi = band(self.number)
        target = (lo + hi) / 2
        floor = move_floor(self.level)
        if self.moves > floor:
            if row["rate"] >= 0.99:
                # Won every time: the moves left of the wins say how much slack there is.
                step = max(1, int(row["left_p50"] * 0.6))
            elif row["rate"] > hi:
                step = min(MAX_STEP, max(1, round((row["rate"] - target) * 10)))
            else:
                step = max(1, round(row["left_p50"] - EARLY_MOVES_LEFT))
            self.moves = max(floor, self.moves - step)
            return True
        if len(self.colors) < MAX_COLORS:
            self.colors.append(next(c for c in ALL_COLORS if c not in self.colors))
            return True
        if self.can_harden and self.strength < MAX_STRENGTH:
            self.strength += 1
            return True
        return False

    def easier(self, row):
        # Moves first: a colour or a hit taken back is a step as large as the one that added it,
        # and the level would swing between the two.
        if self.moves < MAX_MOVES:
            lo, hi = band(self.number)
            step = min(MAX_STEP, max(1, round(((lo + hi) / 2 - row["rate"]) * 12)))
            self.moves = min(MAX_MOVES, self.moves + step)
            return True
        if self.strength > 0:
            self.strength -= 1
            return True
        if len(self.colors) > len(DRAWN_COLORS[self.number - 1]):
            self.colors.pop()
            return True
        return False

    def store(self, tuning):
        tuning["moves"][self.key] = self.moves
        for name, value, drawn in (("colors", self.colors, DRAWN_COLORS[self.number - 1]),
                                   ("strength", self.strength, 0)):
            if value != drawn:
                tuning[name][self.key] = value
            else:
                tuning[name].pop(self.key, None)


def too_easy(number, row):
    lo, hi = band(number)
    return row["rate"] > hi or (number <= EARLY_LEVELS and row["left_p50"] > EARLY_MOVES_LEFT)


def too_hard(number, row):
    return row["rate"] < band(number)[0]


def star_scores(win_scores):
    """One star for any win; two and three at the winners' percentiles, in hundreds, rising."""
    one = max(100, int(min(win_scores) * ONE_STAR_SHARE / 100) * 100)
    two, three = (int(round(difficulty.percentile(win_scores, p) / 100.0)) * 100 for p in STAR_PERCENTILES)
    two = max(two, one + 100)
    return [one, two, max(three, two + 100)]


def ship_levels():
    campaign.write_all()
    dest = os.path.join(ROOT, "build", "assets", "level")
    os.makedirs(dest, exist_ok=True)
    for name in os.listdir(campaign.OUT):
        if name.endswith(".txt"):
            shutil.copy(os.path.join(campaign.OUT, name), dest)


def write_tuning(tuning):
    with open(campaign.TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "host", "sim", "gleamseeker-sim"))
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--games", type=int, default=100)
    ap.add_argument("--score-games", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--levels", help="A-B: tune only these (default: every level)")
    args = ap.parse_args(argv)

    tuning = {"moves": {}, "scores": {}, "colors": {}, "strength": {}}
    if os.path.exists(campaign.TUNING):
        with open(campaign.TUNING) as f:
            tuning.update(json.load(f))
    tuning.pop("goals", None)
    count = len(campaign.LEVELS)
    first, last = (int(x) for x in (args.levels or f"1-{count}").split("-"))
    assets = os.path.join(ROOT, "build", "assets")
    redraw = {}
    for round_ in range(args.rounds):
        write_tuning(tuning)
        ship_levels()
        # Fresh games every round, so no level is tuned to the luck of one set of seeds.
        rows = difficulty.simulate(args.sim, assets, f"{first}-{last}", args.games, args.seed + round_ * args.games,
                                   args.jobs)
        changed, redraw = 0, {}
        for n in range(first, last + 1):
            if n not in rows:
                continue
            levers = Levers(tuning, n, campaign.LEVELS[n - 1])
            if too_easy(n, rows[n]):
                moved, why = levers.harder(rows[n]), "too easy"
            elif too_hard(n, rows[n]):
                moved, why = levers.easier(rows[n]), "too hard"
            else:
                continue
            if moved:
                levers.store(tuning)
                changed += 1
            else:
                redraw[n] = f"{why} with every lever at its bound (rate {rows[n]['rate']:.0%}, " \
                            f"{levers.moves} moves, {len(levers.colors)} colours)"
        print(f"round {round_ + 1}: {changed} levels changed, {len(redraw)} to redraw", file=sys.stderr)
        if not changed:
            break
    write_tuning(tuning)
    ship_levels()
    rows = difficulty.simulate(args.sim, assets, f"{first}-{last}", args.score_games, args.seed + 7919, args.jobs)
    for n, row in sorted(rows.items()):
        if n not in redraw and (too_easy(n, row) or too_hard(n, row)):
            # The last round's changes are measured here: run more rounds to settle these.
            print(f"level {n} still off its aim: rate {row['rate']:.0%}, {row['left_p50']:.0f} moves left")
        if len(row["win_scores"]) >= MIN_WINS_FOR_STARS:
            tuning["scores"][str(n)] = star_scores(row["win_scores"])
        else:
            redraw.setdefault(n, f"{len(row['win_scores'])} wins in {row['games']} games: too few to set its stars")
    write_tuning(tuning)
    ship_levels()
    for n, why in sorted(redraw.items()):
        print(f"redraw level {n}: {why}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
