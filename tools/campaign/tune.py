#!/usr/bin/env python3
"""Tunes the campaign's moves and star scores with gleamseeker-sim.

    python3 tools/campaign/tune.py [--rounds 5] [--games 80] [--seed 1000] [--levels A-B]

Each round writes the levels (campaign.py with tools/campaign/tuning.json), ships them into the
build's asset tree, plays every level with the simulator and moves each level's move count toward
its aimed win rate: gentle at the start of a chapter, harder toward its end, with a breather every
five levels, and at least 80% over the first ten levels. Star scores are then set from the mean
scores of the last round. The result is kept in tuning.json; run difficulty.py afterwards for the
table (with another seed, so the table does not measure the games the tuning saw).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import campaign  # noqa: E402
import difficulty  # noqa: E402

ROOT = difficulty.ROOT
CHAPTER = difficulty.CHAPTER
MIN_MOVES = 10
# Goals whose count the board does not fix (colours, specials, keys, tiles): a level still too easy
# at the fewest moves asks for more of them, or gets a colour goal when it has none.
FREE_GOALS = set(range(1, 10)) | {16, 31}
GOAL_GROWTH = 1.35
ADDED_GOAL = 12
# Aimed win rates at the start and the end of each chapter.
CHAPTER_AIMS = [(0.97, 0.75), (0.9, 0.5), (0.85, 0.42), (0.8, 0.36), (0.75, 0.3), (0.8, 0.35)]
BREATHER_EVERY, BREATHER_BONUS = 5, 0.2
EARLY_LEVELS, EARLY_AIM = 10, 0.92
TOLERANCE = 0.1
# Star scores as shares of a level's mean score.
STAR_SHARES = (0.35, 0.7, 1.05)


def aim(number):
    chapter, place = divmod(number - 1, CHAPTER)
    start, end = CHAPTER_AIMS[min(chapter, len(CHAPTER_AIMS) - 1)]
    rate = start - (start - end) * place / (CHAPTER - 1)
    if place and place % BREATHER_EVERY == 0:
        rate += BREATHER_BONUS
    if number <= EARLY_LEVELS:
        rate = max(rate, EARLY_AIM)
    return min(rate, 0.98)


def harder_goals(level, growth=GOAL_GROWTH):
    """The level's goals asking for more, or None when nothing can grow."""
    goals = [list(g) for g in level.goals]
    free = [g for g in goals if g[0] in FREE_GOALS]
    if free:
        for g in free:
            g[1] = int(g[1] * growth + 0.999)
        return goals
    if len(goals) < 4:
        return goals + [[level.colors[0], ADDED_GOAL]]
    return None


def next_moves(moves, row, target):
    rate, left = row["rate"], row["moves"]
    if rate > target + TOLERANCE:
        step = max(1, int(left * 0.6)) if rate >= 0.99 else max(1, round((rate - target) * 10))
        return max(MIN_MOVES, moves - step)
    if rate < target - TOLERANCE:
        return moves + max(1, round((target - rate) * 12))
    return moves


def ship_levels():
    campaign.write_all()
    dest = os.path.join(ROOT, "build", "assets", "level")
    os.makedirs(dest, exist_ok=True)
    for name in os.listdir(campaign.OUT):
        if name.endswith(".txt"):
            shutil.copy(os.path.join(campaign.OUT, name), dest)


def simulate(args, first, last, seed):
    cmd = [args.sim, "--assets", os.path.join(ROOT, "build", "assets"), "--levels", f"{first}-{last}", "--games",
           str(args.games), "--seed", str(seed), "--jobs", str(args.jobs)]
    run = subprocess.run(cmd, capture_output=True, text=True)
    return difficulty.parse(run.stdout)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "host", "sim", "gleamseeker-sim"))
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--games", type=int, default=80)
    ap.add_argument("--seed", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--levels", help="A-B: tune only these (default: every level)")
    args = ap.parse_args(argv)

    tuning = {"moves": {}, "scores": {}, "goals": {}}
    if os.path.exists(campaign.TUNING):
        with open(campaign.TUNING) as f:
            tuning.update(json.load(f))
    count = len(campaign.LEVELS)
    first, last = (int(x) for x in (args.levels or f"1-{count}").split("-"))
    rows = {}
    for round_ in range(args.rounds):
        with open(campaign.TUNING, "w") as f:
            json.dump(tuning, f, indent=1, sort_keys=True)
        ship_levels()
        # Fresh games every round, so no level is tuned to the luck of one set of seeds.
        rows = simulate(args, first, last, args.seed + round_ * args.games)
        changed = 0
        for n in range(first, last + 1):
            if n not in rows:
                continue
            level = campaign.LEVELS[n - 1]
            if level.moves < MIN_MOVES:
                # Too few moves to be fun: more moves, and more to collect where the goals allow.
                goals = harder_goals(level, MIN_MOVES / level.moves)
                if goals:
                    tuning["goals"][str(n)] = goals
                tuning["moves"][str(n)] = MIN_MOVES
                changed += 1
                continue
            new = next_moves(level.moves, rows[n], aim(n))
            if new != level.moves:
                tuning["moves"][str(n)] = new
                changed += 1
            elif level.moves == MIN_MOVES and rows[n]["rate"] > aim(n) + TOLERANCE:
                goals = harder_goals(level)
                if goals:
                    tuning["goals"][str(n)] = goals
                    changed += 1
        off = [n for n in rows if abs(rows[n]["rate"] - aim(n)) > TOLERANCE]
        print(f"round {round_ + 1}: {changed} levels changed, {len(off)} off their aim", file=sys.stderr)
        if not changed:
            break
    for n, row in rows.items():
        tuning["scores"][str(n)] = [int(round(row["score"] * s / 100.0)) * 100 for s in STAR_SHARES]
    with open(campaign.TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
    ship_levels()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
