#!/usr/bin/env python3
"""The campaign: every level of the game, drawn here and written to content/levels.

Run it after changing a level:  python3 tools/campaign/campaign.py
Each mechanic is taught on the first level that has it (a tutorial step names it) and then comes
back on at least three later levels. Ten chapters of 15 levels follow the map: the first five are
drawn here, chapter 6 is imported as level files (tools/campaign/imported) and chapters 7-10 are
drawn in chapter7.py to chapter10.py.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelkit import *  # noqa: E402,F401,F403
from levelkit import (Board, Level, NoLevers, candy, cell, fill_colors, harden, message, move, swapped_runs,  # noqa: E402
                      write_json)
from shapes import *  # noqa: E402,F401,F403
from shapes import put, row_cells, where, bottom_cells  # noqa: E402
from drawkit import *  # noqa: E402,F401,F403
from drawkit import LEVELS, count, exits, forced, level, ring, warps  # noqa: E402
import chapter7, chapter8, chapter9, chapter10  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "levels")

# ---------------------------------------------------------------- Chapter 1: first steps, specials

# 1: the first swap, on a board whose every colour is drawn.
b = Board(SQUARE7, colors=["", " yggbbrg", " gyggyrb", " ryybrby", " rrbrbyg", " yyrgbyg", " brgbrbr", " bybgyyb"])
level(20, [(RED, 20)], C4, [b], scores=[1000, 2500, 4000], tutorials=[
    move("Drag the red candy one step to the left\nto line up three of a kind!", [(4, 3), (4, 4)]),
    message("Collect the red candies shown above\nbefore you run out of moves.", bottom=True)])

level(20, [(BLUE, 16), (GREEN, 16)], C4, [Board(RECT8_CUT)])

# The specials the first three are taught with are made on the bottom row: nothing can clear a cell
# below them, so the next step's hole always finds them where they were made.

# 3: four in a row makes a striped candy.
b = Board(SQUARE7, colors=put(put(SQUARE7, "r", [(7, 2), (7, 3), (7, 5), (6, 4)]), "b",
                              [(7, 4), (7, 1), (7, 6)]))
forced(b, C4, 3, (6, 4), (7, 4), (4, 1))
level(20, [(LINE, 2), (RED, 10)], C4, [b], tutorials=[
    move("Line up four candies to make\na striped candy!", [(6, 4), (7, 4)]),
    message("A striped candy clears its whole\nrow or column when it is matched.", [(7, 4)], bottom=True)])

level(22, [(YELLOW, 16)], C5, [Board(DIAMOND)])

# 5: an L (three across the bottom row, three up its corner column) makes a bomb.
b = Board(SQUARE7, colors=put(put(SQUARE7, "r", [(7, 1), (7, 2), (6, 3), (5, 3), (7, 4)]), "y",
                              [(7, 3), (4, 3), (6, 4), (7, 5)]))
forced(b, C4, 5, (7, 4), (7, 3), (3, 3))
level(22, [(BOMB_GOAL, 1), (GREEN, 24)], C4, [b], tutorials=[
    move("Match in an L or a T shape\nto make a bomb!", [(7, 4), (7, 3)]),
    message("A bomb blasts everything around it.", [(7, 3)], bottom=True)])

level(22, [(LINE, 3), (RED, 15)], C4, [Board(HOURGLASS)])

# 7: five in a row makes a rainbow.
b = Board(SQUARE7, colors=put(put(SQUARE7, "r", [(7, 2), (7, 3), (7, 5), (7, 6), (6, 4)]), "b",
                              [(7, 4), (7, 1), (7, 7), (5, 4)]))
forced(b, C4, 7, (6, 4), (7, 4), (5, 1))
level(20, [(RAINBOW_GOAL, 1), (BLUE, 24)], C4, [b], tutorials=[
    move("Five in a row\nmake a rainbow candy!", [(6, 4), (7, 4)]),
    message("Swap a rainbow with any candy to clear\nevery candy of that colour.", [(7, 4)], bottom=True)])

# 8: two striped candies swapped together.
rows = put(RECT8_CUT, "H", [(4, 4)])
rows = put(rows, "V", [(4, 5)])
level(20, [(LINE, 4), (PURPLE, 12)], C5, [Board(rows)], tutorials=[
    move("Swap two striped candies together:\nthey fire a cross of lines!", [(4, 4), (4, 5)])])

# 9: jars.
rows = put(SQUARE7_CUT, "J", [(3, 2), (3, 6), (5, 2), (5, 6), (7, 3), (7, 5)])
level(22, [(JAR, 6)], C4, [Board(rows)], tutorials=[
    message("Jars break when you make a match\nright next to them.", [(3, 2), (3, 6), (5, 2), (5, 6)], bottom=True)])

# 10: candies that move sideways.
level(22, [(RED, 14), (PURPLE, 14)], C5, [Board(WIDE6, gravity=FROM_LEFT)], tutorials=[
    message("On this board the candies come in\nfrom the left and slide to the right.", [(4, 0)], bottom=True)])

# 11: striped candy with a bomb.
rows = put(put(CROSS, "H", [(4, 3)]), "O", [(4, 4)])
rows = put(rows, "J", [(1, 3), (1, 5), (8, 3), (8, 5), (3, 0), (5, 8)])
level(24, [(JAR, 6), (RED, 30)], C4, [Board(rows)], tutorials=[
    move("A striped candy swapped with a bomb\nfires three rows or columns at once!", [(4, 3), (4, 4)])])

# 12: wooden boxes.
rows = put(RECT8_CUT, "W", [(6, c) for c in range(1, 8)])
rows = put(rows, "w", [(7, 1), (7, 7)])
level(26, [(WOODEN_BOX, 9)], C4, [Board(rows)], tutorials=[
    message("Wooden boxes break when you\nmatch beside them.\nThick ones need two hits.", [(6, 1), (6, 2), (7, 1)], bottom=True)])

# 13: two boards.
first = Board(put(PORCH, "J", [(3, 2), (3, 6), (5, 4)]), link=1)
second = Board(put(DIAMOND, "J", [(4, 2), (4, 6), (6, 4)]))
level(30, [(JAR, 6), (YELLOW, 10)], C4, [first, second], tutorials=[
    message("Break the jars here and the level\ngoes on to a second board!", [(3, 2), (3, 6), (5, 4)], bottom=True)])

# 14: two bombs together.
rows = put(put(SQUARE7_ARMS, "O", [(4, 3)]), "O", [(4, 4)])
rows = put(rows, "W", [(1, 1), (1, 7), (7, 1), (7, 7), (1, 4), (7, 4)])
level(24, [(WOODEN_BOX, 6), (BOMB_GOAL, 2), (RED, 24)], C4, [Board(rows)], tutorials=[
    move("Two bombs swapped together\nmake one huge blast!", [(4, 3), (4, 4)])])

rows = put(CROSS, "J", [(3, 0), (3, 8), (5, 0), (5, 8)])
rows = put(rows, "W", [(1, 4), (8, 4), (4, 4)])
level(26, [(JAR, 4), (WOODEN_BOX, 3), (BLUE, 12)], C4, [Board(rows)])

# ---------------------------------------------------------------- Chapter 2: floors and ice

# 16: jelly.
rows = put(SQUARE7_TALL, "j", where(SQUARE7_TALL)[14:35])
level(25, [(JELLY, 21)], C4, [Board(rows)], tutorials=[
    message("Clear the jelly by making\nmatches on top of it.", [(3, 1), (3, 2)], bottom=True)])

# 17: frozen candies.
rows = put(RECT8_CUT, "f", [(4, c) for c in range(9)])
level(25, [(FROZEN, 9)], C4, [Board(rows)], tutorials=[
    message("Frozen candies cannot move.\nMatch next to the ice to crack it.", [(4, 0), (4, 1), (4, 2)], bottom=True)])

# 18: a rainbow with a plain candy.
rows = put(put(SQUARE7_TALL, "j", where(SQUARE7_TALL)[21:42]), "*", [(4, 4)])
b = Board(rows, colors=put(SQUARE7, "g", [(4, 5)]))
level(26, [(RAINBOW_GOAL, 1), (JELLY, count(rows, "jkl"))], C4, [b], tutorials=[
    move("Swap the rainbow with a candy to clear\nevery candy of that colour!", [(4, 4), (4, 5)])])

# 19: candies that rise.
level(24, [(GREEN, 16), (YELLOW, 16)], C5, [Board(ARCH, gravity=FROM_BELOW)], tutorials=[
    message("Here the candies come in from below\nand rise to the top.", [(7, 0), (7, 8)])])

# 20: roll tiles, which grow the board one row at a time.
rows = put(put(SQUARE7_CUT, "k", where(SQUARE7_CUT)[:14]), "v", [(7, c) for c in range(2, 7)])
level(28, [(JELLY, 14), (RED, 12)], C4, [Board(rows)], tutorials=[
    message("Make a match on a roll tile and\nthe board rolls out a row below it!", [(7, 3), (7, 4), (7, 5)],
            bottom=True)])

# 21: tied candies.
rows = put(SQUARE7_CUT, "i", [(r, 4) for r in range(1, 8)] + [(4, c) for c in range(1, 8)])
level(24, [(TIED, 13)], C4, [Board(rows)], tutorials=[
    message("Tied candies cannot move,\nbut they still match:\nmatch them to cut the rope.", [(4, 3), (4, 4), (4, 5)], bottom=True)])

# 22: colour boxes.
rows = put(RECT8_CUT, "B", [(2, 2), (2, 6), (5, 1), (5, 4), (5, 7), (7, 3), (7, 5)])
level(24, [(COLOR_BOX, 7)], C4, [Board(rows)], tutorials=[
    message("A colour box breaks only when a match\nof its own colour is made beside it.", [(2, 2), (2, 6)], bottom=True)])

# 23: a rainbow with a striped candy.
rows = put(put(RECT8_TOPCUT, "*", [(5, 4)]), "H", [(5, 5)])
rows = put(rows, "f", [(r, c) for r in (2, 7) for c in range(9)])
level(26, [(FROZEN, 18), (LINE, 3), (YELLOW, 30)], C4, [Board(rows)], tutorials=[
    move("A rainbow swapped with a striped\ncandy turns that colour\ninto striped candies!", [(5, 4), (5, 5)])])

# 24: tiles.
rows = put(SQUARE7_ARMS, "t", [(1, c) for c in range(1, 8)])
level(26, [(TILE, 30)], C4, [Board(rows)], tutorials=[
    message("Every match lays a tile under it.\nCover the board with tiles!", [(1, 1), (1, 2), (1, 3)], bottom=True)])

# 25: gaps.
level(24, [(BLUE, 15), (ORANGE, 15)], C5[:3] + [YELLOW, ORANGE], [Board(PILLARS)], tutorials=[
    message("Candies fall through\nthe gaps in the board.", [(3, 2), (4, 2), (5, 2)], bottom=True)])

# 26: stones and thick jelly.
rows = put(SQUARE7_CUT, "l", [(r, c) for r in (3, 4, 5) for c in (3, 4, 5)])
rows = put(rows, "S", [(2, 1), (2, 7), (6, 1), (6, 7)])
level(26, [(JELLY, 9)], C4, [Board(rows)], tutorials=[
    message("Stones never move or break:\nplay around them. The thickest\njelly needs three hits.", [(2, 1), (2, 7), (4, 4)], bottom=True)])

# 27: candies that move left.
rows = put(WIDE6, "j", [(r, c) for r in (3, 4) for c in range(9)])
level(26, [(JELLY, 18)], C4, [Board(rows, gravity=FROM_RIGHT)], tutorials=[
    message("Now the candies come in from the right\nand slide to the left.", [(4, 8)], bottom=True)])

# 28: a rainbow with a bomb.
rows = put(put(HEART, "*", [(4, 3)]), "O", [(4, 4)])
rows = put(rows, "i", [(2, c) for c in range(9)] + [(6, c) for c in range(2, 7)])
level(26, [(TIED, 14), (BOMB_GOAL, 3), (GREEN, 30)], C4, [Board(rows)], tutorials=[
    move("A rainbow swapped with a bomb turns\nthat colour into bombs!", [(4, 3), (4, 4)])])

# 29: drops.
rows = put(RECT8_TOPCUT, "x", row_cells(RECT8_TOPCUT, 8))
level(28, [(DROP1, 3)], C4, [Board(rows)], tutorials=[
    message("Bring the drops down to the exits\nat the bottom of the board.", [(8, 3), (8, 4), (8, 5)], bottom=True)])

# 30: two rainbows.
rows = put(SQUARE7_ARMS, "*", [(4, 3), (4, 4)])
rows = put(rows, "k", [(r, c) for r in (1, 2, 6, 7) for c in range(1, 8)])
level(24, [(RAINBOW_GOAL, 2), (JELLY, 28)], C4, [Board(rows)], tutorials=[
    move("Two rainbows swapped together\nclear the whole board!", [(4, 3), (4, 4)])])

# ---------------------------------------------------------------- Chapter 3: locks and treasures

# 31: padlocks and chains.
rows = put(RECT8_TOPCUT, "P", [(4, 0), (4, 8)])
rows = put(put(rows, "n", [(4, c) for c in range(1, 8)]), "W", [(7, c) for c in range(1, 8)])
level(26, [(ORANGE, 20), (WOODEN_BOX, 7)], C5[:2] + [RED, YELLOW, ORANGE], [Board(rows)], tutorials=[
    message("A padlock opens with a match\nof its colour beside it and sets\nthe chained candies free.", [(4, 0), (4, 1), (4, 8)], bottom=True)])

# 32: the other kind of drop, starting on the board.
rows = put(put(RECT8_TOPCUT, "x", row_cells(RECT8_TOPCUT, 8)), "%", [(1, 4)])
level(30, [(DROP2, 3), (DROP1, 1)], C4, [Board(rows, legend={"%": (cell(), candy(DROP, level=2))})], tutorials=[
    message("This drop is of the second kind:\nbring it down to an exit too.", [(1, 4)], bottom=True)])

# 33: fireplaces.
rows = put(SQUARE7_ARMS, "F", [(1, 1), (1, 7), (7, 1), (7, 7), (4, 4)])
level(24, [(FIREPLACE, 5)], C4, [Board(rows)], tutorials=[
    message("Put out the fireplaces\nwith matches beside them.", [(1, 1), (1, 7), (4, 4)], bottom=True)])

# 34: keys from a key bag.
rows = put(RECT8_TOPCUT, "K", [(4, 4)])
level(26, [(KEY, 5)], C4, [Board(rows)], tutorials=[
    message("Every match beside the key bag\nshakes out a key.", [(4, 4)], bottom=True)])

# 35: compasses.
rows = put(DIAMOND, "C", [(3, 4), (5, 1), (5, 7), (7, 4)])
level(24, [(COMPASS, 4)], C4, [Board(rows)], tutorials=[
    message("The compasses are frozen in:\nbreak the ice over them to collect them.", [(3, 4), (5, 1), (5, 7)], bottom=True)])

# 36: conveyor belts.
extra = dict(ring(2, 4, 0, 4, clockwise=True))
extra.update(ring(5, 7, 4, 8, clockwise=False))
level(26, [(RED, 24), (BLUE, 24)], C4, [Board(RECT8_BOTNOTCH, extra=extra)], tutorials=[
    message("Belts carry the candies on them\none step after every move.", [(2, 0), (2, 1), (2, 2)], bottom=True)])

# 37: warps.
rows = grid9 = ["", " ....... ", " ....... ", " ....... ", " ....... ", "         ", " ....... ", " ....... ",
                " ....... ", " ....... "]
rows = [r.ljust(9) for r in rows]
extra = warps([((4, c), (6, c)) for c in range(1, 8)])
level(26, [(GREEN, 18), (YELLOW, 18)], C4, [Board(rows, extra=extra)], tutorials=[
    message("Candies that fall into a warp come out\nat the warp of the same colour below.", [(4, 3), (6, 3)], bottom=True)])

# 38: crowns.
rows = put(SQUARE7_CUT, "R", [(2, 2), (2, 6), (6, 2), (6, 6)])
level(26, [(CROWN, 4)], C4, [Board(rows)], tutorials=[
    message("Crowns hide every other turn:\nstrike while they show!", [(2, 2), (2, 6)], bottom=True)])

# 39: letters.
rows = put(RECT8_BOTNOTCH, "L", [(3, 2), (3, 4), (3, 6), (6, 2), (6, 4), (6, 6)])
level(28, [(LETTER, 6)], C4, [Board(rows)], tutorials=[
    message("Open the letters:\neach one needs two hits.", [(3, 2), (3, 4), (3, 6)], bottom=True)])

# 40: crystals.
rows = put(SQUARE7_TALL, "Y", [(3, 3), (3, 5), (5, 3), (5, 5)])
level(28, [(CRYSTAL, 4)], C4, [Board(rows)], tutorials=[
    message("A first hit lights a crystal. Hit it again\nwithin two turns to collect it.", [(3, 3), (3, 5)], bottom=True)])

# 41: iron boxes.
rows = put(put(RECT8_BOTNOTCH, "I", [(2, 4), (5, 1), (5, 7), (7, 4)]), "H", [(4, 2), (4, 6)])
rows = put(rows, "V", [(6, 4)])
level(30, [(IRON_BOX, 4)], C4, [Board(rows)], tutorials=[
    message("Only a striped candy or a bomb\ncan break an iron box.", [(2, 4), (4, 2)], bottom=True)])

# 42: big cups.
rows = put(put(RECT8_SIDES, "G", [(1, 3)]), "_", [(1, 4), (2, 3), (2, 4)])
rows = put(rows, "x", row_cells(RECT8_SIDES, 8))
level(30, [(BIGCUP, 1), (RED, 10)], C4, [Board(rows)], tutorials=[
    message("Clear the way so the big cup\ncan fall to an exit.", [(1, 3), (1, 4), (2, 3), (2, 4)], bottom=True)])

# 43: ground under ice cookies.
rows = put(SQUARE7_TALL, "c", [(r, c) for r in (3, 4) for c in (2, 3, 5, 6)])
rows = put(rows, "d", [(6, 3), (6, 4), (7, 3), (7, 4)])
extra = {(3, 2): cell(exists=0, ground=3), (3, 5): cell(exists=0, ground=3), (6, 3): cell(exists=0, ground=3)}
level(30, [(GROUND, 3)], C4, [Board(rows, extra=extra)], tutorials=[
    message("Something is buried under the cookies.\nBreak every cookie over it\nto dig it out.", [(3, 2), (3, 3), (4, 2), (4, 3)], bottom=True)])

rows = put(put(HEART, "J", [(2, 1), (2, 7), (5, 4)]), "f", [(3, c) for c in range(9)])
rows = put(rows, "v", [(7, 3), (7, 5), (8, 4)])
level(28, [(JAR, 3), (FROZEN, 9), (PURPLE, 12)], C5, [Board(rows)])

first = Board(put(put(SQUARE7, "F", [(2, 2), (2, 6)]), "W", [(6, c) for c in range(2, 7)]), link=1)
second = Board(put(put(CROSS, "J", [(1, 3), (1, 5), (8, 4)]), "F", [(4, 0), (4, 8)]))
level(34, [(FIREPLACE, 4), (WOODEN_BOX, 5), (JAR, 3)], C4, [first, second])

# ---------------------------------------------------------------- Chapter 4: strange objects

# 46: lava.
rows = put(RECT8_SIDES, "A", [(7, 0), (7, 8), (8, 4)])
level(26, [(LAVA, 3)], C4, [Board(rows)], tutorials=[
    message("Lava spreads every turn in which\nyou do not break any of it!", [(7, 0), (7, 8), (8, 4)], bottom=True)])

# 47: mirrors.
rows = put(SQUARE7_HOLE, "M", [(3, 3), (3, 5), (5, 3), (5, 5)])
level(24, [(BLUE, 16), (GREEN, 16)], C4, [Board(rows)], tutorials=[
    message("A mirror turns into a candy\nof the colour matched beside it.", [(3, 3), (3, 5)], bottom=True)])

# 48: bears.
rows = put(DIAMOND, "E", [(4, 2), (4, 6), (6, 4), (2, 4), (8, 4)])
level(28, [(BEAR, 5)], C4, [Board(rows)], tutorials=[
    message("Wake the sleepy bears:\neach needs two hits.", [(4, 2), (4, 6), (6, 4)], bottom=True)])

# 49: lamps.
rows = put(RECT8_BOTNOTCH, "N", [(2, 1), (2, 7), (7, 1), (7, 7)])
level(28, [(LAMP, 4)], C4, [Board(rows)], tutorials=[
    message("Light every lamp with a match beside it:\nwhen all are lit, they all go.", [(2, 1), (2, 7)], bottom=True)])

# 50: buttons.
rows = put(put(SQUARE7_TALL, "U", [(4, c) for c in range(2, 7)]), "u", [(2, 4), (6, 4), (2, 2), (2, 6), (6, 2), (6, 6)])
level(28, [(BUTTON, 11)], C4, [Board(rows)], tutorials=[
    message("Press a button and the buttons\ntouching it go off with it.", [(4, 2), (4, 3), (4, 4)], bottom=True)])

# 51: a vault of gold bars.
rows = put(put(RECT8_BOTNOTCH, "X", [(4, 3)]), "_", [(4, 4), (5, 3), (5, 4)])
level(28, [(GOLDBAR, 6)], C4, [Board(rows)], tutorials=[
    message("Every hit on the vault\ngives you a gold bar.", [(4, 3), (4, 4), (5, 3), (5, 4)], bottom=True)])

# 52: a bookshelf.
rows = put(put(RECT8_SIDES, "Q", [(3, 4)]), "_", [(3, 5), (4, 4), (4, 5)])
level(30, [(BOOK, 5)], C5, [Board(rows)], tutorials=[
    message("Match a book's colour beside the shelf\nto take that book.", [(3, 4), (3, 5), (4, 4), (4, 5)], bottom=True)])

# 53: an umbrella.
rows = put(put(SQUARE7_NOTCHED, "Z", [(3, 3)]), "_", [(3, 4), (4, 3), (4, 4)])
level(28, [(UMBRELLA, 1), (PURPLE, 12)], C5, [Board(rows)], tutorials=[
    message("Match five colours beside the umbrella\nand it opens with a splash!", [(3, 3), (3, 4), (4, 3), (4, 4)], bottom=True)])

# 54: timebombs.
rows = put(RECT8_SIDES, "T", [(2, 2), (2, 6)])
level(26, [(RED, 18), (YELLOW, 18)], C4, [Board(rows, legend={"T": (cell(), candy(TIMEBOMB, level=14))})],
      tutorials=[message("Match a timebomb before\nits count runs out,\nor the level is lost!", [(2, 2), (2, 6)], bottom=True)])

rows = put(put(TWIN, "J", [(2, 1), (2, 7)]), "E", [(4, 4)])
rows = put(rows, "j", [(r, c) for r in (6, 7, 8) for c in (0, 1, 2, 6, 7, 8)])
level(30, [(JAR, 2), (BEAR, 1), (JELLY, 18)], C4, [Board(rows)])

rows = put(put(put(STAIRS, "C", [(2, 1), (4, 3), (6, 5)]), "x", bottom_cells(STAIRS)), "%", [(1, 0)])
level(30, [(COMPASS, 3), (DROP2, 2), (DROP1, 1)], C4, [Board(rows, legend={"%": (cell(), candy(DROP, level=2))})])

rows = put(put(VSHAPE, "N", [(1, 1), (1, 7), (7, 4)]), "i", [(5, c) for c in range(1, 8)])
rows = put(rows, "v", [(8, 3), (8, 4), (8, 5)])
level(30, [(LAMP, 3), (TIED, 7)], C4, [Board(rows)])

rows = put(put(RECT8_SIDES, "X", [(1, 0)]), "_", [(1, 1), (2, 0), (2, 1)])
rows = put(put(rows, "Q", [(1, 7)]), "_", [(1, 8), (2, 7), (2, 8)])
level(34, [(GOLDBAR, 6), (BOOK, 5)], C5, [Board(rows)])

extra = dict(ring(2, 7, 1, 7, clockwise=True))
rows = put(RECT8_ROUND, "k", [(r, c) for r in (3, 4, 5, 6) for c in range(2, 7)])
level(30, [(JELLY, 20)], C4, [Board(rows, extra=extra)])

rows = put(put(put(FULL, "A", [(9, 0), (9, 8)]), "L", [(2, 2), (2, 6), (5, 4)]), "t", [(0, c) for c in range(9)])
level(34, [(LAVA, 2), (LETTER, 3), (TILE, 30)], C5, [Board(rows)])

# ---------------------------------------------------------------- Chapter 5: everything together

rows = put(put(HOURGLASS, "B", [(1, 2), (1, 6), (7, 1), (7, 7)]), "e", [(4, 3), (4, 4), (4, 5), (5, 3), (5, 4), (5, 5)])
rows = put(rows, "v", [(8, c) for c in range(2, 7)])
level(30, [(COLOR_BOX, 4), (FROZEN, 6)], C4, [Board(rows)])

rows = put(put(ARCH, "R", [(1, 2), (1, 6)]), "Y", [(5, 0), (5, 8)])
level(32, [(CROWN, 2), (CRYSTAL, 2)], C4, [Board(rows, gravity=FROM_BELOW)])

rows = put(put(put(PILLARS, "U", [(1, 3), (1, 4), (1, 5)]), "h", [(7, c) for c in range(9)]), "S", [(8, 0), (8, 8)])
level(30, [(BUTTON, 3), (TIED, 9)], C4, [Board(rows)])

rows = put(put(WIDE6, "W", [(r, 4) for r in range(2, 8)]), "w", [(4, 3), (4, 5)])
level(30, [(WOODEN_BOX, 8), (GREEN, 15)], C5, [Board(rows, gravity=FROM_RIGHT)])

first = Board(put(PORCH_CUT, "C", [(2, 2), (6, 6)]), link=1)
second = Board(put(put(RECT8, "J", [(8, 1), (8, 7)]), "C", [(3, 4)]))
level(34, [(COMPASS, 3), (JAR, 2)], C4, [first, second])

rows = put(put(SQUARE7_NOTCHED, "I", [(4, 1), (4, 7)]), "O", [(2, 4), (6, 4)])
rows = put(rows, "l", [(4, c) for c in range(2, 7)])
level(30, [(IRON_BOX, 2), (JELLY, 5)], C4, [Board(rows, gravity=FROM_LEFT)])

rows = put(put(TALL, "K", [(5, 4)]), "F", [(0, 1), (0, 7), (9, 1), (9, 7)])
level(32, [(KEY, 4), (FIREPLACE, 4)], C5, [Board(rows)])

# The cups start three rows down: from the top row their way to the exits was too long to win often.
rows = put(put(RECT8_GAPS, "G", [(3, 1)]), "_", [(3, 2), (4, 1), (4, 2)])
rows = put(put(rows, "G", [(3, 6)]), "_", [(3, 7), (4, 6), (4, 7)])
rows = put(rows, "x", row_cells(RECT8_GAPS, 8))
level(34, [(BIGCUP, 2)], C4, [Board(rows)])

rows = put(put(DIAMOND, "M", [(4, 1), (4, 7)]), "f", [(5, c) for c in range(9)])
level(30, [(FROZEN, 9), (PURPLE, 14)], C5, [Board(rows)])

rows = put(put(SQUARE7_NOTCHED, "Z", [(2, 2)]), "_", [(2, 3), (3, 2), (3, 3)])
rows = put(put(rows, "X", [(5, 5)]), "_", [(5, 6), (6, 5), (6, 6)])
rows = put(rows, "k", [(r, c) for r in (1, 7) for c in (1, 2, 3, 5, 6, 7)])
level(34, [(UMBRELLA, 1), (GOLDBAR, 6), (JELLY, 12)], C5, [Board(rows)])

extra = dict(ring(1, 4, 0, 8, clockwise=False))
rows = put(RECT8_GAPS, "E", [(6, 2), (6, 6)])
level(32, [(BEAR, 2), (ORANGE, 15)], [GREEN, BLUE, YELLOW, ORANGE], [Board(rows, extra=extra)])

rows = [r.ljust(9) for r in ["", " ....... ", " ....... ", " ..J.J.. ", " ....... ", "         ", " ....... ",
                             " ....... ", " ..J.J.. ", " ....... "]]
rows = put(rows, "c", [(6, 2), (6, 3), (7, 2), (7, 3)])
extra = warps([((4, c), (6, c)) for c in range(1, 8)])
extra[(6, 2)] = extra.get((6, 2), 0) | cell(exists=0, ground=3)
level(34, [(JAR, 4), (GROUND, 1)], C4, [Board(rows, extra=extra)])

rows = put(put(HEART, "T", [(2, 4)]), "A", [(8, 4)])
rows = put(put(rows, "P", [(5, 1), (5, 7)]), "n", [(5, c) for c in range(2, 7)])
level(32, [(LAVA, 1), (RED, 18)], C4, [Board(rows, legend={"T": (cell(), candy(TIMEBOMB, level=18))})])

first = Board(put(put(SQUARE7, "Q", [(3, 3)]), "_", [(3, 4), (4, 3), (4, 4)]), link=1)
second = Board(put(put(FULL, "N", [(1, 1), (1, 7), (8, 1), (8, 7)]), "k", [(r, 4) for r in range(10)]))
level(38, [(BOOK, 5), (LAMP, 4), (JELLY, 10)], C5, [first, second])

rows = put(put(CROSS, "L", [(1, 4), (8, 4)]), "R", [(4, 0), (4, 8)])
rows = put(rows, "v", [(8, 3), (8, 5)])
rows = put(rows, "j", [(r, c) for r in (3, 4, 5) for c in range(1, 8)])
level(36, [(LETTER, 2), (CROWN, 2), (JELLY, 21)], C5, [Board(rows)])


# ---------------------------------------------------------------- Chapter 6: the obstacle workshop

class ImportedLevel:
    """A level written as a level file of its own; moves, goals and star scores can still be tuned."""

    def __init__(self, path):
        with open(path) as f:
            self.data = json.load(f)
        self.moves = self.data["movecount"]
        self.goals = [(t["target"], t["count"]) for t in self.data["targets"] if t.get("count", 0) > 0]
        self.scores = self.data["scores"]
        pairs = self.data.get("colors", [])
        self.weights = dict(zip(pairs[0::2], pairs[1::2]))
        self.colors = pairs[0::2]
        self.tutorials = self.data.get("tutorials", [])
        self.levers, self.removed, self.trimmed = NoLevers(), 0, ""

    def tuned_goals(self):
        return self.goals

    def json(self):
        out = dict(self.data)
        out["movecount"] = self.moves
        out["targets"] = [{"target": g, "count": n} for g, n in self.goals]
        out["targets"] += [{"target": 0, "count": 0}] * (4 - len(out["targets"]))
        out["scores"] = self.scores
        out["colors"] = [x for c in self.colors for x in (c, self.weights.get(c, 1))]
        return out


IMPORTED = os.path.join(HERE, "imported")
for name in sorted(os.listdir(IMPORTED), key=lambda n: int(n.split("_")[1].split(".")[0])):
    LEVELS.append(ImportedLevel(os.path.join(IMPORTED, name)))

for chapter in (chapter7, chapter8, chapter9, chapter10):
    chapter.draw()

TUNING = os.path.join(HERE, "tuning.json")
DRAWN = [(lv.moves, lv.scores, list(lv.colors), dict(lv.weights)) for lv in LEVELS]


# The bounds every level stays inside, however it is tuned: a colour goal asks at most this many
# candies of its colour per move, and a level has at most this many goals.
COLOR_GOAL_PER_MOVE = 3
MAX_GOALS = 3


def apply_tuning():
    """The levers as the simulator tuned them (tune.py): moves, colours and their weights, optional
    obstacles taken off, trimmed edges and star scores; returns the obstacle strength per level."""
    if not os.path.exists(TUNING):
        return {}
    with open(TUNING) as f:
        tuning = json.load(f)
    # From the drawn values every time, so the tuner can apply its settings round after round.
    for lv, drawn in zip(LEVELS, DRAWN):
        lv.moves, lv.scores, lv.colors, lv.weights = drawn[0], drawn[1], list(drawn[2]), dict(drawn[3])
        lv.removed, lv.trimmed = 0, ""
    for name in ("moves", "scores", "removed", "trimmed"):
        for key, value in tuning.get(name, {}).items():
            setattr(LEVELS[int(key) - 1], name, value)
    for key, colors in tuning.get("colors", {}).items():
        LEVELS[int(key) - 1].colors = list(colors)
    for key in tuning.get("half", {}):
        lv = LEVELS[int(key) - 1]
        # The newest colour comes in half as often as the others: a step between two colour counts.
        lv.weights = {c: 2 * lv.weights.get(c, 1) for c in lv.colors[:-1]}
        lv.weights[lv.colors[-1]] = 1
    for n, lv in enumerate(LEVELS, 1):
        if lv.removed > lv.levers.most_removed() or any(e not in lv.levers.outline for e in lv.trimmed):
            sys.exit(f"level {n}: the tuning takes off more than its drawing offers")
    return {int(k): v for k, v in tuning.get("strength", {}).items()}


def bound_faults(n, lv):
    """Why level n breaks the campaign's bounds on goals, as sentences."""
    faults = []
    goals = lv.tuned_goals()
    if len(goals) > MAX_GOALS:
        faults.append(f"level {n} has {len(goals)} goals (at most {MAX_GOALS})")
    for goal, amount in goals:
        if 1 <= goal <= 6 and amount > COLOR_GOAL_PER_MOVE * lv.moves:
            faults.append(f"level {n} asks {amount} candies of colour {goal} in {lv.moves} moves "
                          f"(at most {COLOR_GOAL_PER_MOVE} a move)")
        if amount < 1:
            faults.append(f"level {n} asks for no {goal}: its obstacles were all taken off")
    return faults


def write_all():
    strength = apply_tuning()
    faults = [f for n, lv in enumerate(LEVELS, 1) for f in bound_faults(n, lv)]
    if faults:
        sys.exit("\n".join(faults))
    paths = []
    for n, lv in enumerate(LEVELS, 1):
        obj = lv.json()
        for board in obj["boards"]:
            board["layout"] = [[harden(w, strength.get(n, 0)) for w in row] for row in board["layout"]]
        path = os.path.join(OUT, f"{n}.txt")
        write_json(path, obj)
        paths.append(path)
    for name in os.listdir(OUT):
        stem = name[:-4]
        if name.endswith(".txt") and stem.isdigit() and int(stem) > len(LEVELS):
            os.remove(os.path.join(OUT, name))
    with open(os.path.join(OUT, "levels.txt"), "w") as f:
        f.write('{"levels": [' + ", ".join("{}" for _ in LEVELS) + "]}\n")
    return paths


if __name__ == "__main__":
    write_all()
    print(f"{len(LEVELS)} levels written to content/levels")
