#!/usr/bin/python3
"""Draws the charts of a gleamseeker-sim report folder.

usage: gleamseeker-sim-report DIR

Reads DIR/results.json (written by `gleamseeker-sim --report DIR` or by `gleamseeker-sim merge
--report DIR`) and writes beside it: win_rate.png (each player's win rate per level with its 95%
interval), moves_left.png (the moves left of wins, p10 to p90 with the median), stars.png (the
share of wins with one, two and three stars), skill_gap.png (with several players: the strongest
player's rate minus the weakest's, the levels below the luck line marked), and index.html, which
shows them with a table of the levels. Exit 0 when all was written, 1 otherwise.
"""
import html
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")  # no display: files only
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import MaxNLocator  # noqa: E402

LUCK_GAP = 0.10
COLOURS = {"random": "#9e9e9e", "greedy": "#1f77b4", "expert": "#d62728"}
STAR_COLOURS = ["#f4d03f", "#e67e22", "#c0392b"]


def player_rows(levels):
    """{player: [(level, figures)]} in the order the players come."""
    rows = {}
    for level in levels:
        for figures in level["players"]:
            if "error" not in figures:
                rows.setdefault(figures["player"], []).append((level["level"], figures))
    return rows


def wide(levels):
    return max(8.0, min(24.0, 0.16 * len(levels) + 4.0))


def label(ax, ylabel, title, grid_axis="both", legend_size=None):
    """The axes' words, a level axis of whole numbers, the grid and the legend."""
    ax.set_xlabel("level")
    ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.grid(alpha=0.3, axis=grid_axis)
    ax.legend(fontsize=legend_size)


def save(fig, path):
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def win_rate_chart(levels, rows, path):
    fig, ax = plt.subplots(figsize=(wide(levels), 4.5))
    for player, points in rows.items():
        xs = [lvl for lvl, _ in points]
        rates = [f["rate"] for _, f in points]
        low = [f["rate"] - f["rate95"][0] for _, f in points]
        high = [f["rate95"][1] - f["rate"] for _, f in points]
        ax.errorbar(xs, rates, yerr=[low, high], fmt="o-", ms=3, lw=1, capsize=2,
                    color=COLOURS.get(player), label=player)
    ax.set_ylim(-0.02, 1.02)
    label(ax, "win rate (95% interval)", "Win rate per level")
    save(fig, path)


def moves_left_chart(levels, rows, path):
    fig, ax = plt.subplots(figsize=(wide(levels), 4.5))
    for player, points in rows.items():
        won = [(lvl, f) for lvl, f in points if f["won"] > 0]
        if not won:
            continue
        xs = [lvl for lvl, _ in won]
        colour = COLOURS.get(player)
        ax.fill_between(xs, [f["moves_left"]["p10"] for _, f in won], [f["moves_left"]["p90"] for _, f in won],
                        color=colour, alpha=0.2, step="mid", label=f"{player} p10-p90")
        ax.plot(xs, [f["moves_left"]["p50"] for _, f in won], "o-", ms=3, lw=1, color=colour,
                label=f"{player} median")
    label(ax, "moves left when won", "Slack: the moves left of wins", legend_size="small")
    save(fig, path)


def stars_chart(levels, rows, path):
    players = list(rows)
    fig, axes = plt.subplots(len(players), 1, figsize=(wide(levels), 2.6 * len(players) + 0.6), squeeze=False)
    for ax, player in zip(axes[:, 0], players):
        points = rows[player]
        xs = [lvl for lvl, _ in points]
        bottom = [0.0] * len(points)
        for star in range(3):
            shares = [f["star_shares"][star] for _, f in points]
            ax.bar(xs, shares, bottom=bottom, width=0.8, color=STAR_COLOURS[star], label=f"{star + 1} star" + ("s" if star else ""))
            bottom = [b + s for b, s in zip(bottom, shares)]
        ax.set_ylim(0, 1)
        ax.set_ylabel(f"{player}: share of wins")
        ax.grid(alpha=0.3, axis="y")
    axes[0, 0].set_title("Stars of the wins")
    axes[0, 0].legend(ncol=3, fontsize="small")
    axes[-1, 0].set_xlabel("level")
    for ax in axes[:, 0]:
        ax.xaxis.set_major_locator(MaxNLocator(integer=True))
    save(fig, path)


