// What a match removes, what a swap makes and whether it is allowed.
#include "MatchFixture.h"

namespace {

using P = pro::IntVec2;

// Checks Board's match and swap rules on small drawn boards. canBeBroken sizes, lists or reserves
// the group around one cell, canSwapCandies tests a swap without making it, and the two play
// functions animate an accepted or a refused one. Rows are drawn as text, one character per cell,
// and the second argument of draw is the board row the first line lands on. What a call leaves
// behind is read from its size, the member order, the hint array, pendingLists and snapshots of
// the board.
class BoardMatchTest : public MatchFixture {};

// In these cases a group lists its origin first, then the rest of its column from top to bottom,
// then the rest of its row from left to right. An arm joins with at least two candies beyond the
// origin. A line of five gives a rainbow even with a side arm, a joined row and column without
// such a line give a bomb, four in a row convert to vertical and four in a column to horizontal.
TEST_F(BoardMatchTest, RunShapesMakeTheirGroupInOrder) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        P origin;
        ConvertType convert;
        std::vector<P> members;
    } cases[] = {
        {"vertical three", {".r.", ".r.", ".r."}, {1, 1}, ConvertType::None, {{1, 1}, {0, 1}, {2, 1}}},
        {"horizontal four", {"rrrr"}, {0, 1}, ConvertType::ToVertical, {{0, 1}, {0, 0}, {0, 2}, {0, 3}}},
        {"vertical four",
         {"r", "r", "r", "r"},
         {0, 0},
         ConvertType::ToHorizontal,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"line of five", {"rrrrr"}, {0, 2}, ConvertType::ToRainbow, {{0, 2}, {0, 0}, {0, 1}, {0, 3}, {0, 4}}},
        {"seven from the middle",
         {"rrrrrrr"},
         {0, 3},
         ConvertType::ToRainbow,
         {{0, 3}, {0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}}},
        {"L: two up, two right",
         {"r..", "r..", "rrr"},
         {2, 0},
         ConvertType::ToBomb,
         {{2, 0}, {0, 0}, {1, 0}, {2, 1}, {2, 2}}},
        {"L made along its row lists its column first",
         {"rrrr", "r...", "r..."},
         {0, 0},
         ConvertType::ToBomb,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"T from its bar",
         {"rrr", ".r.", ".r."},
         {0, 1},
         ConvertType::ToBomb,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 2}}},
        {"four down crossed by three",
         {".r.", "rrr", ".r.", ".r."},
         {1, 1},
         ConvertType::ToBomb,
         {{1, 1}, {0, 1}, {2, 1}, {3, 1}, {1, 0}, {1, 2}}},
        {"three with one above the middle",
         {".r.", "rrr"},
         {1, 1},
         ConvertType::None,
         {{1, 1}, {1, 0}, {1, 2}}},
        {"vertical five with a side arm of two",
         {"r..", "r..", "rrr", "r..", "r.."},
         {2, 0},
         ConvertType::ToRainbow,
         {{2, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}, {2, 1}, {2, 2}}},
        {"a side arm of one never joins",
         {"r..", "r..", "rr.", "r..", "r.."},
         {2, 0},
         ConvertType::ToRainbow,
         {{2, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 0}}},
        {"two in a row", {"rr"}, {0, 0}, ConvertType::None, {}},
        {"another colour ends the run", {"rrbrr"}, {0, 1}, ConvertType::None, {}},
        {"specials match by colour", {"HVB"}, {0, 1}, ConvertType::None, {{0, 1}, {0, 0}, {0, 2}}},
        {"a rainbow has no colour to match", {"RRR"}, {0, 0}, ConvertType::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.rows, 3);
        // Shapes are drawn from row 3 down, so positions written relative to the drawing are
        // shifted by 3: the L's origin {2, 0} is board cell (5, 0).
        const P origin{c.origin.row + 3, c.origin.col};
        // Counting without a list has to agree with the call that fills one.
        const int size = board->canBeBroken(origin, nullptr, false, nullptr);
        CandyList list(game);
        EXPECT_EQ(board->canBeBroken(origin, &list, false, nullptr), int(c.members.size()));
        EXPECT_EQ(size, int(c.members.size()));
        std::vector<P> expected;
        for (P p : c.members)
            expected.push_back({p.row + 3, p.col});
        EXPECT_EQ(positionsOf(list.candies), expected);
        // An empty group has no conversion to compare, so the None in the cases without members is
        // not asserted.
        if (!expected.empty()) {
            EXPECT_EQ(list.convertType, c.convert);
        }
        rebuild();
    }
}

