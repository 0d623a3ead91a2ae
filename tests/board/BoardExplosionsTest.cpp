// What a group becomes and scores, and the combinations of two specials, on boards of real candies.
#include <cstdlib>

#include "TurnFixture.h"

namespace {

using P = pro::IntVec2;

// Adds nothing to TurnFixture; it gives the tests their own suite name.
class BoardExplosionsTest : public TurnFixture {};

struct ShapeCase {
    // The rows are a text picture of the board: a lower-case letter is a plain colour and '-' only
    // holds a column's place. group lists the cells matched once the candy at from has moved in
    // direction d, not the cells as drawn.
    const char* name;
    std::vector<std::string> rows;
    P from;
    pro::Direction d;
    CandyType special; // None: no special
    std::vector<P> group;
};

// The moved red candy lands on (5, 2) in every case; the special is born there.
TEST_F(BoardExplosionsTest, EachShapeMakesItsSpecialWhereTheMovedCandyLandedAndScoresEveryCandy) {
    // Each shape is complete only after the swap. For the L, the red at (5, 3) moves left to (5,
    // 2), where the column (3, 2), (4, 2) meets the row (5, 0), (5, 1): five candies in two lines
    // of three, which make a bomb.
    const std::vector<ShapeCase> cases = {
        {"three in a row",
         {"", "", "", "", "--r", "rr-"},
         {4, 2},
         pro::Direction::Down,
         CandyType::None,
         {{5, 0}, {5, 1}, {5, 2}}},
        {"four in a row",
         {"", "", "", "", "--r", "rr-r"},
         {4, 2},
         pro::Direction::Down,
         CandyType::Vertical,
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},
        {"four in a column",
         {"", "", "", "--r", "--r", "-r-", "--r"},
         {5, 1},
         pro::Direction::Right,
         CandyType::Horizontal,
         {{3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {"L",
         {"", "", "", "--r", "--r", "rr-r"},
         {5, 3},
         pro::Direction::Left,
         CandyType::Bomb,
         {{3, 2}, {4, 2}, {5, 2}, {5, 0}, {5, 1}}},
        {"T",
         {"", "", "", "", "--r", "-r-r", "--r", "--r"},
         {4, 2},
         pro::Direction::Down,
         CandyType::Bomb,
         {{5, 2}, {6, 2}, {7, 2}, {5, 1}, {5, 3}}},
        {"four crossing three",
         {"", "", "", "", "--r", "rr-r", "--r", "--r"},
         {4, 2},
         pro::Direction::Down,
         CandyType::Bomb,
         {{5, 2}, {6, 2}, {7, 2}, {5, 0}, {5, 1}, {5, 3}}},
        {"five in a row",
         {"", "", "", "", "--r", "rr-rr"},
         {4, 2},
         pro::Direction::Down,
         CandyType::Rainbow,
         {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
    };
    for (const ShapeCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        // A fresh board for each case, since the label count, the cascade count and the turn score
        // below are exact totals.
        rebuild();
        build(sc.rows);
        ASSERT_GT(swap(sc.from.row, sc.from.col, sc.d), 0);
        ASSERT_EQ(board->pendingLists.count, 1);
        ASSERT_TRUE(board->explodeCandies());
        stepSeconds(1.0f);

        // Every member scores 610, and the birth cell shows the bonus on the same label: 910 for a
        // stripe or a bomb, 1210 for a rainbow. Five in a row therefore adds up to 5 * 610 + 600 =
        // 3650.
        const int bonus = sc.special == CandyType::Rainbow ? 600 : sc.special == CandyType::None ? 0 : 300;
        for (const P& p : sc.group) {
            const bool born = sc.special != CandyType::None && p == P{5, 2};
            SCOPED_TRACE(testing::Message() << "cell " << p.row << "," << p.col);
            EXPECT_EQ(labelAt(p.row, p.col), born ? 610 + bonus : 610);
            const CandySprite* left = board->getCandy(p.row, p.col);
            if (!born) {
                EXPECT_EQ(left, nullptr);
                continue;
            }
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->kind.type, sc.special);
            EXPECT_EQ(left->kind.color,
                      sc.special == CandyType::Rainbow ? CandyColor::None : CandyColor::Red);
        }
        EXPECT_EQ(int(view->labels.size()), int(sc.group.size()));
        EXPECT_EQ(view->countFile(kConvertFlashFile), sc.special == CandyType::None ? 0 : 1);
        EXPECT_EQ(view->cascadeCount, 1);
        EXPECT_EQ(view->turnScore, 610 * int(sc.group.size()) + bonus);
    }
}

TEST_F(BoardExplosionsTest, AShapeTheBoardFoundPutsItsSpecialOnOneOfItsMembers) {
    // A plus through (5, 2), already standing.
    const std::vector<P> group = {{4, 2}, {5, 1}, {5, 2}, {5, 3}, {6, 2}};
    // No swap tells where the special belongs, so the board draws one of the five members. The
    // seed is set after building so that it governs this draw, and the test accepts any place but
    // exactly one bomb, labelled 610 + 300.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        rebuild();
        build({"", "", "", "", "--r", "-rrr", "--r"});
        random.seed(seed);
        ASSERT_TRUE(board->explodeCandies());
        stepSeconds(1.0f);
        int bombs = 0;
        for (const P& p : group)
            if (const CandySprite* c = board->getCandy(p.row, p.col)) {
                EXPECT_EQ(c->kind.type, CandyType::Bomb);
                EXPECT_EQ(labelAt(p.row, p.col), 910);
                ++bombs;
            }
        EXPECT_EQ(bombs, 1);
    }
}

TEST_F(BoardExplosionsTest, TheLargestShapeTakesTheCandiesItShares) {
    // Five in row 5 whose middle starts a column of three going down: one group of seven.
    build({"", "", "", "", "", "rrrrr", "--r", "--r"});
    ASSERT_TRUE(board->explodeCandies());
    stepSeconds(1.0f);
    // The shared candy (5, 2) counts once, so five and three make 5 + 3 - 1 = 7 labels in one
    // cascade. The line of five decides the special, which is the only one of the seven cells left
    // filled.
    EXPECT_EQ(view->cascadeCount, 1);
    EXPECT_EQ(int(view->labels.size()), 7);
    int rainbows = 0, left = 0;
    for (const P& p : std::vector<P>{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {6, 2}, {7, 2}})
        if (const CandySprite* c = board->getCandy(p.row, p.col)) {
            ++left;
            rainbows += c->kind.type == CandyType::Rainbow;
        }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(rainbows, 1);
}

TEST_F(BoardExplosionsTest, ASpecialBornInAStepSurvivesTheOtherGroupsOfThatStep) {
    build({"", "", "", "", "--r", "rr-r"});
    ASSERT_GT(swap(4, 2, pro::Direction::Down), 0);
    ASSERT_TRUE(board->explodeCandies());
    // Read before any time is stepped, while the mark set at its birth still stands. The mark
    // absorbs one hit: the list below takes it off and leaves the candy itself alone.
    CandySprite* special = board->getCandy(5, 2);
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->reserved);
    // A later group of the same step that takes the new candy only clears its mark.
    CandyList list(game, 0);
    list.candies.add(special);
    board->explodeCandyList(list);
    EXPECT_FALSE(special->destroyed);
    EXPECT_FALSE(special->reserved);
}

TEST_F(BoardExplosionsTest, ConversionsMakeTheirKindAndOnlySpecialsFlash) {
    build({"", "", "", "", "rgb"});
    struct Case {
        ConvertType type;
        CandyType made;
        CandyColor color;
    };
    const Case cases[] = {{ConvertType::ToHorizontal, CandyType::Horizontal, CandyColor::Red},
                          {ConvertType::ToVertical, CandyType::Vertical, CandyColor::Red},
                          {ConvertType::ToBomb, CandyType::Bomb, CandyColor::Red},
                          {ConvertType::ToRainbow, CandyType::Rainbow, CandyColor::None},
                          {ConvertType::ToLava, CandyType::Lava, CandyColor::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // All conversions run on the same cell, each replacing what the one before made. Red is
        // asked for every time, but a rainbow and a lava come out without a colour. The candy
        // starts as Converted and must be Idle after 0.35 seconds.
        CandySprite* made = board->convertCandy({4, 0}, CandyColor::Red, c.type, 0, false);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(board->getCandy(4, 0), made);
        EXPECT_EQ(made->kind.type, c.made);
        EXPECT_EQ(made->kind.color, c.color);
        EXPECT_EQ(made->state, CandySprite::Converted);
        stepSeconds(0.35f);
        EXPECT_EQ(made->state, CandySprite::Idle);
    }
    // A type that makes nothing still takes the old candy away.
    EXPECT_EQ(board->convertCandy({4, 1}, CandyColor::Red, ConvertType::None, 0, false), nullptr);
    EXPECT_EQ(board->getCandy(4, 1), nullptr);
    const int labels = int(view->labels.size());
    const int score = level->score;
    board->convertCandy({4, 2}, CandyColor::Blue, ConvertType::ToBomb, 300, true);
    ASSERT_EQ(int(view->labels.size()), labels + 1);
    EXPECT_EQ(view->labels.back().score, 300);
    EXPECT_EQ(level->score, score + 300) << "counted once, by the board";
}

// --- The combinations ---

struct ComboCase {
    const char* name;
    std::vector<std::string> rows;
    P from;
    pro::Direction d;
    // Whether a cell of the board after the swap (its letters) must end up cleared.
    std::function<bool(int r, int c, const std::vector<std::string>& afterSwap)> cleared;
    // The partner is removed at once.
    bool absorbed;
};

// Tests a square around (r0, c0), so reach 1 is 3 by 3 cells. Passing 0 for both columns or both
// rows turns it into a band: within(r, 0, 4, 0, 1) is true for rows 3 to 5.
bool within(int r, int c, int r0, int c0, int reach) {
    return std::abs(r - r0) <= reach && std::abs(c - c0) <= reach;
}

TEST_F(BoardExplosionsTest, TheCombinationsClearTheirPatternsAtEdgesAndPastHoles) {
    // Builds the check for a rainbow with a plain candy. The snapshot shows 'R' on the rainbow's
    // cell, so that cell is named separately, at its place after the swap. Both values are
    // captured by copy because the inner function outlives this call.
    auto colour = [](char letter, P rainbowCell) {
        return [letter, rainbowCell](int r, int c, const std::vector<std::string>& s) {
            return s[r][c] == letter || P{r, c} == rainbowCell;
        };
    };
    // The pattern is centred on the cell where the dragged candy lands. The bomb at (0, 8) dragged
    // down lands on (1, 8), so its three rows are 0 to 2 and its three columns are cut by the edge
    // to 7 and 8. The two bombs meet on (9, 1) with reach 2, giving rows 7 to 9 and columns 0 to
    // 3.
    const std::vector<ComboCase> cases = {
        {"rainbow dragged onto a plain candy",
         {"", "", "", "", "Rg"},
         {4, 0},
         pro::Direction::Right,
         colour('g', {4, 1}),
         false},
        {"plain candy dragged onto a rainbow",
         {"", "", "", "", "", "", "", "", "", "-------bR"},
         {9, 7},
         pro::Direction::Right,
         colour('b', {9, 7}),
         false},
        {"two striped candies cross at the edge, past a hole",
         {"", "- ", "", "", "HV"},
         {4, 0},
         pro::Direction::Right,
         [](int r, int c, auto&) { return r == 4 || c == 1; },
         true},
        {"a striped candy dragged onto a bomb in its row",
         {"", "", "", "", "---HB"},
         {4, 3},
         pro::Direction::Right,
         [](int r, int c, auto&) { return within(r, 0, 4, 0, 1) || within(0, c, 0, 4, 1); },
         true},
        {"a bomb dragged down onto a striped candy in the corner",
         {"--------B", "--------V"},
         {0, 8},
         pro::Direction::Down,
         [](int r, int c, auto&) { return r <= 2 || c >= 7; },
         true},
        {"two bombs in the corner beside a hole",
         {"", "", "", "", "", "", "", "", "-- ", "BB"},
         {9, 0},
         pro::Direction::Right,
         [](int r, int c, auto&) { return within(r, c, 9, 1, 2); },
         true},
        {"two rainbows",
         {"", " ", "", "", "RR"},
         {4, 0},
         pro::Direction::Right,
         [](int, int, auto&) { return true; },
         true},
    };
    for (const ComboCase& cc : cases) {
        SCOPED_TRACE(cc.name);
        rebuild();
        build(cc.rows);
        ASSERT_EQ(swap(cc.from.row, cc.from.col, cc.d), Board::kSwapCombination);
        // Taken between swap and explosion, because the expected patterns are read from the
        // letters where the swap left them.
        const std::vector<std::string> afterSwap = snapshot();
        ASSERT_TRUE(board->explodeCandies());
        // The swap has put the partner on the dragged candy's old cell. No time has been stepped
        // yet, so this shows that explodeCandies() itself took it away.
        if (cc.absorbed) {
            EXPECT_EQ(board->getCandy(cc.from.row, cc.from.col), nullptr) << "partner not absorbed";
        }
        playOutWithoutRefill();
        const std::vector<std::string> after = snapshot();
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                // Holes are neither cleared nor filled, whatever the pattern says about them.
                if (afterSwap[r][c] == ' ') {
                    EXPECT_EQ(after[r][c], ' ');
                    continue;
                }
                const bool expected = cc.cleared(r, c, afterSwap);
                EXPECT_EQ(after[r][c] == '.', expected) << "cell " << r << "," << c << "\n" << joined(after);
            }
        EXPECT_TRUE(board->checkQuiet());
        EXPECT_EQ(board->busyCount, 0);
        EXPECT_EQ(board->sweepCount, 0);
    }
}

// The rainbow turns every red candy into its partner's kind before blasting it.
TEST_F(BoardExplosionsTest, ARainbowWithAStripeOrABombFiresThatPatternFromEveryCandyOfItsColour) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        P from;
        pro::Direction d;
        bool bombs;
    };
    const Case cases[] = {
        {"rainbow onto a striped candy",
         {"r", "", "", "", "RH", "", "", "------r", "", "---r"},
         {4, 0},
         pro::Direction::Right,
         false},
        {"striped candy onto a rainbow",
         {"r", "", "", "", "VR", "", "", "------r", "", "---r"},
         {4, 0},
         pro::Direction::Right,
         false},
        {"rainbow onto a bomb",
         {"r", "", "", "", "RB", "", "", "------r", "", "---r"},
         {4, 0},
         pro::Direction::Right,
         true},
        {"bomb onto a rainbow",
         {"r", "", "", "", "BR", "", "", "------r", "", "---r"},
         {4, 0},
         pro::Direction::Right,
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rebuild();
        build(k.rows);
        // With a stripe, each red may fire its row or its column; the seed makes the run
        // repeatable.
        random.seed(7);
        ASSERT_EQ(swap(k.from.row, k.from.col, k.d), Board::kSwapCombination);
        std::vector<P> reds;
        P rainbow{-1, -1};
        const std::vector<std::string> afterSwap = snapshot();
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                // In the first case the swap puts the rainbow on (4, 1) and the striped candy on
                // (4, 0), so the reds are (0, 0), (4, 0), (7, 6) and (9, 3). The partner counts as
                // a red whichever special letter it has.
                if (afterSwap[r][c] == 'R') rainbow = {r, c};
                if (afterSwap[r][c] == 'r' || afterSwap[r][c] == 'H' || afterSwap[r][c] == 'V' ||
                    afterSwap[r][c] == 'B')
                    reds.push_back({r, c});
            }
        // Also proves that the background holds no red of its own, which would fire too.
        ASSERT_EQ(reds.size(), 4u);
        ASSERT_TRUE(board->explodeCandies());
        playOutWithoutRefill();
        const std::vector<std::string> after = snapshot();
        // For bombs this is exactly the cleared area. For stripes it is the widest possible one,
        // since it allows both the row and the column of each red.
        auto reached = [&](int r, int c) {
            for (const P& p : reds)
                if (k.bombs ? within(r, c, p.row, p.col, 1) : (r == p.row || c == p.col)) return true;
            return P{r, c} == rainbow;
        };
        for (const P& p : reds)
            EXPECT_EQ(after[p.row][p.col], '.') << "red at " << p.row << "," << p.col;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                // Bombs are held to the exact area. Stripes are held here only to leaving
                // everything outside it alone; the loop after this one asks for the lines
                // themselves.
                if (k.bombs) {
                    EXPECT_EQ(after[r][c] == '.', reached(r, c)) << r << "," << c << "\n" << joined(after);
                } else if (!reached(r, c)) {
                    EXPECT_NE(after[r][c], '.') << r << "," << c << "\n" << joined(after);
                }
            }
        if (!k.bombs) {
            // Each red fired a whole row or a whole column.
            for (const P& p : reds) {
                bool row = true, col = true;
                for (int i = 0; i < kBoardCols; ++i)
                    row = row && after[p.row][i] == '.';
                for (int i = 0; i < kBoardRows; ++i)
                    col = col && after[i][p.col] == '.';
                EXPECT_TRUE(row || col) << "red at " << p.row << "," << p.col << "\n" << joined(after);
            }
        }
        EXPECT_TRUE(board->checkQuiet());
    }
}