def skill_gap_chart(levels, path):
    gaps = [(level["level"], level["skill_gap"], level["luck"]) for level in levels if "skill_gap" in level]
    if not gaps:
        return False
    fig, ax = plt.subplots(figsize=(wide(levels), 3.8))
    ax.bar([g[0] for g in gaps], [g[1] for g in gaps], width=0.8,
           color=["#e67e22" if g[2] else "#2e86c1" for g in gaps])
    # A gap of 0 draws no bar: a mark on the axis shows every luck level.
    luck = [g[0] for g in gaps if g[2]]
    ax.scatter(luck, [0.0] * len(luck), marker="^", s=30, color="#e67e22", zorder=3, label="luck")
    ax.axhline(LUCK_GAP, color="#555555", lw=1, ls="--", label=f"luck below {LUCK_GAP:.2f}")
    label(ax, "strongest minus weakest rate", "Skill gap (orange: decided by luck)", grid_axis="y")
    save(fig, path)
    return True


def table(levels, players):
    head = "".join(f"<th>{html.escape(p)} rate (95%)</th><th>{html.escape(p)} moves left p10/p50/p90</th>"
                   for p in players)
    out = [f"<table><tr><th>level</th>{head}<th>skill gap</th></tr>"]
    for level in levels:
        cells = []
        by_player = {f["player"]: f for f in level["players"]}
        for player in players:
            f = by_player.get(player)
            if f is None or "error" in f:
                text = html.escape(f["error"]) if f else ""
                cells.append(f"<td colspan=2>{text}</td>")
                continue
            left = f["moves_left"]
            cells.append(f"<td>{f['rate']:.2f} ({f['rate95'][0]:.2f}-{f['rate95'][1]:.2f})</td>"
                         f"<td>{left['p10']}/{left['p50']}/{left['p90']}</td>")
        gap = level.get("skill_gap")
        gap_text = "" if gap is None else f"{gap:.2f}" + (" <b>luck</b>" if level.get("luck") else "")
        out.append(f"<tr><td>{level['level']}</td>{''.join(cells)}<td>{gap_text}</td></tr>")
    out.append("</table>")
    return "\n".join(out)


def page(levels, players, charts):
    images = "\n".join(f'<h2>{html.escape(title)}</h2>\n<img src="{name}" alt="{html.escape(title)}">'
                       for name, title in charts)
    first, last = levels[0]["level"], levels[-1]["level"]
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Gleamseeker levels {first}-{last}</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em; color: #222; }}
img {{ max-width: 100%; border: 1px solid #ddd; }}
table {{ border-collapse: collapse; font-size: 0.9em; }}
td, th {{ border: 1px solid #ccc; padding: 2px 8px; text-align: right; }}
</style></head><body>
<h1>Gleamseeker: levels {first} to {last}, played by {html.escape(", ".join(players))}</h1>
<p>From <a href="results.csv">results.csv</a> (every game) and <a href="results.json">results.json</a>.
See docs/simulator.md for how to read it.</p>
{images}
<h2>Levels</h2>
{table(levels, players)}
</body></html>
"""


def main(argv):
    if len(argv) != 2:
        print("usage: gleamseeker-sim-report DIR", file=sys.stderr)
        return 1
    folder = argv[1]
    try:
        with open(os.path.join(folder, "results.json"), encoding="utf-8") as f:
            levels = json.load(f)["levels"]
    except (OSError, ValueError, KeyError) as e:
        print(f"gleamseeker-sim-report: cannot read {folder}/results.json: {e}", file=sys.stderr)
        return 1
    if not levels:
        print("gleamseeker-sim-report: the report holds no levels", file=sys.stderr)
        return 1
    rows = player_rows(levels)
    charts = []
    if rows:
        win_rate_chart(levels, rows, os.path.join(folder, "win_rate.png"))
        moves_left_chart(levels, rows, os.path.join(folder, "moves_left.png"))
        stars_chart(levels, rows, os.path.join(folder, "stars.png"))
        charts = [("win_rate.png", "Win rate per level"), ("moves_left.png", "Moves left of wins"),
                  ("stars.png", "Stars of the wins")]
    if skill_gap_chart(levels, os.path.join(folder, "skill_gap.png")):
        charts.append(("skill_gap.png", "Skill gap"))
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page(levels, list(rows), charts))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