TEST_F(BoardMatchTest, HintRecordsTheArmsThatJoin) {
    draw({"r..", "r..", "rrr", "r.."}, 2);
    int hint[Board::kHintSize];
    // The filler 9 shows which slots the call writes: slots 3 and 7 turn to 0, while slot 6, the
    // kind that canSwapCandies fills in, keeps its 9.
    std::fill(hint, hint + Board::kHintSize, 9);
    // From (4, 0) the run has 2 above, 0 left, 1 below and 2 right, so both arms join and the size
    // is 1 + 3 + 2 = 6. The record holds the row, the column and then the lengths up, left, down
    // and right.
    EXPECT_EQ(board->canBeBroken({4, 0}, nullptr, false, hint), 6); // u = 3, t = 2: a bomb
    const int expected[Board::kHintSize] = {4, 0, 2, 0, 1, 2, 9, 0};
    EXPECT_TRUE(std::equal(hint, hint + Board::kHintSize, expected));
    // A vertical three keeps its single side candy out of the record too.
    draw({"g.", "gg", "g."}, 7);
    // (8, 1) is green too, but one side candy is short of the two an arm needs. The right slot
    // still holds 2 from the call above, so the 0 below shows that an arm that does not join is
    // written as zero and not skipped.
    EXPECT_EQ(board->canBeBroken({8, 0}, nullptr, false, hint), 3);
    EXPECT_EQ(hint[Board::HintUp], 1);
    EXPECT_EQ(hint[Board::HintDown], 1);
    EXPECT_EQ(hint[Board::HintRight], 0);
}

TEST_F(BoardMatchTest, WhatEndsARunAndWhatStopsAnOrigin) {
    const struct {
        const char* name;
        // Puts one fault on the given candy or its cell, so that the same fault can be tried first
        // on a partner and then on the origin.
        std::function<void(Board*, ProbeCandy*)> spoil;
    } partners[] = {
        {"match block", [](Board* b, ProbeCandy* c) { b->getCell(c->row, c->col)->matchBlock = 1; }},
        {"reserved", [](Board*, ProbeCandy* c) { c->reserved = true; }},
        {"moving", [](Board*, ProbeCandy* c) { c->state = CandySprite::Moving; }},
        {"being destroyed", [](Board*, ProbeCandy* c) { c->state = CandySprite::Destroying; }},
        {"not matchable", [](Board*, ProbeCandy* c) { c->matchable = false; }},
    };
    for (const auto& p : partners) {
        SCOPED_TRACE(p.name);
        draw({"rrr"});
        // The cast needs the drawn candy to be a ProbeCandy.
        p.spoil(board, static_cast<ProbeCandy*>(board->getCandy(0, 2)));
        // Without (0, 2) the run is (0, 0) and (0, 1), one short of three, and the answer is 0
        // rather than the 2 that are left.
        EXPECT_EQ(board->canBeBroken({0, 0}, nullptr, false, nullptr), 0);
        // The same faults on the origin itself, except the block: only the cell check sees it.
        draw({"rrr"}, 2);
        p.spoil(board, static_cast<ProbeCandy*>(board->getCandy(2, 1)));
        const bool blockOnly = std::string(p.name) == "match block";
        // This overload does not look at matchBlock on the origin's own cell, so a blocked origin
        // still counts 3, while the row and column overload below gives 0. Code that has to
        // respect the block must not swap one for the other.
        EXPECT_EQ(board->canBeBroken({2, 1}, nullptr, false, nullptr), blockOnly ? 3 : 0);
        EXPECT_EQ(board->canBeBroken(2, 1), 0);
        rebuild();
    }
    // The row and column overload accepts a position off the grid and answers 0.
    EXPECT_EQ(board->canBeBroken(-1, 0), 0);
    EXPECT_EQ(board->canBeBroken({4, 4}, nullptr, false, nullptr), 0); // no candy
}

