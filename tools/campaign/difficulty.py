#!/usr/bin/env python3
"""Plays the campaign with gleamseeker-sim and writes the difficulty table into docs/levels.md.

    python3 tools/campaign/difficulty.py [--sim build/host/sim/gleamseeker-sim] [--assets build/assets]
                                         [--levels 1-75] [--games 300] [--seed 1] [--jobs 4]
    python3 tools/campaign/difficulty.py --from-csv sim.csv    # the table from a saved --csv run

The table lists each level's mechanics (read from content/levels), moves, the greedy player's win
rate, the moves left of the median win and the share of wins with one, two and three stars; the
script reports where the campaign misses its aims: every level won in at least 15% of games, levels
1-10 in 80-97% with at most 8 moves left in the median win and none won by its tutorial's forced
moves alone, within each chapter of 15 a falling win rate with an easier level at least every five
levels, and three stars for 10-35% of the campaign's wins.
"""

import argparse
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")
DOC = os.path.join(ROOT, "docs", "levels.md")
PICTURE = os.path.join(ROOT, "docs", "images", "campaign-win-rate.png")
BEGIN = "<!-- difficulty table: made by tools/campaign/difficulty.py -->"
END = "<!-- end of difficulty table -->"
CHAPTER = 15
MIN_RATE = 0.15
# The saw-tooth from level 11 on: a level won this much more often than the one before it at least
# every EASIER_EVERY levels; never LOW_RUN levels in a row below LOW_RATE; the mean of a chapter's
# last CHAPTER_ENDS levels below that of its first.
EASIER_EVERY, CLEARLY_EASIER, LOW_RATE, LOW_RUN, CHAPTER_ENDS = 5, 0.10, 0.40, 3, 5
SKILL_GAP = 0.10
EARLY_LEVELS, EARLY_RATES, EARLY_MOVES_LEFT = 10, (0.80, 0.97), 8
THREE_STAR_SHARES = (0.10, 0.35)

GOALS = {1: "green", 2: "blue", 3: "red", 4: "yellow", 5: "purple", 6: "orange", 7: "striped", 8: "bombs",
         9: "rainbows", 10: "jars", 11: "drops", 12: "drops 2", 13: "wooden boxes", 14: "colour boxes",
         15: "fireplaces", 16: "keys", 17: "compasses", 18: "crowns", 19: "letters", 20: "crystals",
         21: "iron boxes", 22: "lava", 23: "bears", 24: "lamps", 25: "buttons", 26: "gold bars",
         27: "big cups", 28: "books", 29: "umbrellas", 30: "ground", 31: "tiles", 32: "jelly", 33: "tied",
         34: "frozen"}
CANDIES = {2: "striped", 3: "striped", 4: "bomb", 5: "jar", 6: "colour box", 7: "padlock", 8: "timebomb",
           9: "rainbow", 10: "stone", 11: "drop", 12: "wooden box", 13: "fireplace", 14: "key bag",
           15: "compass", 16: "crown", 17: "letter", 18: "crystal", 19: "iron box", 20: "lava", 21: "mirror",
           22: "bear", 23: "lamp", 24: "button", 25: "vault", 26: "big cup", 27: "bookshelf", 28: "umbrella"}
