#!/usr/bin/env python3
"""Records what the rules decide, and shows a later build decides the same, byte for byte.

    python3 tools/check_rules_unchanged.py record DIR   [--build build] [options]
    python3 tools/check_rules_unchanged.py compare DIR  [--build build] [options]

`record` writes into DIR the simulator's CSV for every shipped level x N seeds (each player asked
for) and the desktop game's --trace of seeded headless autoplay runs over a sample of levels.
`compare` plays the same again with the build given and reports every file that differs from DIR;
it exits 0 only when all are byte-identical. Record from the build before a change, compare after.
The options used for recording are kept in DIR, so compare plays exactly what was recorded.
--with-scene plays the simulator's whole-scene path instead of its rules-only one: `record DIR`
then `compare DIR --with-scene` shows the two paths of one build decide the same games.
Do not run it while ctest runs on the same build: the install test hides the build's assets for a
moment, and a level that fails to load then stops the run.

Options: --levels A-B (default: all shipped), --games N (20), --players LIST (random,greedy,expert;
the look-ahead expert is nearly all of the cost: about 2.5 min with four jobs, 6 s without it),
--jobs J (4), --with-scene, --trace-levels LIST (1,7,23,45,80), --trace-seeds LIST (1,2), --frames N (6000: a
level played to its end and the next one begun).
"""

import argparse
import difflib
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SETTINGS = "options.json"


def shipped_levels():
    names = os.listdir(os.path.join(ROOT, "content", "levels"))
    numbers = sorted(int(n[:-4]) for n in names if n.endswith(".txt") and n[:-4].isdigit())
    return f"{numbers[0]}-{numbers[-1]}"


def parse(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("mode", choices=["record", "compare"])
    p.add_argument("dir")
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--levels")
    p.add_argument("--games", type=int, default=20)
    p.add_argument("--players", default="random,greedy,expert")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--with-scene", action="store_true")
    p.add_argument("--trace-levels", default="1,7,23,45,80")
    p.add_argument("--trace-seeds", default="1,2")
    p.add_argument("--frames", type=int, default=6000)
    return p.parse_args(argv)


def settings_of(args):
    return {
        "levels": args.levels or shipped_levels(),
        "games": args.games,
        "players": args.players,
        "trace_levels": args.trace_levels,
        "trace_seeds": args.trace_seeds,
        "frames": args.frames,
    }


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        said = done.stderr.decode(errors="replace").strip().splitlines()[-5:]
        sys.exit(f"check_rules_unchanged: exit {done.returncode} from {' '.join(command)}\n" + "\n".join(said))
    return done.stdout


def play(build, jobs, settings, out, with_scene=False):
    """Writes every output file of one build into out."""
    assets = os.path.join(build, "assets")
    sim = os.path.join(build, "host", "sim", "gleamseeker-sim")
    host = os.path.join(build, "host", "desktop", "gleamseeker")
    for player in settings["players"].split(","):
        csv = os.path.join(out, f"sim-{player}.csv")
        run([sim, "--assets", assets, "--levels", settings["levels"], "--games", str(settings["games"]),
             "--seed", "1", "--player", player, "--jobs", str(jobs), "--csv", csv]
            + (["--with-scene"] if with_scene else []))
    for level in settings["trace_levels"].split(","):
        for seed in settings["trace_seeds"].split(","):
            # A fresh data folder each run: progress kept from an earlier run would change the play.
            with tempfile.TemporaryDirectory() as data:
                trace = run([host, "--headless", "--autoplay", "--trace", "--level", level, "--seed", seed,
                             "--frames", str(settings["frames"]), "--assets", assets, "--data-dir", data])
            with open(os.path.join(out, f"trace-level{level}-seed{seed}.txt"), "wb") as f:
                f.write(trace)


def differences(baseline, fresh):
    """The files of baseline that fresh lacks or holds otherwise, each with the first lines that differ."""
    found = []
    for name in sorted(os.listdir(baseline)):
        if name == SETTINGS:
            continue
        path = os.path.join(fresh, name)
        with open(os.path.join(baseline, name), "rb") as f:
            old = f.read()
        if not os.path.exists(path):
            found.append(f"{name}: not written")
            continue
        with open(path, "rb") as f:
            new = f.read()
        if new != old:
            diff = difflib.unified_diff(old.decode(errors="replace").splitlines(),
                                        new.decode(errors="replace").splitlines(), "baseline", "now", n=0, lineterm="")
            found.append(f"{name}: differs\n" + "\n".join(list(diff)[:12]))
    return found


def main(argv):
    args = parse(argv)
    if args.mode == "record":
        os.makedirs(args.dir, exist_ok=True)
        settings = settings_of(args)
        play(args.build, args.jobs, settings, args.dir, args.with_scene)
        with open(os.path.join(args.dir, SETTINGS), "w") as f:
            json.dump(settings, f, indent=1)
        print(f"recorded {len(os.listdir(args.dir)) - 1} files into {args.dir}")
        return 0
    with open(os.path.join(args.dir, SETTINGS)) as f:
        settings = json.load(f)
    with tempfile.TemporaryDirectory() as fresh:
        play(args.build, args.jobs, settings, fresh, args.with_scene)
        found = differences(args.dir, fresh)
    for line in found:
        print(line)
    count = len(os.listdir(args.dir)) - 1
    print(f"{count - len(found)} of {count} files byte-identical")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