TEST_F(BoardMatchTest, ReservedMembersAreTakenOnce) {
    draw({"rrr", "..r", "..r"});
    CandyList list(game);
    // The true asks for the members to be marked as reserved. From (0, 0) the call collects the
    // row alone: (1, 2) and (2, 2) hang under (0, 2) and lie in neither the origin's row nor its
    // column.
    EXPECT_EQ(board->canBeBroken({0, 0}, &list, true, nullptr), 3);
    for (CandySprite* c : list.candies)
        EXPECT_TRUE(c->reserved);
    // The corner is taken: the column below it is only two long now.
    EXPECT_EQ(board->canBeBroken({1, 2}, nullptr, false, nullptr), 0);
    // A list takes the next number from the game when it is constructed, which is why the second
    // one is higher by 1 without having collected anything.
    EXPECT_GT(list.uid, 0);
    EXPECT_EQ(game.lastUid, list.uid);
    CandyList next(game);
    EXPECT_EQ(next.uid, list.uid + 1);
}

TEST_F(BoardMatchTest, SwapOfFourMakesAStripedGroup) {
    // Red at (5,2), (5,3), (5,5); the candy at (5,4) trades with the red one above it.
    draw({"....r", "..rrgr"}, 4);
    const std::string before = snapshot();
    CandySprite* other = nullptr;
    int hint[Board::kHintSize] = {};
    // After the trade, row 5 would be red from column 2 to column 5, four in a row through (5, 4).
    // The call answers this without leaving the candies exchanged, so other is still found at (4,
    // 4) and the snapshot matches.
    EXPECT_EQ(board->canSwapCandies({5, 4}, pro::Direction::Up, &other, true, true, hint), 4);
    EXPECT_EQ(other, board->getCandy(4, 4));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(board->pendingLists.count, 1);
    const CandyList* list = board->pendingLists[0];
    EXPECT_EQ(list->convertType, ConvertType::ToVertical);
    // byUser follows the second of the two flags passed before the hint: true here, false in the
    // combination test below.
    EXPECT_TRUE(list->byUser);
    EXPECT_EQ(list->reason, ExplosionReason::Match);
    EXPECT_EQ(list->candies[0], board->getCandy(4, 4)); // the candy that moves in is the origin
    // Tested cell (5, 4), then 0 up, 2 left, 0 down and 1 right, with the kind saying that the
    // group forms at the first of the two cells.
    const int expected[Board::kHintSize] = {5, 4, 0, 2, 0, 1, Board::HintAtFirst, 0};
    EXPECT_TRUE(std::equal(hint, hint + Board::kHintSize, expected));
}

// A refusal has its own result, kSwapRefused, while an allowed swap that makes no run gives 0, as
// the next test expects. A refused swap must leave neither a pending list nor a changed board.
TEST_F(BoardMatchTest, RefusedSwapsChangeNothing) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        P pos;
        pro::Direction d;
        std::function<void(Board*)> setup;
    } cases[] = {
        {"frozen first cell",
         {"rg"},
         {0, 0},
         pro::Direction::Right,
         [](Board* b) { b->getCell(0, 0)->moveBlock = b->getCell(0, 0)->swapBlock = 1; }},
        {"tied neighbour",
         {"rg"},
         {0, 0},
         pro::Direction::Right,
         [](Board* b) { b->getCell(0, 1)->swapBlock = 1; }},
        {"no neighbour candy", {"r"}, {0, 0}, pro::Direction::Right, {}},
        {"off the grid", {"r"}, {0, 0}, pro::Direction::Up, {}},
        {"not a direction", {"rg"}, {0, 0}, pro::Direction(3), {}},
        {"immovable neighbour", {"rS"}, {0, 0}, pro::Direction::Right, {}},
        {"vault part", {"Wr"}, {0, 0}, pro::Direction::Right, {}},
        {"missing cell",
         {"rg"},
         {0, 0},
         pro::Direction::Right,
         [](Board* b) { b->getCell(0, 1)->info.exists = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.rows);
        // Cases written with {} hold an empty std::function, and calling one would throw.
        if (c.setup) c.setup(board);
        // Taken after the setup, so the comparison covers what canSwapCandies does and not the
        // blocks set by the case.
        const std::string before = snapshot();
        EXPECT_EQ(board->canSwapCandies(c.pos, c.d, nullptr, true, true, nullptr), Board::kSwapRefused);
        EXPECT_EQ(board->pendingLists.count, 0);
        EXPECT_EQ(snapshot(), before);
        rebuild();
    }
}

