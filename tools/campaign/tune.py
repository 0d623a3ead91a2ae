#!/usr/bin/env python3
"""Tunes the campaign's levers and star scores with gleamseeker-sim.

    python3 tools/campaign/tune.py [--rounds 6] [--games 150] [--score-games 300] [--skill-games 40]
                                   [--seed 1000] [--jobs 4] [--levels A-B]

Each round writes the levels (campaign.py with tools/campaign/tuning.json), ships them into the
build's asset tree, plays every level with the simulator's greedy player and moves each level one
lever step toward its aim. The aims: over the first ten levels a win rate of 80-97% and at most 8
moves left in the median win; from level 11 on a saw-tooth set by the level's place in its chapter
(gentle at the start, hard at the end, a breather every five places), never below 42%. With
--skill-games, the random and expert players first play the levels from 11 on, and a luck level
(the expert hardly ahead of random) has its aim moved to where skill shows.

The levers, gentlest first: a level too easy gets its optional obstacles back, loses moves down to
its floor (10, or a third of its largest colour goal), gains a colour in two half steps (half the
weight of the others first), gets its obstacles one hit stronger (twice at most), and has an edge of
its board trimmed; a level too hard gains moves up to 40, then gets the edge, the hits, optional
obstacles and colours back in the reverse order. Goals stay as drawn, less the obstacles taken off.
A level that misses its aim with every lever at its bound is reported for redrawing: it needs
another board or other goals, not bigger numbers.

Star scores then come from the winners of a last, longer run: one star for any win, two at the
40th and three at the 80th percentile of the winners' scores. The result is kept in tuning.json;
measure the campaign afterwards (difficulty.py, or the simulator's --report) with another seed, so
the table does not measure the games the tuning saw.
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
from levelkit import hardenable, outline_of  # noqa: E402

ROOT = difficulty.ROOT
CHAPTER = difficulty.CHAPTER
MIN_MOVES, MAX_MOVES = 10, 40
# The most moves one round adds or takes away unless the level is won every time: larger steps
# swing a level past its aim and back.
MAX_STEP = 4
MAX_COLORS, MAX_STRENGTH = 6, 2
ALL_COLORS = [1, 2, 3, 4, 5, 6]
# From level 11 on, a saw-tooth: each chapter starts gentle and ends hard, each a little harder than
# the one before, with a breather on every fifth place of a chapter (and the next chapter's start).
SAW_START, SAW_END, SAW_DRIFT = 0.88, 0.55, 0.01
BREATHER_EVERY, BREATHER_BONUS, MOST_AIMED = 5, 0.2, 0.95
TOLERANCE, BREATHER_TOLERANCE = 0.08, 0.03
# No level is aimed below this: three of them in a row make a wall players give up at.
LOW_RATE = difficulty.LOW_RATE + 0.02
# The first levels: a band of win rates and the most moves a median win may leave.
EARLY_LEVELS, EARLY_BAND, EARLY_MOVES_LEFT = difficulty.EARLY_LEVELS, (0.80, 0.97), difficulty.EARLY_MOVES_LEFT
LAST_EARLY_HIGH, FIRST_BREATHER = 0.84, 0.97
# Level 10 cannot be aimed low enough inside the early band for level 11 to stand clearly above it
# (one move less drops it below 80%), so the first chapter gets a second breather two levels later.
SECOND_BREATHER = EARLY_LEVELS + 3
# A level the random player wins nearly as often as the expert is a luck level. A short skill run
# flags it with a margin for its noise, and its greedy aim moves by a step, at most the limit: up
# where even the expert loses most games (more room lets skill show), down where random wins often.
LUCK_MARGIN, LUCK_STEP, LUCK_LIMIT = 0.15, 0.1, 0.3
# Star scores: percentiles of the winners' scores for two and three stars; the one-star score sits
# at half the lowest win, so every win earns a star. Fewer wins than this keep the scores they had.
STAR_PERCENTILES = (40, 80)
ONE_STAR_SHARE = 0.5
MIN_WINS_FOR_STARS = 10
# The drawn colours: the tuner adds colours to them and takes only those back.
DRAWN_COLORS = [list(lv.colors) for lv in campaign.LEVELS]
# Players tire of one board: no outline on more levels than this.
MAX_LEVELS_PER_OUTLINE = 5
SECTIONS = ("moves", "scores", "colors", "half", "strength", "removed", "trimmed", "aim")


def saw(number):
    chapter, place = divmod(number - 1, CHAPTER)
    start, end = SAW_START - SAW_DRIFT * chapter, SAW_END - SAW_DRIFT * chapter
    rate = start - (start - end) * place / (CHAPTER - 1)
    if (place and place % BREATHER_EVERY == 0) or number == SECOND_BREATHER:
        rate += BREATHER_BONUS
    return min(rate, MOST_AIMED)


def band(number, shift=0.0):
    if number < EARLY_LEVELS:
        return EARLY_BAND
    if number == EARLY_LEVELS:
        # The low end of the band, so that the first saw-tooth level can be a clear breather after it.
        return EARLY_BAND[0], LAST_EARLY_HIGH
    # A luck shift never closes the gap between a breather and the level before it.
    if breather(number):
        shift = max(shift, 0.0)
    if breather(number + 1):
        shift = min(shift, 0.0)
    rate = FIRST_BREATHER if number == EARLY_LEVELS + 1 else min(MOST_AIMED, saw(number) + shift)
    # A breather must stay clearly easier than the level before it: neither may stray toward the other.
    below = BREATHER_TOLERANCE if breather(number) else TOLERANCE
    above = BREATHER_TOLERANCE if breather(number + 1) else TOLERANCE
    return max(LOW_RATE, rate - below), min(0.99, rate + above)


def breather(number):
    return number in (EARLY_LEVELS + 1, SECOND_BREATHER) or (number > EARLY_LEVELS and
                                                             (number - 1) % BREATHER_EVERY == 0)


def move_floor(level):
    """The fewest moves the level may have: its colour goals ask at most three candies a move."""
    colour = [n for g, n in level.tuned_goals() if 1 <= g <= 6]
    return max([MIN_MOVES] + [math.ceil(n / campaign.COLOR_GOAL_PER_MOVE) for n in colour])


class Settings:
    """One level's lever settings, read from and written back to tuning.json."""

    def __init__(self, tuning, number, level):
        self.key, self.level, self.number = str(number), level, number
        self.moves = tuning["moves"].get(self.key, level.moves)
        self.drawn_colors = DRAWN_COLORS[number - 1]
        self.colors = list(tuning["colors"].get(self.key, self.drawn_colors))
        self.half = self.key in tuning["half"]
        self.strength = tuning["strength"].get(self.key, 0)
        self.removed = tuning["removed"].get(self.key, 0)
        self.trimmed = tuning["trimmed"].get(self.key, "")
        self.shift = tuning["aim"].get(self.key, 0.0)
        # The move floor counts the goals as they stand with the obstacles taken off.
        level.removed = self.removed
        # Strength changes what a tutorial's text says about the obstacle, so taught ones keep theirs.
        self.can_harden = not level.tutorials and hardenable(level.json())

    def band(self):
        return band(self.number, self.shift)

    def moves_step(self, row, down):
        lo, hi = self.band()
        target = (lo + hi) / 2
        if down and row["rate"] >= 0.99:
            # Won every time: the moves left of the wins say how much slack there is.
            return max(1, int(row["left_p50"] * 0.6))
        if down and row["rate"] <= hi:
            return max(1, round(row["left_p50"] - EARLY_MOVES_LEFT))
        # Many moves left of the wins allow a larger step down.
        most = max(MAX_STEP, int(row["left_p50"] / 2)) if down else MAX_STEP
        return min(most, max(1, round(abs(row["rate"] - target) * (15 if down else 12))))

    def harder(self, row):
        """One step harder, the gentlest lever first; False when every lever is at its bound."""
        if self.removed:
            self.removed = max(0, self.removed - 2)
        elif self.moves > move_floor(self.level):
            self.moves = max(move_floor(self.level), self.moves - self.moves_step(row, True))
        elif self.half:
            self.half = False
        elif len(self.colors) < MAX_COLORS:
            self.colors.append(next(c for c in ALL_COLORS if c not in self.colors))
            self.half = True
        elif self.can_harden and self.strength < MAX_STRENGTH:
            self.strength += 1
        elif self.trim():
            pass
        else:
            return False
        return True

    def trim(self):
        """Trims the next edge whose outline is left to few enough other levels; False when none is."""
        for edge in self.level.levers.trimmable(self.trimmed):
            self.level.trimmed = self.trimmed + edge
            mine = outline_of(self.level.json())
            self.level.trimmed = self.trimmed
            others = sum(1 for n, lv in enumerate(campaign.LEVELS, 1) if n != self.number and outline_of(lv.json()) == mine)
            if others < MAX_LEVELS_PER_OUTLINE:
                self.trimmed += edge
                return True
        return False

    def easier(self, row):
        # Moves first: a colour or a hit taken back is a step as large as the one that added it,
        # and the level would swing between the two.
        if self.moves < MAX_MOVES:
            self.moves = min(MAX_MOVES, self.moves + self.moves_step(row, False))
        elif self.trimmed:
            self.trimmed = self.trimmed[:-1]
        elif self.strength > 0:
            self.strength -= 1
        elif self.removed < self.level.levers.most_removed():
            self.removed = min(self.level.levers.most_removed(), self.removed + 2)
        elif len(self.colors) > len(self.drawn_colors):
            if self.half:
                self.colors.pop()
            self.half = not self.half
        else:
            return False
        return True

    def store(self, tuning):
        tuning["moves"][self.key] = self.moves
        for name, value, drawn in (("colors", self.colors, self.drawn_colors),
                                   ("half", self.half, False), ("strength", self.strength, 0),
                                   ("removed", self.removed, 0), ("trimmed", self.trimmed, ""),
                                   ("aim", round(self.shift, 2), 0.0)):
            if value != drawn:
                tuning[name][self.key] = value
            else:
                tuning[name].pop(self.key, None)

    def summary(self):
        parts = [f"{self.moves} moves", f"{len(self.colors)}{'-' if self.half else ''} colours"]
        parts += [f"+{self.strength} hits"] * bool(self.strength)
        parts += [f"{self.removed} obstacles off"] * bool(self.removed)
        parts += [f"trimmed {self.trimmed}"] * bool(self.trimmed)
        return ", ".join(parts)