TEST_F(BoardExplosionsTest, TheCandyAConversionReplacesCountsAtOnce) {
    // The goal asks for 5 of the red candy that stands at (0, 0). The goal bar is on show, yet the
    // count falls to 4 within the call itself and no sweep is left pending.
    build({"r"}, {{3, 5}});
    showGoalBar();
    board->convertCandy({0, 0}, CandyColor::Red, ConvertType::ToBomb, 0, false);
    EXPECT_EQ(level->targets[0].remaining, 4);
    EXPECT_EQ(board->sweepCount, 0) << "nothing flies";
}

TEST_F(BoardExplosionsTest, ASpecialTakenAwayBeforeItSettlesLeavesNothingToSettleItsNextUse) {
    // Its pooled object may come back as another candy: the old Converted -> Idle must not reach it.
    build({"r"});
    CandySprite* made = board->convertCandy({0, 0}, CandyColor::Red, ConvertType::ToBomb, 0, false);
    ASSERT_NE(made, nullptr);
    // The change back to Idle waits on the rules clock, filed under the candy object. Seeing it
    // here gives the check after the removal its meaning.
    EXPECT_TRUE(layer->rulesClock.hasPending(made));
    made->destroyImmediately(true, false);
    EXPECT_FALSE(layer->rulesClock.hasPending(made));
}