BOTTOMS = {1: "tiles", 2: "jelly", 3: "jelly", 4: "jelly", 5: "ice cookies", 6: "ice cookies", 7: "ice cookies"}
GRAVITY = {2: "from the left", 4: "from below", 8: "from the right"}
def mechanics(number):
    """A short list of what level number holds, from its file."""
    with open(os.path.join(LEVELS, f"{number}.txt")) as f:
        level = json.load(f)
    found = []

    def note(name):
        if name not in found:
            found.append(name)

    for t in level["targets"]:
        if t.get("count", 0) >= 1 and 1 <= t.get("target", 0) <= 34:
            note(f'{t["count"]} {GOALS[t["target"]]}')
    if len(level.get("boards", [])) > 1:
        note("two boards")
    for board in level.get("boards", []):
        for mrow, lrow in zip(board["map"], board["layout"]):
            for m, l in zip(mrow, lrow):
                m &= 0xFFFFFFFF
                if not m & 1:
                    if m & 2:
                        note("gaps")
                    continue
                if (l & 0xFF) in CANDIES:
                    note(CANDIES[l & 0xFF])
                if (l >> 12) & 0xF in BOTTOMS:
                    note(BOTTOMS[(l >> 12) & 0xF])
                for bits, name in ((16, "frozen"), (18, "tied")):
                    if (l >> bits) & 3:
                        note(name)
                if (l >> 20) & 1:
                    note("chains")
                if (m >> 24) & 0xF:
                    note("ground")
                if m & 8:
                    note("exits")
                if (m >> 4) & 0xF in (1, 4):
                    note("roll tiles")
                if (m >> 8) & 0xFFF:
                    note("warps")
                if m >> 28:
                    note("belts")
                if (m >> 20) & 0xF in GRAVITY:
                    note("fed " + GRAVITY[(m >> 20) & 0xF])
    if level.get("tutorials"):
        note("tutorial")
    return found


def forced_moves(number):
    with open(os.path.join(LEVELS, f"{number}.txt")) as f:
        level = json.load(f)
    return sum(1 for t in level.get("tutorials", []) if t.get("num", [0])[0] == 1)


def percentile(values, p):
    values = sorted(values)
    at = (len(values) - 1) * p / 100.0
    low = int(at)
    high = min(low + 1, len(values) - 1)
    return values[low] + (values[high] - values[low]) * (at - low)


def read_csv(path, player="greedy"):
    """Per level: games, win rate, moves left of the median win and the winners' scores, stars and
    swaps, from the simulator's --csv file."""
    rows = {}
    with open(path, newline="") as f:
        for rec in csv.DictReader(f):
            if rec["player"] != player or rec["kind"] not in ("level", "game"):
                continue
            row = rows.setdefault(int(rec["level"]), {"games": 0, "won": 0, "win_scores": [], "win_stars": [],
                                                      "win_swaps": [], "win_left": []})
            if rec["kind"] == "level":
                row["games"], row["won"] = int(rec["games"]), int(rec["won"])
            elif rec["outcome"] == "won":
                row["win_scores"].append(int(rec["score"]))
                row["win_stars"].append(int(rec["stars"]))
                row["win_swaps"].append(int(rec["moves"]))
                row["win_left"].append(int(rec["moves_left"]))
    for row in rows.values():
        row["rate"] = row["won"] / row["games"] if row["games"] else 0.0
        row["left_p50"] = percentile(row["win_left"], 50) if row["win_left"] else 0.0
    return rows