// A rainbow combines with a plain candy or another rainbow, and a striped candy with a bomb,
// without any run. A striped and a plain candy need a run as two plain ones do, and a stone
// refuses even a rainbow.
TEST_F(BoardMatchTest, SwapsOfSpecialsCombine) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int result;
    } cases[] = {
        {"striped with bomb", {"HB"}, Board::kSwapCombination},
        {"bomb with striped", {"BV"}, Board::kSwapCombination},
        {"plain with rainbow", {"gR"}, Board::kSwapCombination},
        {"rainbow with plain", {"Rg"}, Board::kSwapCombination},
        {"rainbow with rainbow", {"RR"}, Board::kSwapCombination},
        {"striped with plain, no run", {"Hg"}, 0},
        {"two plain, no run", {"gb"}, 0},
        {"rainbow with a stone", {"RS"}, Board::kSwapRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c.rows, 6);
        int hint[Board::kHintSize] = {};
        EXPECT_EQ(board->canSwapCandies({6, 0}, pro::Direction::Right, nullptr, true, false, hint), c.result);
        if (c.result == Board::kSwapCombination) {
            ASSERT_EQ(board->pendingLists.count, 1);
            const CandyList* list = board->pendingLists[0];
            EXPECT_EQ(positionsOf(list->candies), (std::vector<P>{{6, 0}, {6, 1}})); // the touched one first
            EXPECT_FALSE(list->byUser);
            // Slots 2 to 5 hold arm lengths when a run is found. A combination has no arms: its
            // record carries -1 in slot 5 and HintCombination as the kind.
            const int expected[Board::kHintSize] = {6, 0, 0, 0, 0, -1, Board::HintCombination, 0};
            EXPECT_TRUE(std::equal(hint, hint + Board::kHintSize, expected));
        } else {
            EXPECT_EQ(board->pendingLists.count, 0);
        }
        rebuild();
    }
}

TEST_F(BoardMatchTest, SwapMakingTwoGroupsRegistersTheTouchedCellsFirst) {
    // Swapping (2,1) red and (2,2) green makes a green run in column 1 and a red one in column 2.
    draw({".gr", ".gr", ".rg", ".gr", ".gr"});
    // The trade makes column 1 five greens and column 2 five reds. The result is 5, the size of
    // one group and not the 10 of both, so the second group shows up only in pendingLists.
    EXPECT_EQ(board->canSwapCandies({2, 1}, pro::Direction::Right, nullptr, true, true, nullptr), 5);
    ASSERT_EQ(board->pendingLists.count, 2);
    // Each group's origin is the candy that moved into the tested cell.
    EXPECT_EQ(board->pendingLists[0]->candies[0], board->getCandy(2, 2));
    EXPECT_EQ(board->pendingLists[1]->candies[0], board->getCandy(2, 1));
    EXPECT_EQ(board->pendingLists[0]->candies.count, 5);
    EXPECT_EQ(board->pendingLists[1]->candies.count, 5);
    EXPECT_NE(board->pendingLists[0]->uid, board->pendingLists[1]->uid);
    // On a tie the hint names the touched cell's group; a larger group at the other cell wins.
    int hint[Board::kHintSize] = {};
    board->canSwapCandies({2, 1}, pro::Direction::Right, nullptr, false, false, hint);
    EXPECT_EQ(hint[Board::HintKind], Board::HintAtFirst);
    EXPECT_EQ(P(hint[Board::HintRow], hint[Board::HintCol]), P(2, 1));
    // Blue at (4, 1) cuts the green run to rows 0 to 3, four candies against five reds, so the
    // hint moves to (2, 2).
    board->getCandy(4, 1)->kind.color = CandyColor::Blue;
    board->canSwapCandies({2, 1}, pro::Direction::Right, nullptr, false, false, hint);
    EXPECT_EQ(hint[Board::HintKind], Board::HintAtSecond);
    EXPECT_EQ(P(hint[Board::HintRow], hint[Board::HintCol]), P(2, 2));
}