TEST_F(BoardExplosionsTest, AStripedCandyWithAPlainOneIsNoCombination) {
    build({"", "", "", "", "Hg"});
    EXPECT_EQ(swap(4, 0, pro::Direction::Right), 0);
    EXPECT_EQ(board->pendingLists.count, 0);
    // The refused pair is also handed over directly, past the swap. The function must report false
    // and leave the striped candy undestroyed.
    CandyList list(game, 2);
    list.candies.add(board->getCandy(4, 0));
    list.candies.add(board->getCandy(4, 1));
    EXPECT_FALSE(board->explodeSpecialCandies(list, 610));
    EXPECT_FALSE(board->getCandy(4, 0)->destroyed);
}

} // namespace

namespace {

// A beam keeps its target across the warming; the pool may hand that object out again meanwhile.
TEST_F(BoardExplosionsTest, ABeamWhoseTargetWentAwayLeavesTheObjectsNextCandyAlone) {
    build({"r", "", "", "", "Rr"});
    ASSERT_EQ(swap(4, 0, pro::Direction::Right), Board::kSwapCombination);
    ASSERT_TRUE(board->explodeCandies());
    stepSeconds(0.2f);
    CandySprite* gone = board->getCandy(0, 0);
    // The order matters: (9, 8) is emptied first, so the beam's target is the last object returned
    // and the first handed out again when place() fills that cell.
    board->getCandy(9, 8)->destroyImmediately(true, false);
    gone->destroyImmediately(true, false);
    CandySprite* reused = place(9, 8, kindOf(CandyType::Color, CandyColor::Red));
    ASSERT_EQ(reused, gone) << "the pool hands the last object back first";
    // Time enough for the beams to fire. The empty (4, 0), where the swap put the other red, shows
    // that they did.
    stepSeconds(3.0f);
    EXPECT_EQ(board->getCandy(9, 8), reused);
    EXPECT_FALSE(reused->destroyed);
    EXPECT_EQ(board->getCandy(4, 0), nullptr);
}

// A stripe with a bomb in its row sweeps the rows first; in its column, the columns first.
TEST_F(BoardExplosionsTest, BombWithStripeSweepsAlongTheSwapFirst) {
    struct Case {
        std::vector<std::string> rows;
        P from;
        pro::Direction d;
        P early, late; // hit by the first sweeps / only by the second
    };
    // Both swaps meet on (4, 4), and both probe cells lie four cells from it: the early one along
    // the swap, the late one across it.
    const Case cases[] = {{{"", "", "", "", "---HB"}, {4, 3}, pro::Direction::Right, {4, 0}, {0, 4}},
                          {{"", "", "", "----B", "----V"}, {3, 4}, pro::Direction::Down, {0, 4}, {4, 0}}};
    for (const Case& k : cases) {
        rebuild();
        build(k.rows);
        ASSERT_EQ(swap(k.from.row, k.from.col, k.d), Board::kSwapCombination);
        ASSERT_TRUE(board->explodeCandies());
        // Both passes together count as one sweep, which is given back by the end.
        EXPECT_EQ(board->sweepCount, 1);
        // The first sweeps start after 0.4 s and reach four cells away 0.57 s later (the candy is
        // gone 0.13 s after that); the second sweeps start 0.4 s after the first.
        stepSeconds(1.25f);
        EXPECT_EQ(board->getCandy(k.early.row, k.early.col), nullptr);
        EXPECT_NE(board->getCandy(k.late.row, k.late.col), nullptr);
        // The late cell is empty after 0.4 + 0.4 + 0.57 + 0.13 = 1.5 seconds; this step goes on to
        // 2.25.
        stepSeconds(1.0f);
        EXPECT_EQ(board->getCandy(k.late.row, k.late.col), nullptr);
        EXPECT_EQ(board->sweepCount, 0);
    }
}

TEST_F(BoardExplosionsTest, OnlyAPrimedBombKeepsItsMarkWhenMarksAreCleared) {
    build({"BBr"});
    board->getCandy(0, 1)->kind.level = 1;
    // Same level as the primed bomb but another type, so a rule that looked at the level alone
    // would be caught.
    CandySprite* timebomb = replaceAt(0, 3, kindOf(CandyType::Timebomb, CandyColor::Red, 1));
    for (int c = 0; c < 4; ++c)
        board->getCandy(0, c)->reserved = true;
    board->clearCandiesReserved();
    EXPECT_FALSE(board->getCandy(0, 0)->reserved) << "a fresh bomb";
    EXPECT_TRUE(board->getCandy(0, 1)->reserved) << "a primed bomb";
    EXPECT_FALSE(board->getCandy(0, 2)->reserved);
    EXPECT_FALSE(timebomb->reserved) << "another candy of level 1";
}

TEST_F(BoardExplosionsTest, AMemberAlreadyBeingDestroyedIsLeftToItsOwnHit) {
    build({"rrr"});
    CandySprite* waiting = board->getCandy(0, 1);
    // Its own hit is a second away and no time is stepped, so a destruction seen here could come
    // only from explodeCandy(). The -1 below stands for a cell without a label.
    waiting->destroyDelay(1.0f, game.generateUid(), ExplosionReason::Blast, 600, false, CandyColor::None);
    board->explodeCandy(waiting, game.generateUid(), ExplosionReason::Match, ConvertType::None, nullptr, 610,
                        false);
    EXPECT_FALSE(waiting->destroyed);
    EXPECT_EQ(labelAt(0, 1), -1);
}

// Swaps and hits of real candies that only their own classes answer.
TEST_F(BoardExplosionsTest, APlainCandySwappedWithAJarCompletesItsLine) {
    build({"", "", "", "", "--r", "rr"});
    replaceAt(5, 2, kindOf(CandyType::Jar));
    // The return value is the size of the match: the red moves down to (5, 2) beside (5, 0) and
    // (5, 1), and the jar moves up in exchange.
    EXPECT_EQ(swap(4, 2, pro::Direction::Down), 3);
}

TEST_F(BoardExplosionsTest, NeighbourAndBlastHitsLeaveTheFloorToThePattern) {
    build({});
    for (ExplosionReason reason :
         {ExplosionReason::Neighbor, ExplosionReason::Blast, ExplosionReason::Match}) {
        SCOPED_TRACE(int(reason));
        CandySprite* jar = replaceAt(2, 2, kindOf(CandyType::Jar));
        CandySprite* jelly = board->addNewBottomCandy(2, 2, kindOf(CandyType::Jelly, CandyColor::None, 3));
        jar->destroy(game.generateUid(), reason, 0, false, CandyColor::Red);
        EXPECT_TRUE(jar->destroyed);
        // All three reasons destroy the jar, but only a match reaches the jelly below it, taking
        // it from 3 to 2.
        EXPECT_EQ(jelly->kind.level, reason == ExplosionReason::Match ? 2 : 3);
        // Empties the floor and lets the jar finish, so that the next reason starts from the same
        // position.
        jelly->destroyImmediately(true, false);
        stepSeconds(0.3f);
    }
}

TEST_F(BoardExplosionsTest, ACoveredCandyWaitsForItsLastDelayedHit) {
    build({});
    CandySprite* candy = board->getCandy(2, 2);
    board->addNewTopCandy(2, 2, kindOf(CandyType::Frozen, CandyColor::None, 3));
    candy->destroyDelay(0.1f, game.generateUid(), ExplosionReason::Blast, 600, false, CandyColor::None);
    candy->destroyDelay(0.5f, game.generateUid(), ExplosionReason::Blast, 600, false, CandyColor::None);
    // At 0.3 seconds the first hit has come and the second has not; at 0.7 both have. The ice of
    // level 3 shields the candy from them, so it returns to Idle instead of being destroyed.
    stepSeconds(0.3f);
    EXPECT_EQ(candy->state, CandySprite::Destroying) << "one hit still to come";
    stepSeconds(0.4f);
    EXPECT_EQ(candy->state, CandySprite::Idle);
    EXPECT_FALSE(candy->destroyed);
}

TEST_F(BoardExplosionsTest, ARainbowFromThePoolAimsAtNoColourOfItsEarlierUse) {
    build({});
    CandySprite* rainbow = replaceAt(2, 2, kindOf(CandyType::Rainbow));
    rainbow->targetColor = CandyColor::Red;
    // The colour was set by hand and the candy now goes back to its pool; place() then gets the
    // same object, whose colour must have been reset on the way.
    rainbow->destroyImmediately(true, false);
    CandySprite* again = place(2, 2, kindOf(CandyType::Rainbow));
    ASSERT_EQ(again, rainbow);
    EXPECT_EQ(again->targetColor, CandyColor::None);
}

} // namespace
