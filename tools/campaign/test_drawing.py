"""Checks of the drawing kit: outlines made from others, and obstacles kept on the board."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drawkit  # noqa: E402
from levelkit import GREEN, BLUE, RED, JAR, Board  # noqa: E402
from shapes import RECT8, cut_corners, grid, mirrored, put, where, without  # noqa: E402

BOX = grid("", " ..... ", " ..... ", " ..... ", " ..... ")


class Outlines(unittest.TestCase):
    def test_cut_corners_takes_a_triangle_off_each_corner_of_the_bounding_box(self):
        cut = cut_corners(RECT8, 2)
        self.assertEqual(len(where(RECT8)) - len(where(cut)), 4 * 3)
        self.assertEqual(cut[1], "  .....  ")
        self.assertEqual(cut[2], " ....... ")
        self.assertEqual(cut[8], "  .....  ")
        self.assertEqual(cut_corners(BOX)[1], "  ...    ")

    def test_mirrored_and_without(self):
        stairs = grid("", "..       ", "...      ")
        self.assertEqual(mirrored(stairs)[2], "      ...")
        self.assertEqual(without(stairs, [(2, 0)])[2], " ..      ")

    def test_put_refuses_a_cell_off_the_board_or_on_a_gap(self):
        with self.assertRaisesRegex(AssertionError, r"\(1, 0\) is off the board"):
            put(BOX, "J", [(2, 1), (1, 0)])
        with self.assertRaises(AssertionError):
            put(grid("", ".:."), "J", [(1, 1)])
        self.assertEqual(put(BOX, "J", [(2, 1)])[2], " J....   ")


class LevelsKeepTheirBitsOnTheBoard(unittest.TestCase):
    def setUp(self):
        self.drawn = len(drawkit.LEVELS)

    def tearDown(self):
        del drawkit.LEVELS[self.drawn:]

    def test_a_warp_or_belt_off_the_board_is_refused_and_one_on_it_kept(self):
        goals, colors = [(JAR, 1)], [GREEN, BLUE, RED]
        rows = put(BOX, "J", [(2, 2)])
        with self.assertRaisesRegex(AssertionError, r"off the board at \[\(1, 0\)\]"):
            drawkit.level(20, goals, colors, [Board(rows, extra=drawkit.warps([((1, 0), (4, 1))]))])
        self.assertEqual(len(drawkit.LEVELS), self.drawn)
        drawkit.level(20, goals, colors, [Board(rows, extra=drawkit.warps([((1, 1), (4, 1))]))])
        self.assertEqual(len(drawkit.LEVELS), self.drawn + 1)


if __name__ == "__main__":
    unittest.main()