TEST_F(BoardMatchTest, SwapAnimationsKeepTheBoardBusyUntilTheyEnd) {
    draw({"rg"}, 3);
    CandySprite* a = board->getCandy(3, 0);
    CandySprite* b = board->getCandy(3, 1);
    // Saved before the swap, because the candies' own positions change during it.
    const engine::Vec2 aPos = a->getPosition(), bPos = b->getPosition();
    board->hintsShown = true;
    board->hintCandies.add(a);
    int calls = 0;
    board->playSwapAnimation(a, b, [&] { ++calls; });
    // One swap adds one to busyCount although two candies move, and starting it also clears the
    // shown hints.
    EXPECT_EQ(board->busyCount, 1);
    EXPECT_EQ(board->hintCandies.count, 0);
    EXPECT_FALSE(board->hintsShown);
    EXPECT_EQ(board->getCandy(3, 1), a); // entered at once, moving on screen
    stepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_EQ(a->getPosition(), bPos);
    EXPECT_EQ(b->getPosition(), aPos);

    // The refused swap nudges and comes back; the other candy squeezes and recovers its scale.
    board->playNoSwapAnimation(a, b, [&] { ++calls; });
    EXPECT_EQ(board->busyCount, 1);
    // At 0.1 s the nudged candy is off its cell, and 0.2 s later it is back. Its position and the
    // other candy's scale are compared with a tolerance, unlike the exact landing of the real
    // swap.
    stepSeconds(0.1f);
    EXPECT_NE(a->getPosition(), bPos);
    stepSeconds(0.2f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_NEAR(a->getPosition().x, bPos.x, 0.01f);
    EXPECT_NEAR(b->getScaleX(), 1.0f, 0.001f);
    EXPECT_NEAR(b->getScaleY(), 1.0f, 0.001f);
    // A refused swap is motion only: a still holds (3, 1), where the first swap put it.
    EXPECT_EQ(board->getCandy(3, 1), a);
}

TEST_F(BoardMatchTest, ACandyRemovedWhileItSwapsDoesNotLeaveTheBoardBusy) {
    draw({"rgby"}, 3);
    int calls = 0;
    for (const bool swaps : {true, false}) {
        SCOPED_TRACE(swaps ? "swap" : "nudge");
        // The nudge round uses columns 2 and 3, because the swap round destroys a candy of the
        // left pair.
        const int col = swaps ? 0 : 2;
        CandySprite* a = board->getCandy(3, col);
        CandySprite* b = board->getCandy(3, col + 1);
        if (swaps)
            board->playSwapAnimation(a, b, [&calls] { ++calls; });
        else
            board->playNoSwapAnimation(a, b, [&calls] { ++calls; });
        stepSeconds(0.05f);
        // The candy goes 0.05 s into its motion. Giving back busyCount and running the callback
        // must not depend on this candy finishing, or the board would stay busy.
        a->destroyImmediately(true, false);
        stepSeconds(0.3f);
        EXPECT_EQ(board->busyCount, 0);
    }
    // Both callbacks ran, so whoever waits for the end of a swap goes on even when the candy is
    // gone.
    EXPECT_EQ(calls, 2);
}

} // namespace
