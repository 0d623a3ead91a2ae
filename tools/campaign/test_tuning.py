"""Checks of the tuner's levers and of the curve's aims, on small made-up levels and results."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import difficulty  # noqa: E402
import tune  # noqa: E402
from levelkit import (BLUE, COMPASS, FROZEN, GREEN, JAR, JELLY, RED, TIED, WOODEN_BOX, YELLOW, Board,  # noqa: E402
                      Level, cell, counted_goals, message)

BOXES = ["", " ....... ", " W.....W ", " ....... ", " k.....k ", " ....... ", " W.....W ", " ....... ",
         " ....... ", " ....... "]


def boxes_level(tutorials=(), levers=None, moves=20):
    return Level(moves, [(WOODEN_BOX, 4), (JELLY, 2)], [GREEN, BLUE, RED, YELLOW], [Board(BOXES)],
                 tutorials=tutorials, levers=levers)


def rows(rates):
    return {n: {"rate": r, "games": 100, "win_stars": [], "win_swaps": [], "left_p50": 3} for n, r in rates.items()}


class ObstacleCountLever(unittest.TestCase):
    def test_takes_off_the_last_obstacles_first_and_the_goals_follow(self):
        lv = boxes_level(levers={"optional": "Wk"})
        self.assertEqual(lv.levers.most_removed(), 3)
        lv.removed = 3
        drawn = Board(BOXES)
        layout = lv.json()["boards"][0]["layout"]
        plain = drawn.legend["."][1]
        # (6,7), (6,1) and (4,7) go, in that order; (2,1), (2,7) and (4,1) stay.
        self.assertEqual([layout[r][c] == plain for r, c in ((6, 7), (6, 1), (4, 7), (4, 1), (2, 7), (2, 1))],
                         [True, True, True, False, False, False])
        self.assertEqual(lv.tuned_goals(), [(WOODEN_BOX, 2), (JELLY, 1)])
        self.assertEqual(lv.json()["targets"][:2], [{"target": WOODEN_BOX, "count": 2}, {"target": JELLY, "count": 1}])

    def test_never_takes_a_cell_a_tutorial_points_at(self):
        lv = boxes_level(tutorials=[message("Boxes!", [(6, 7), (6, 1)])], levers={"optional": "W"})
        self.assertEqual(lv.levers.optional, [(2, 7), (2, 1)])
        self.assertEqual(lv.levers.most_removed(), 1)

    def test_a_board_coloured_around_a_forced_move_offers_no_levers(self):
        board = Board(BOXES, colors=["", " rgbrgby "])
        with self.assertRaises(AssertionError):
            Level(20, [(WOODEN_BOX, 4)], [GREEN, BLUE, RED], [board], levers={"optional": "W"})


    def test_which_goals_a_cell_counts(self):
        legend = Board(BOXES).legend
        cases = [(".", set()), ("W", {WOODEN_BOX}), ("J", {JAR}), ("j", {JELLY}), ("l", {JELLY}), ("t", set()),
                 ("c", set()), ("f", {FROZEN}), ("e", {FROZEN}), ("h", {TIED}), ("C", {COMPASS, FROZEN}),
                 (" ", set())]
        for char, goals in cases:
            with self.subTest(char):
                self.assertEqual(counted_goals(legend[char][1]), goals)


class OutlineLever(unittest.TestCase):
    def test_trims_only_edges_of_plain_candies(self):
        lv = boxes_level(levers={"outline": "tblr"})
        # Top and bottom rows are plain; the side columns hold boxes and jelly.
        self.assertEqual(lv.levers.trimmable(), "tb")
        lv.trimmed = "b"
        maps = lv.json()["boards"][0]["map"]
        self.assertEqual([maps[9][c] & 1 for c in range(9)], [0] * 9)
        self.assertEqual(maps[8][1] & 1, 1)
        self.assertEqual(lv.levers.trimmable("b"), "t")

    def test_keeps_exits_extra_cells_and_small_boards(self):
        exits = boxes_level(levers={"outline": "b"})
        exits.boards[0].extra = {(9, 4): cell(exists=0, exit=1)}
        self.assertEqual(exits.levers.trimmable(), "")
        for rows, expected in ((5, ""), (6, "tb")):
            small = Level(20, [(RED, 10)], [GREEN, BLUE, RED], [Board([" ..... "] * rows + [""] * (10 - rows))],
                          levers={"outline": "tb"})
            self.assertEqual(small.levers.trimmable(), expected, rows)


class LeverOrder(unittest.TestCase):
    def settings(self):
        lv = boxes_level(levers={"optional": "W", "outline": "t"}, moves=10)
        s = tune.Settings({name: {} for name in tune.SECTIONS}, 20, lv)
        s.drawn_colors, s.colors = list(lv.colors), list(lv.colors)
        return s

    def test_harder_goes_from_obstacles_back_to_moves_colours_hits_and_the_outline(self):
        too_easy = {"rate": 1.0, "left_p50": 10}
        s = self.settings()
        s.removed, s.moves = 2, 12
        steps = []
        while s.harder(too_easy):
            steps.append((s.removed, s.moves, len(s.colors), s.half, s.strength, s.trimmed))
        self.assertEqual(steps, [(0, 12, 4, False, 0, ""), (0, 10, 4, False, 0, ""), (0, 10, 5, True, 0, ""),
                                 (0, 10, 5, False, 0, ""), (0, 10, 6, True, 0, ""), (0, 10, 6, False, 0, ""),
                                 (0, 10, 6, False, 1, ""), (0, 10, 6, False, 2, ""), (0, 10, 6, False, 2, "t")])

    def test_no_trim_gives_an_outline_to_a_sixth_level(self):
        too_easy = {"rate": 1.0, "left_p50": 10}
        trimmed = boxes_level()
        trimmed.boards[0].rows[1] = " " * 9
        saved = tune.campaign.LEVELS
        try:
            for copies, expected in ((4, "t"), (5, "")):
                with self.subTest(copies=copies):
                    tune.campaign.LEVELS = [trimmed] * copies
                    s = self.settings()
                    s.colors, s.strength = [1, 2, 3, 4, 5, 6], 2
                    s.harder(too_easy)
                    self.assertEqual(s.trimmed, expected)
        finally:
            tune.campaign.LEVELS = saved

    def test_easier_takes_moves_then_the_outline_hits_obstacles_and_the_added_colour(self):
        too_hard = {"rate": 0.0, "left_p50": 0}
        s = self.settings()
        s.moves = 20
        self.assertTrue(s.easier(too_hard))
        self.assertEqual(s.moves, 20 + tune.MAX_STEP)
        s.moves, s.trimmed, s.strength = tune.MAX_MOVES, "t", 1
        s.colors, s.half = [GREEN, BLUE, RED, YELLOW, 5], False
        steps = []
        while s.easier(too_hard):
            steps.append((s.trimmed, s.strength, s.removed, len(s.colors), s.half))
        self.assertEqual(steps, [("", 1, 0, 5, False), ("", 0, 0, 5, False), ("", 0, 2, 5, False), ("", 0, 2, 5, True),
                                 ("", 0, 2, 4, False)])


class CurveAims(unittest.TestCase):
    def test_the_saw_tooth(self):
        # Level 15, the end of the chapter before, is the hard one the chapter's start eases off.
        chapter2 = {15: 0.5, **{n: 0.9 - 0.02 * (n - 16) for n in range(16, 31)}}
        for n in (21, 26):
            chapter2[n] += 0.15
        cases = [
            ("a breather every five passes", chapter2, []),
            ("nine levels each harder", {**chapter2, 21: 0.8}, ["levels 17-25"]),
            ("three in a row below 40%", {**chapter2, 27: 0.3, 28: 0.39, 29: 0.2}, ["levels 27-29"]),
            ("an end easier than the start", {15: 0.3, **{n: 0.5 + 0.02 * (n - 16) + 0.15 * (n % 5 == 1) for n in range(16, 31)}},
             ["chapter of levels 16-30"]),
        ]
        for name, rates, expected in cases:
            with self.subTest(name):
                found = difficulty.saw_tooth_aims(rows(rates))
                self.assertEqual(len(found), len(expected), found)
                for miss, start in zip(found, expected):
                    self.assertTrue(miss.startswith(start), miss)

    def test_luck_from_level_11_on_with_the_gap_at_its_edge(self):
        by = {"random": rows({10: 0.9, 11: 0.9, 12: 0.5, 13: 0.6}), "expert": rows({10: 0.9, 11: 1.0, 12: 0.55, 13: 0.6})}
        self.assertEqual([m.split(" is")[0] for m in difficulty.skill_aims(by)], ["level 12", "level 13"])

    def test_aimed_bands_keep_off_the_low_rate_and_give_breathers(self):
        for n in range(11, 151):
            self.assertGreaterEqual(tune.band(n)[0], difficulty.LOW_RATE, n)
            self.assertGreaterEqual(tune.band(n, -tune.LUCK_LIMIT)[0], difficulty.LOW_RATE, n)
        # A level inside its band keeps a breather clearly easier than the level before it.
        breathers = [n for n in range(11, 151) if tune.breather(n)]
        self.assertEqual(breathers[:5], [11, 13, 16, 21, 26])
        for n in breathers:
            for shift in (-tune.LUCK_LIMIT, 0.0, tune.LUCK_LIMIT):
                self.assertGreaterEqual(tune.band(n, shift)[0] - tune.band(n - 1, -shift)[1],
                                        difficulty.CLEARLY_EASIER - 1e-9, (n, shift))
        self.assertLess(tune.band(15)[1], tune.band(1)[0])

    def test_the_move_floor_counts_colour_goals_only_and_the_luck_shift_moves_the_band(self):
        for goals, floor in (([(RED, 45)], 15), ([(JAR, 45)], 10), ([(YELLOW, 20), (GREEN, 36)], 12)):
            self.assertEqual(tune.move_floor(Level(30, goals, [GREEN, BLUE, RED, YELLOW], [Board(BOXES)])), floor)
        self.assertAlmostEqual(sum(tune.band(38, 0.1)) - sum(tune.band(38)), 0.2)

    def test_a_luck_level_moves_its_aim_toward_where_skill_shows(self):
        self.assertEqual(tune.luck_shift(0.0, 0.3, 0.3), tune.LUCK_STEP)
        self.assertEqual(tune.luck_shift(0.0, 0.85, 0.9), -tune.LUCK_STEP)
        self.assertEqual(tune.luck_shift(tune.LUCK_LIMIT, 0.3, 0.3), tune.LUCK_LIMIT)


if __name__ == "__main__":
    unittest.main()
