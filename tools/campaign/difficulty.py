#!/usr/bin/env python3
"""Plays the campaign with gleamseeker-sim and writes the difficulty table into docs/levels.md.

    python3 tools/campaign/difficulty.py [--sim build/host/sim/gleamseeker-sim] [--assets build/assets]
                                         [--levels 1-75] [--games 200] [--seed 1] [--jobs 4]
    python3 tools/campaign/difficulty.py --from-output sim.txt    # the table from a saved run

The table lists each level's mechanics (read from content/levels), win rate, mean stars and mean
moves left, and the script reports where the campaign misses its difficulty aims: every level won
in at least 15% of games, levels 1-10 in at least 80%, and within each chapter of 15 a falling win
rate with an easier level at least every five levels.
"""

import argparse
import json
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")
DOC = os.path.join(ROOT, "docs", "levels.md")
BEGIN = "<!-- difficulty table: made by tools/campaign/difficulty.py -->"
END = "<!-- end of difficulty table -->"
CHAPTER = 15
MIN_RATE, EARLY_RATE, EARLY_LEVELS, EASIER_EVERY = 0.15, 0.80, 10, 5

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
LINE = re.compile(r"^level (\d+) games (\d+) won (\d+) rate ([\d.]+) stars1 (\d+) stars2 (\d+) "
                  r"stars3 (\d+) moves-left ([\d.]+) score ([\d.]+)")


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
                if (m >> 8) & 0xFFF:
                    note("warps")
                if m >> 28:
                    note("belts")
                if (m >> 20) & 0xF in GRAVITY:
                    note("fed " + GRAVITY[(m >> 20) & 0xF])
    if level.get("tutorials"):
        note("tutorial")
    return found


def parse(output):
    rows = {}
    for line in output.splitlines():
        m = LINE.match(line.strip())
        if not m:
            continue
        n, games, won = int(m[1]), int(m[2]), int(m[3])
        # The star figures are counts of games.
        stars = (int(m[5]) + 2 * int(m[6]) + 3 * int(m[7])) / max(games, 1)
        rows[n] = {"games": games, "rate": won / games if games else 0.0, "stars": stars,
                   "moves": float(m[8]), "score": float(m[9])}
    return rows


def aims(rows):
    """The places where the campaign misses its difficulty aims, as sentences."""
    misses = []
    for n, r in sorted(rows.items()):
        if r["rate"] < MIN_RATE:
            misses.append(f"level {n} is won in {r['rate']:.0%} of games (aim: at least {MIN_RATE:.0%})")
        if n <= EARLY_LEVELS and r["rate"] < EARLY_RATE:
            misses.append(f"level {n} is won in {r['rate']:.0%} of games (aim for levels 1-{EARLY_LEVELS}: "
                          f"at least {EARLY_RATE:.0%})")
    for first in range(1, max(rows, default=0) + 1, CHAPTER):
        chapter = [n for n in range(first, first + CHAPTER) if n in rows]
        for i in range(EASIER_EVERY, len(chapter)):
            window = chapter[i - EASIER_EVERY:i + 1]
            if not any(rows[b]["rate"] > rows[a]["rate"] for a, b in zip(window, window[1:])):
                misses.append(f"levels {window[0]}-{window[-1]} get harder at every step "
                              f"(aim: an easier level at least every {EASIER_EVERY})")
                break
        if len(chapter) >= 2:
            half = len(chapter) // 2
            early = sum(rows[n]["rate"] for n in chapter[:half]) / half
            late = sum(rows[n]["rate"] for n in chapter[half:]) / (len(chapter) - half)
            if late > early:
                misses.append(f"chapter of levels {chapter[0]}-{chapter[-1]} gets easier toward its end")
    return misses


def table(rows, games, seed):
    out = [BEGIN, "",
           f"Made by `python3 tools/campaign/difficulty.py --games {games} --seed {seed}` "
           "(the autoplay player, every level played that many times).", "",
           "| Level | Mechanics | Win rate | Mean stars | Moves left |", "|---|---|---|---|---|"]
    for n, r in sorted(rows.items()):
        out.append(f"| {n} | {', '.join(mechanics(n))} | {r['rate']:.0%} | {r['stars']:.2f} | {r['moves']:.1f} |")
    out += ["", END]
    return "\n".join(out)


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
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--from-output", help="read a saved simulator run instead of running it")
    args = ap.parse_args(argv)

    if args.from_output:
        with open(args.from_output) as f:
            output = f.read()
    else:
        with open(os.path.join(LEVELS, "levels.txt")) as f:
            count = len(json.load(f)["levels"])
        levels = args.levels or f"1-{count}"
        cmd = [args.sim, "--assets", args.assets, "--levels", levels, "--games", str(args.games), "--seed",
               str(args.seed), "--jobs", str(args.jobs)]
        print(" ".join(cmd), file=sys.stderr)
        run = subprocess.run(cmd, capture_output=True, text=True)
        output = run.stdout
        if run.returncode == 2:
            sys.exit(f"the simulator refused its arguments: {run.stderr.strip()}")
        for line in output.splitlines():
            if " error " in f" {line} ":
                print(line, file=sys.stderr)
    rows = parse(output)
    if not rows:
        sys.exit("no level lines in the simulator's output")
    write_doc(table(rows, args.games, args.seed))
    misses = aims(rows)
    for miss in misses:
        print("aim missed: " + miss)
    print(f"{len(rows)} levels in the table of docs/levels.md; {len(misses)} aims missed")
    return 1 if misses else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