def simulate(sim, assets, levels, games, seed, jobs, players=("greedy",)):
    """Plays the levels with the players and reads their --csv rows: {player: {level: row}}."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "sim.csv")
        cmd = [sim, "--assets", assets, "--levels", levels, "--games", str(games), "--seed", str(seed), "--jobs",
               str(jobs), "--player", ",".join(players), "--csv", path]
        print(" ".join(cmd), file=sys.stderr)
        run = subprocess.run(cmd, capture_output=True, text=True)
        if run.returncode == 2:
            sys.exit(f"the simulator refused its arguments: {run.stderr.strip()}")
        for line in run.stdout.splitlines():
            if " error " in f" {line} ":
                print(line, file=sys.stderr)
        return {p: read_csv(path, p) for p in players}


def shares(stars):
    return [sum(1 for s in stars if s == k) / len(stars) if stars else 0.0 for k in (1, 2, 3)]


def three_star_share(rows):
    wins = [s for r in rows.values() for s in r["win_stars"]]
    return shares(wins)[2], len(wins)


def first_level_aims(n, r):
    misses = []
    lo, hi = EARLY_RATES
    if not lo <= r["rate"] <= hi:
        misses.append(f"level {n} is won in {r['rate']:.0%} of games (aim for levels 1-{EARLY_LEVELS}: "
                      f"{lo:.0%}-{hi:.0%})")
    if r["left_p50"] > EARLY_MOVES_LEFT:
        misses.append(f"level {n} leaves {r['left_p50']:.0f} moves in the median win (aim for levels "
                      f"1-{EARLY_LEVELS}: at most {EARLY_MOVES_LEFT})")
    return misses


def saw_tooth_aims(rows):
    """From level 11 on: a clearly easier level at least every five, never three in a row below
    LOW_RATE, and each chapter harder at its end than at its start."""
    misses = []
    rate = {n: r["rate"] for n, r in rows.items()}
    late = [n for n in sorted(rate) if n > EARLY_LEVELS]
    # Levels after which no breather came for EASIER_EVERY levels, as runs of overlapping windows.
    dry = []
    for n in late:
        window = [k for k in range(n, n + EASIER_EVERY) if k in rate]
        if len(window) == EASIER_EVERY and not any(k - 1 in rate and rate[k] >= rate[k - 1] + CLEARLY_EASIER
                                                   for k in window):
            if dry and dry[-1][1] >= n:
                dry[-1][1] = window[-1]
            else:
                dry.append([n, window[-1]])
        run = [k for k in range(n, n + LOW_RUN) if rate.get(k, 1.0) < LOW_RATE]
        if len(run) == LOW_RUN:
            misses.append(f"levels {n}-{run[-1]} are all won in less than {LOW_RATE:.0%} of games")
    for a, b in dry:
        misses.append(f"levels {a}-{b}: no level is clearly easier than the one before it for {b - a + 1} levels "
                      f"(aim: {CLEARLY_EASIER:.0%} easier at least every {EASIER_EVERY})")
    for first in range(1, max(rate, default=0) + 1, CHAPTER):
        chapter = [n for n in range(first, first + CHAPTER) if n in rate]
        if len(chapter) == CHAPTER:
            start = sum(rate[n] for n in chapter[:CHAPTER_ENDS]) / CHAPTER_ENDS
            end = sum(rate[n] for n in chapter[-CHAPTER_ENDS:]) / CHAPTER_ENDS
            if end >= start:
                misses.append(f"chapter of levels {chapter[0]}-{chapter[-1]} is won in {end:.0%} of games at its end, "
                              f"{start:.0%} at its start (aim: harder at its end)")
    return misses


def skill_aims(by):
    """From level 11 on the expert wins at least SKILL_GAP more often than the random player."""
    misses = []
    for n in sorted(set(by.get("random", {})) & set(by.get("expert", {}))):
        gap = by["expert"][n]["rate"] - by["random"][n]["rate"]
        if n > EARLY_LEVELS and gap < SKILL_GAP - 1e-9:
            misses.append(f"level {n} is a luck level: expert {by['expert'][n]['rate']:.0%}, random "
                          f"{by['random'][n]['rate']:.0%} (aim: a gap of at least {SKILL_GAP:.2f})")
    return misses


def aims(rows, by=None):
    """The places where the campaign misses its difficulty aims, as sentences."""
    misses = []
    for n, r in sorted(rows.items()):
        if r["rate"] < MIN_RATE:
            misses.append(f"level {n} is won in {r['rate']:.0%} of games (aim: at least {MIN_RATE:.0%})")
        if n <= EARLY_LEVELS:
            misses += first_level_aims(n, r)
        forced = forced_moves(n)
        alone = sum(1 for swaps in r["win_swaps"] if swaps <= forced) if forced else 0
        if alone:
            misses.append(f"level {n} is won by its tutorial's forced moves alone in {alone} of "
                          f"{len(r['win_swaps'])} wins")
    misses += saw_tooth_aims(rows)
    misses += skill_aims(by or {})
    share, wins = three_star_share(rows)
    lo, hi = THREE_STAR_SHARES
    if wins and not lo <= share <= hi:
        misses.append(f"three stars for {share:.0%} of the campaign's wins (aim: {lo:.0%}-{hi:.0%})")
    return misses


def moves_of(number):
    with open(os.path.join(LEVELS, f"{number}.txt")) as f:
        return json.load(f)["movecount"]


def table(rows, source, by=None, picture=None):
    """The docs table: greedy rates, moves, stars, and with the other players their rates and gap."""
    share, wins = three_star_share(rows)
    skill = by and "random" in by and "expert" in by
    out = [BEGIN, "", f"Made by `{source}`: the simulator's greedy player unless named, every level played "
                      f"{max(r['games'] for r in rows.values())} times. Three stars for {share:.0%} of the {wins} "
                      f"greedy wins.", ""]
    if picture:
        out += [f"![Win rate of each level for each player]({picture})", ""]
    head = "| Level | Mechanics | Moves | Win rate | Moves left (median win) | Stars 1/2/3 (share of wins) |"
    rule = "|---|---|---|---|---|---|"
    if skill:
        head += " Random | Expert | Gap |"
        rule += "---|---|---|"
    out += [head, rule]
    for n, r in sorted(rows.items()):
        stars = "/".join(f"{s:.0%}" for s in shares(r["win_stars"])) if r["win_stars"] else "-"
        line = f"| {n} | {', '.join(mechanics(n))} | {moves_of(n)} | {r['rate']:.0%} | {r['left_p50']:.0f} | {stars} |"
        if skill and n in by["random"] and n in by["expert"]:
            low, high = by["random"][n]["rate"], by["expert"][n]["rate"]
            mark = " luck" if n > EARLY_LEVELS and high - low < SKILL_GAP - 1e-9 else ""
            line += f" {low:.0%} | {high:.0%} | {high - low:+.2f}{mark} |"
        out.append(line)
    out += ["", END]
    return "\n".join(out)


def from_report(folder):
    """The rows of every player of a simulator report, and its win-rate picture copied into docs/."""
    path = os.path.join(folder, "results.csv")
    if not os.path.exists(path):
        sys.exit(f"{folder} holds no results.csv: make it with gleamseeker-sim --report")
    by = {p: read_csv(path, p) for p in ("random", "greedy", "expert")}
    picture = None
    if os.path.exists(os.path.join(folder, "win_rate.png")):
        os.makedirs(os.path.dirname(PICTURE), exist_ok=True)
        shutil.copy(os.path.join(folder, "win_rate.png"), PICTURE)
        picture = os.path.relpath(PICTURE, os.path.dirname(DOC))
    return by, picture


def write_doc(text):
    with open(DOC) as f:
        doc = f.read()
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + text + doc[doc.index(END) + len(END):]
    else:
        doc = doc.rstrip("\n") + "\n\n## Difficulty\n\n" + text + "\n"
    with open(DOC, "w") as f:
        f.write(doc)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "host", "sim", "gleamseeker-sim"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    ap.add_argument("--levels", default=None, help="A-B (default: every level of the campaign)")
    ap.add_argument("--games", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--from-csv", help="read a saved simulator --csv file instead of running it")
    ap.add_argument("--from-report", help="read a simulator --report folder (every player, and its picture)")
    args = ap.parse_args(argv)

    by, picture = {}, None
    if args.from_report:
        by, picture = from_report(args.from_report)
        rows, source = by["greedy"], f"gleamseeker-sim --player random,greedy,expert --report {os.path.basename(os.path.normpath(args.from_report))}"
    elif args.from_csv:
        by = {p: read_csv(args.from_csv, p) for p in ("random", "greedy", "expert")}
        rows, source = by["greedy"], f"python3 tools/campaign/difficulty.py --from-csv {os.path.basename(args.from_csv)}"
    else:
        with open(os.path.join(LEVELS, "levels.txt")) as f:
            count = len(json.load(f)["levels"])
        rows = simulate(args.sim, args.assets, args.levels or f"1-{count}", args.games, args.seed, args.jobs)["greedy"]
        source = f"python3 tools/campaign/difficulty.py --games {args.games} --seed {args.seed}"
    by = {p: {n: r for n, r in rows_.items() if r["games"]} for p, rows_ in by.items()}
    rows = {n: r for n, r in rows.items() if r["games"]}
    if not rows:
        sys.exit("no greedy level rows in the simulator's results")
    write_doc(table(rows, source, by, picture))
    misses = aims(rows, by)
    for miss in misses:
        print("aim missed: " + miss)
    print(f"{len(rows)} levels in the table of docs/levels.md; {len(misses)} aims missed")
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
