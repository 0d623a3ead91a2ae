#!/usr/bin/env python3
"""A long session's memory: the desktop game played by its autoplay player from level 1, headless,
once for a short run and once for a long one (side by side, same seed), and the peak resident size
of each. A game that holds nothing per frame peaks at the same size however long it plays.

  bench/soak_rss.py [--game build/host/desktop/gleamseeker] [--short 50000] [--long 300000]
                    [--seed 1] [--most-growth-mib 2]

Prints one line per run and the growth; exits 1 when the long run peaks more than the allowed
growth above the short one.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def start(game, frames, seed, data_dir):
    command = [game, "--headless", "--level", "1", "--autoplay", "--seed", str(seed),
               "--frames", str(frames), "--data-dir", data_dir]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def peak_mib(process):
    """Waits for the process; its peak resident size in MiB (Linux reports kilobytes)."""
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"soak_rss: the game exited with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_maxrss / 1024.0


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default=os.path.join(root, "build/host/desktop/gleamseeker"))
    parser.add_argument("--short", type=int, default=50000)
    parser.add_argument("--long", type=int, default=300000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--most-growth-mib", type=float, default=2.0)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as short_dir, tempfile.TemporaryDirectory() as long_dir:
        runs = [(args.short, start(args.game, args.short, args.seed, short_dir)),
                (args.long, start(args.game, args.long, args.seed, long_dir))]
        peaks = [(frames, peak_mib(process)) for frames, process in runs]
    for frames, peak in peaks:
        print(f"frames {frames}: peak RSS {peak:.1f} MiB")
    growth = peaks[1][1] - peaks[0][1]
    print(f"growth {growth:+.1f} MiB (at most {args.most_growth_mib:.1f})")
    return 0 if growth <= args.most_growth_mib else 1


if __name__ == "__main__":
    sys.exit(main())