def too_easy(settings, row):
    lo, hi = settings.band()
    return row["rate"] > hi or (settings.number <= EARLY_LEVELS and row["left_p50"] > EARLY_MOVES_LEFT)


def too_hard(settings, row):
    return row["rate"] < settings.band()[0]


def luck_shift(shift, random_rate, expert_rate):
    """The new aim shift of a luck level: up where the expert loses most games, else down."""
    step = LUCK_STEP if expert_rate < 0.5 else -LUCK_STEP
    return max(-LUCK_LIMIT, min(LUCK_LIMIT, shift + step))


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


def skill_pass(args, tuning, first, last, assets):
    """Moves the greedy aim of every luck level, from a short run of the random and expert players."""
    first = max(first, EARLY_LEVELS + 1)
    if first > last:
        return
    by = difficulty.simulate(args.sim, assets, f"{first}-{last}", args.skill_games, args.seed + 104729, args.jobs,
                             players=("random", "expert"))
    for n in range(first, last + 1):
        if n not in by["random"] or n not in by["expert"]:
            continue
        chance, skill = by["random"][n]["rate"], by["expert"][n]["rate"]
        if skill - chance >= LUCK_MARGIN:
            continue
        settings = Settings(tuning, n, campaign.LEVELS[n - 1])
        settings.shift = luck_shift(settings.shift, chance, skill)
        settings.store(tuning)
        print(f"luck level {n}: random {chance:.0%}, expert {skill:.0%}: greedy aim moved {settings.shift:+.2f}",
              file=sys.stderr)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "host", "sim", "gleamseeker-sim"))
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--games", type=int, default=150)
    ap.add_argument("--score-games", type=int, default=300)
    ap.add_argument("--skill-games", type=int, default=0,
                    help="first play the levels from 11 on this many times with the random and expert players "
                         "and move the aims of luck levels (0: no skill run)")
    ap.add_argument("--seed", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--levels", help="A-B: tune only these (default: every level)")
    args = ap.parse_args(argv)

    tuning = {name: {} for name in SECTIONS}
    if os.path.exists(campaign.TUNING):
        with open(campaign.TUNING) as f:
            tuning.update(json.load(f))
    count = len(campaign.LEVELS)
    first, last = (int(x) for x in (args.levels or f"1-{count}").split("-"))
    assets = os.path.join(ROOT, "build", "assets")
    if args.skill_games:
        write_tuning(tuning)
        ship_levels()
        skill_pass(args, tuning, first, last, assets)
    redraw = {}
    for round_ in range(args.rounds):
        write_tuning(tuning)
        ship_levels()
        # Fresh games every round, so no level is tuned to the luck of one set of seeds.
        rows = difficulty.simulate(args.sim, assets, f"{first}-{last}", args.games, args.seed + round_ * args.games,
                                   args.jobs)["greedy"]
        changed, redraw = 0, {}
        for n in range(first, last + 1):
            if n not in rows:
                continue
            settings = Settings(tuning, n, campaign.LEVELS[n - 1])
            if too_easy(settings, rows[n]):
                moved, why = settings.harder(rows[n]), "too easy"
            elif too_hard(settings, rows[n]):
                moved, why = settings.easier(rows[n]), "too hard"
            else:
                continue
            if moved:
                settings.store(tuning)
                changed += 1
            else:
                lo, hi = settings.band()
                redraw[n] = f"{why} with every lever at its bound (rate {rows[n]['rate']:.0%}, aim {lo:.0%}-{hi:.0%}; " \
                            f"{settings.summary()})"
        print(f"round {round_ + 1}: {changed} levels changed, {len(redraw)} to redraw", file=sys.stderr)
        if not changed:
            break
    write_tuning(tuning)
    ship_levels()
    rows = difficulty.simulate(args.sim, assets, f"{first}-{last}", args.score_games, args.seed + 7919,
                               args.jobs)["greedy"]
    for n, row in sorted(rows.items()):
        settings = Settings(tuning, n, campaign.LEVELS[n - 1])
        if n not in redraw and (too_easy(settings, row) or too_hard(settings, row)):
            # The last round's changes are measured here: run more rounds to settle these.
            lo, hi = settings.band()
            print(f"level {n} still off its aim: rate {row['rate']:.0%} (aim {lo:.0%}-{hi:.0%}), "
                  f"{row['left_p50']:.0f} moves left; {settings.summary()}")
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
