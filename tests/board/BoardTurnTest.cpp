// The board's turn: the frame loop's operations, the per-frame and per-turn rules, the goal search.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TurnFixture.h"
#include "candy/BigCandySprite.h"
#include "candy/LavaCandySprite.h"

namespace {

using P = pro::IntVec2;

// Draws a small board for each test, drives the board's turn operations by hand and checks the
// cells, goals and return values that follow. In a drawing a letter is a candy, a dash or an
// undrawn cell gets a filler candy, and a space is a missing cell; in a snapshot a dot is an empty
// cell. Operations mark candies as destroyed at once, but cells empty and goals count down only as
// time passes, so many tests call stepSeconds before they look. Tests that loop over cases rebuild
// the board first, so that nothing carries over.
class BoardTurnTest : public TurnFixture {
protected:
    // The count of broken lava is cleared last, so lava broken during a test or the base teardown
    // cannot reach the next test.
    void TearDown() override {
        TurnFixture::TearDown();
        game.lavaExploded = 0;
    }
};

// Traces one swap through three rounds. Purple drops into (9, 0) and completes columns 0 to 2 of
// row 9. The oranges above columns 1 and 2 then fall beside the one at (9, 3), and once those are
// gone the red from (8, 3) lands beside the reds in columns 4 and 5.
TEST_F(BoardTurnTest, ASwapWithTwoCascadesRunsInTheFrameLoopsOrderAndEndsQuiet) {
    // The swap lines up purple in row 9; the fall brings orange together, then red.
    build({"", "", "", "", "", "", "", "", "poor", "-pporr"}, {{3, 50}}, "[6, 1]");
    enableSpawners({0});
    ASSERT_EQ(swap(8, 0, pro::Direction::Down), 3);

    // Three rounds of exploding and dropping, then the settled mark; an explosion without a drop
    // after it would change the string.
    EXPECT_EQ(runUntilSettled(), "EDEDED.");
    EXPECT_EQ(view->cascadeCount, 3);
    // Each candy is worth 10 more in every further round: 610, 620, then 630, with three candies
    // in each, 5580 in all.
    EXPECT_EQ(view->turnScore, 3 * 610 + 3 * 620 + 3 * 630);
    EXPECT_TRUE(board->checkQuiet());
    // Columns 1 to 3 lost two candies each and columns 4 and 5 one each. With only column 0 fed,
    // row 0 stays empty in columns 1 to 5 and row 1 in columns 2 and 3.
    const std::vector<std::string> after = snapshot();
    // The spawner fed column 0 with the level's only colour; the other columns kept their gaps.
    EXPECT_EQ(after[0], "o.....gby") << joined(after);
    // (1, 1) under the gap left at the top of column 1 took a candy sliding from the spawner's column.
    EXPECT_EQ(after[1], "go..bybyg") << joined(after);
}

// The purple row is a ready match from the start, yet the first explosion takes only the red row
// the swap completed. The second call takes the purple one and the third finds nothing. No drop
// runs in between, so the emptied cells stay empty and no new match can form.
TEST_F(BoardTurnTest, TheSwapsGroupsExplodeBeforeAnyOtherMatch) {
    build({"ppp", "", "", "", "--r", "rr-"});
    ASSERT_GT(swap(4, 2, pro::Direction::Down), 0);
    ASSERT_TRUE(board->explodeCandies());
    stepSeconds(0.5f);
    EXPECT_EQ(snapshot()[5].substr(0, 3), "...");
    EXPECT_EQ(snapshot()[0].substr(0, 3), "ppp");
    ASSERT_TRUE(board->explodeCandies());
    stepSeconds(0.5f);
    EXPECT_EQ(snapshot()[0].substr(0, 3), "...");
    EXPECT_FALSE(board->explodeCandies());
}

// One moving candy holds back the whole board, even from the far corner: (9, 8) has no part in the
// match in row 0. The destroyed flag is set within the call, so no time has to pass before it is
// read.
TEST_F(BoardTurnTest, NothingExplodesWhileACandyIsFalling) {
    build({"ppp"});
    CandySprite* falling = board->getCandy(9, 8);
    falling->state = CandySprite::Moving;
    EXPECT_FALSE(board->explodeCandies());
    EXPECT_FALSE(board->getCandy(0, 0)->destroyed);
    falling->state = CandySprite::Idle;
    EXPECT_TRUE(board->explodeCandies());
    EXPECT_TRUE(board->getCandy(0, 0)->destroyed);
}

TEST_F(BoardTurnTest, ABoardThatMatchedNothingIsScannedAgainOnceAnythingAScanReadsChanges) {
    // Each case draws a board that matches nothing, lets a frame find nothing twice (the second
    // time unscanned), then changes one thing a match depends on.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        // The first function runs before the scans and is null where the drawing already matches
        // nothing; the second makes the single change that completes the purple row.
        std::function<void(Board&)> before, change;
    } cases[] = {
        {"a colour", {"ppr"}, nullptr, [](Board& b) { b.getCandy(0, 2)->kind.color = CandyColor::Purple; }},
        {"a candy still again",
         {"ppp"},
         [](Board& b) { b.getCandy(0, 2)->state = CandySprite::Destroying; },
         [](Board& b) { b.getCandy(0, 2)->state = CandySprite::Idle; }},
        {"a match block gone",
         {"ppp"},
         [](Board& b) { b.getCell(0, 1)->matchBlock = 1; },
         [](Board& b) { b.getCell(0, 1)->matchBlock = 0; }},
        {"candies trading places",
         {"ppr", "--p"},
         nullptr,
         [](Board& b) { b.swapCandiesInternal(b.getCandy(0, 2), b.getCandy(1, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rebuild();
        build(c.rows);
        if (c.before) c.before(*board);
        EXPECT_FALSE(board->explodeCandies());
        // A result remembered from the call above is right here, since nothing has changed. The
        // call after the change must not reuse it.
        EXPECT_FALSE(board->explodeCandies());
        c.change(*board);
        EXPECT_TRUE(board->explodeCandies());
        EXPECT_TRUE(board->getCandy(0, 0)->destroyed);
    }
}

// --- Per-frame rules ---

constexpr long long kDropExit = 1 | 8;

// Only (9, 0) and (9, 1) are exits, and a cover on the second holds its drop. The update returns
// true just in the frames where a drop leaves, so the goal goes from 3 to 2, waits while the cover
// stays, and reaches 1 once it is lifted.
TEST_F(BoardTurnTest, DropsLeaveThroughExitsUnlessACoverHoldsThem) {
    build({}, {{11, 3}}, "", [](int r, int c) { return r == 9 && c < 2 ? kDropExit : 1; });
    for (int c = 0; c < 2; ++c)
        replaceAt(9, c, kindOf(CandyType::Drop, CandyColor::None, 1));
    board->getCell(9, 1)->moveBlock = 1;
    EXPECT_TRUE(board->onUpdate());
    // The cell is empty as soon as the drop leaves, while the goal is counted only after the
    // flight.
    EXPECT_EQ(board->getCandy(9, 0), nullptr);
    ASSERT_NE(board->getCandy(9, 1), nullptr);
    stepSeconds(CandySprite::kFlightTime); // a drop leaves for its goal
    EXPECT_EQ(level->targets[0].remaining, 2);
    // Nothing else leaves while the cover stays.
    EXPECT_FALSE(board->onUpdate());
    board->getCell(9, 1)->moveBlock = 0;
    EXPECT_TRUE(board->onUpdate());
    stepSeconds(CandySprite::kFlightTime);
    EXPECT_EQ(level->targets[0].remaining, 1);
}

// With the goal bar shown, the drop is counted as a sweep while it flies, and the goal stays at 3
// until it arrives. Both numbers change together at the end of the flight.
TEST_F(BoardTurnTest, ADropLeavingAnExitFliesToItsGoal) {
    build({}, {{11, 3}}, "", [](int r, int c) { return r == 9 && c == 0 ? kDropExit : 1; });
    showGoalBar();
    replaceAt(9, 0, kindOf(CandyType::Drop, CandyColor::None, 1));
    EXPECT_TRUE(board->onUpdate());
    EXPECT_EQ(board->getCandy(9, 0), nullptr);
    EXPECT_EQ(board->sweepCount, 1) << "on its way";
    EXPECT_EQ(level->targets[0].remaining, 3);
    stepSeconds(1.2f);
    EXPECT_EQ(board->sweepCount, 0);
    EXPECT_EQ(level->targets[0].remaining, 2);
}

// A hit does not remove a lamp but raises it to level 1. An update with one of the two lit leaves
// both standing; after the second is lit, the next update destroys the pair and scores 600 for
// each.
TEST_F(BoardTurnTest, LampsGoOffTogetherOnceEveryOneIsLit) {
    build({});
    CandySprite* lamps[2] = {replaceAt(3, 0, kindOf(CandyType::Lamp)),
                             replaceAt(3, 1, kindOf(CandyType::Lamp))};
    auto light = [this](CandySprite* lamp) {
        lamp->destroy(game.generateUid(), ExplosionReason::Neighbor, 0, false, CandyColor::Red);
    };
    light(lamps[0]);
    ASSERT_EQ(lamps[0]->kind.level, 1);
    EXPECT_FALSE(board->onUpdate());
    stepSeconds(0.3f);
    EXPECT_FALSE(lamps[0]->destroyed);
    light(lamps[1]);
    // Lamps going off is no reason to end the frame.
    EXPECT_FALSE(board->onUpdate());
    EXPECT_TRUE(lamps[0]->destroyed);
    EXPECT_TRUE(lamps[1]->destroyed);
    EXPECT_EQ(labelAt(3, 0), 600);
    EXPECT_EQ(labelAt(3, 1), 600);
}

// The first destroy only primes the bomb: it moves to level 1 and stays in its cell. It goes off
// from onQuiet, which returns true when it set something off and false when there was nothing to
// do, so the caller can tell that the board is busy again.
TEST_F(BoardTurnTest, APrimedBombGoesOffOnTheSettledBoard) {
    build({"", "", "", "", "----B"});
    EXPECT_FALSE(board->onQuiet());
    CandySprite* bomb = board->getCandy(4, 4);
    bomb->destroy(game.generateUid(), ExplosionReason::Match, 0, false, CandyColor::None);
    ASSERT_EQ(bomb->kind.level, 1);
    stepSeconds(1.0f);
    EXPECT_EQ(board->getCandy(4, 4), bomb);
    EXPECT_TRUE(board->checkQuiet());
    EXPECT_TRUE(board->onQuiet());
    stepSeconds(1.0f);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_FALSE(board->onQuiet());
}

// The red at (3, 5) is the delicate one: the rainbow lands on (4, 5), right below it, so a refill
// that started too early would move the target away from the cell its beam was aimed at.
TEST_F(BoardTurnTest, ARainbowsTurnIsNotOverBeforeItsBeamsHaveBlastedEveryTarget) {
    // The rainbow swapped onto the red candy beside it aims at every red one; the red above the cell
    // it lands on would be carried down by the refill once the rainbow has gone.
    build({"r-------r", "", "----r", "-----r", "----Rr", "", "", "r", "", "--------r"}, {{3, 50}},
          "[1, 1, 2, 1, 4, 1, 5, 1]");
    enableSpawners({0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(swap(4, 4, pro::Direction::Right), 10);

    const std::string log = runUntilSettled();
    ASSERT_EQ(log.back(), '.') << log;
    // Settled: the turn may end and the next move come; by now every red has been blasted.
    const std::vector<std::string> after = snapshot();
    // The search covers refilled cells too, so a red from the spawners would fail it just as a
    // missed target would.
    EXPECT_EQ(joined(after).find('r'), std::string::npos) << joined(after);
}

// --- The goal search ---

TEST_F(BoardTurnTest, NoTargetLeftTakesEveryBoardGoalIntoAccount) {
    // One row of the table: the goals as pairs of id and count, what to put on the board, whether
    // a further board is linked, and the answer expected from hasNoTarget.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> goals;
        std::function<void()> setUp;
        bool linked;
        bool expected;
    };
    auto put = [this](int r, int c, CandyKind kind) { replaceAt(r, c, kind); };
    // Most goals here are done when none of their pieces is left on the board or nothing remains
    // to collect. Tiles work the other way round and need one on every cell that can take one.
    // Colour goals give false whatever is on the board. A link to a next board reverses the answer
    // for drops but not for jars. With several goals, one unfinished goal is enough for false.
    const std::vector<Case> cases = {
        {"colour goals only", {{3, 5}}, [] {}, false, false},
        {"no jar left", {{10, 2}}, [] {}, false, true},
        {"a jar left", {{10, 2}}, [&] { put(2, 2, kindOf(CandyType::Jar)); }, false, false},
        {"a jar left, goal met",
         {{10, 2}},
         [&] {
             put(2, 2, kindOf(CandyType::Jar));
             level->targets[0].remaining = 0;
         },
         false,
         true},
        {"a level 2 drop does not keep a level 1 goal",
         {{11, 2}},
         [&] { put(2, 2, kindOf(CandyType::Drop, CandyColor::None, 2)); },
         false,
         true},
        {"a drop on a board linked onwards",
         {{11, 2}},
         [&] { put(2, 2, kindOf(CandyType::Drop, CandyColor::None, 1)); },
         true,
         true},
        {"no drop on a board linked onwards", {{11, 2}}, [] {}, true, false},
        {"a level 2 drop keeps a level 2 goal",
         {{12, 2}},
         [&] { put(2, 2, kindOf(CandyType::Drop, CandyColor::None, 2)); },
         false,
         false},
        {"no jar on a board linked onwards", {{10, 2}}, [] {}, true, true},
        {"ice left in a top stack",
         {{34, 2}},
         [&] { board->addNewTopCandy(4, 4, kindOf(CandyType::Frozen, CandyColor::None, 1)); },
         false,
         false},
        {"a jelly left",
         {{32, 2}},
         [&] { board->addNewBottomCandy(4, 4, kindOf(CandyType::Jelly, CandyColor::None, 1)); },
         false,
         false},
        {"tiles not yet on every cell",
         {{31, 5}},
         [&] { board->addNewBottomCandy(4, 4, kindOf(CandyType::Tile)); },
         false,
         false},
        {"tiles on every cell",
         {{31, 5}},
         [&] {
             for (int r = 0; r < kBoardRows; ++r)
                 for (int c = 0; c < kBoardCols; ++c)
                     board->addNewBottomCandy(r, c, kindOf(CandyType::Tile));
         },
         false,
         true},
        {"no ground left", {{30, 2}}, [] {}, false, true},
        {"ground left",
         {{30, 2}},
         [&] { board->addNewGroundCandy(4, 4, kindOf(CandyType::Ground, CandyColor::None, 1)); },
         false,
         false},
        {"tiles on every cell but under a stone",
         {{31, 5}},
         [&] {
             // The stone's cell is excused from having a tile, while the emptied cell at (3, 3)
             // does get one. The next case leaves that empty cell bare to show that lacking a
             // candy is no excuse.
             put(2, 2, kindOf(CandyType::Stone));
             board->getCandy(3, 3)->destroyImmediately(true, false);
             for (int r = 0; r < kBoardRows; ++r)
                 for (int c = 0; c < kBoardCols; ++c)
                     if (r != 2 || c != 2) board->addNewBottomCandy(r, c, kindOf(CandyType::Tile));
         },
         false,
         true},
        {"no tile on an empty cell",
         {{31, 5}},
         [&] {
             board->getCandy(3, 3)->destroyImmediately(true, false);
             for (int r = 0; r < kBoardRows; ++r)
                 for (int c = 0; c < kBoardCols; ++c)
                     if (r != 3 || c != 3) board->addNewBottomCandy(r, c, kindOf(CandyType::Tile));
         },
         false,
         false},
        {"one of two goals left",
         {{10, 2}, {13, 1}},
         [&] { put(2, 2, kindOf(CandyType::WoodenBox)); },
         false,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rebuild();
        build({}, k.goals);
        // The set-up functions read the board member when they are called, not when the table is
        // made, so they act on the board just rebuilt.
        k.setUp();
        Board next(*level->info.boards[0], game);
        if (k.linked) board->nextBoard = &next;
        EXPECT_EQ(board->hasNoTarget(), k.expected);
        // The linked board is a local of this loop pass, so the pointer must be cleared before it
        // goes out of scope.
        board->nextBoard = nullptr;
    }
}

// --- Per-turn rules ---

TEST_F(BoardTurnTest, TheTileGoalIsDoneWhenEveryCellOfThePlayfieldHasATile) {
    // The spaces cut six cells out of the playfield, two in row 1 and four in row 4. They get no
    // tile, and the goal must still count as done.
    build({"", "  ", "", "", "    "}, {{31, 5}});
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (board->getCell(r, c)->info.exists) board->addNewBottomCandy(r, c, kindOf(CandyType::Tile));
    EXPECT_TRUE(board->hasNoTarget());
}

// The cup covers (8, 0) to (9, 1), so only its lower half stands on exits, yet all four parts
// leave. The goal falls from 2 to 1, not by one for each part, and the next update finds nothing
// more to send off.
TEST_F(BoardTurnTest, ABigCupOnDropExitsLeavesOnceAsAWhole) {
    build({}, {{27, 2}}, "", [](int r, int) { return r == 9 ? kDropExit : 1; });
    BigCandySprite* master = nullptr;
    for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc) {
            auto* part = dynamic_cast<BigCandySprite*>(
                replaceAt(8 + dr, dc, kindOf(CandyType::Bigcup, CandyColor::None, dr || dc ? 1 : 0)));
            ASSERT_NE(part, nullptr);
            // The first part made, at (8, 0) with level 0, becomes the master of all four, itself
            // included.
            if (!master) master = part;
            part->setMaster(master);
        }
    EXPECT_TRUE(board->onUpdate());
    stepSeconds(0.5f + CandySprite::kFlightTime);
    for (int dr = 0; dr < 2; ++dr)
        for (int dc = 0; dc < 2; ++dc)
            EXPECT_EQ(board->getCandy(8 + dr, dc), nullptr);
    EXPECT_EQ(level->targets[0].remaining, 1);
    EXPECT_FALSE(board->onUpdate());
}

// The reserved mark must not keep a candy out of later matches: the striped one completes the row
// with the two reds and is destroyed with them.
TEST_F(BoardTurnTest, ASpecialBornInTheLastStepMatchesInTheNextOne) {
    build({"rrV"});
    board->getCandy(0, 2)->reserved = true;
    ASSERT_TRUE(board->explodeCandies());
    EXPECT_TRUE(board->getCandy(0, 2)->destroyed);
}

// The two hooks share the work. The one before the turn lowers each timebomb by one, 3 to 2 and 2
// to 1, and leaves crowns and the crystal alone. The one at the start swaps the crowns between
// levels 0 and 1 and takes the crystal from 2 back to 1, without ticking the bombs again.
TEST_F(BoardTurnTest, TimebombsTickBeforeTheTurnCrownsAndCrystalsChangeAtItsStart) {
    build({});
    CandySprite* bombs[] = {replaceAt(6, 1, kindOf(CandyType::Timebomb, CandyColor::Red, 3)),
                            replaceAt(2, 7, kindOf(CandyType::Timebomb, CandyColor::Blue, 2))};
    CandySprite* shown = replaceAt(7, 0, kindOf(CandyType::Crown, CandyColor::None, 0));
    CandySprite* hidden = replaceAt(1, 3, kindOf(CandyType::Crown, CandyColor::None, 1));
    CandySprite* crystal = replaceAt(5, 5, kindOf(CandyType::Crystal));
    // Its first hit lights the crystal.
    crystal->destroy(game.generateUid(), ExplosionReason::Neighbor, 0, false, CandyColor::Red);
    ASSERT_EQ(crystal->kind.level, 2);

    board->onBeforeNewTurn();
    EXPECT_EQ(bombs[0]->kind.level, 2);
    EXPECT_EQ(bombs[1]->kind.level, 1);
    EXPECT_EQ(shown->kind.level, 0);
    EXPECT_EQ(crystal->kind.level, 2);

    board->onNewTurnStart();
    EXPECT_EQ(bombs[0]->kind.level, 2);
    EXPECT_EQ(shown->kind.level, 1);
    EXPECT_EQ(hidden->kind.level, 0);
    EXPECT_EQ(crystal->kind.level, 1);
}

// With the striped candy ruled out, (0, 1) is the only cell the lava can take, so every seed must
// give the same board. A single lucky pick would prove little, hence the six seeds. The new lava
// also adds one to the goal, 5 to 6.
TEST_F(BoardTurnTest, LavaTakesAPlainCandyBesideItInATurnWithoutBrokenLava) {
    // Lava in the corner: beside it only a striped candy (below) and a plain one (right).
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        rebuild();
        build({"Lg", "H"}, {{22, 5}});
        random.seed(seed);
        board->onNewTurnStart();
        EXPECT_EQ(snapshot()[0].substr(0, 2), "LL");
        EXPECT_EQ(board->getCandy(1, 0)->kind.type, CandyType::Horizontal);
        EXPECT_EQ(level->targets[0].remaining, 6);
    }
}

// Breaking any lava, even far from the corner, stops the spread for that turn, and the start of
// the turn then clears the count. In the following turn the count is 0, so only the covers hold
// the lava back; a swap block and a match block are each enough.
TEST_F(BoardTurnTest, LavaDoesNotSpreadInATurnSomeLavaBrokeOrOntoBlockedCells) {
    build({"Lg", "g"}, {{22, 5}});
    CandySprite* broken = replaceAt(3, 3, kindOf(CandyType::Lava));
    broken->destroy(game.generateUid(), ExplosionReason::Neighbor, 0, false, CandyColor::Red);
    EXPECT_EQ(game.lavaExploded, 1);
    board->onNewTurnStart();
    EXPECT_EQ(snapshot()[0].substr(0, 2), "Lg");
    EXPECT_EQ(game.lavaExploded, 0);

    // Next turn: both neighbours are held by a cover.
    board->getCell(0, 1)->swapBlock = 1;
    board->getCell(1, 0)->matchBlock = 1;
    board->onNewTurnStart();
    EXPECT_EQ(snapshot()[0].substr(0, 2), "Lg");
    EXPECT_EQ(level->targets[0].remaining, 5);

    // The count is also cleared when the board is about to change, so it cannot hold back lava on
    // the next board.
    game.lavaExploded = 2;
    board->onBeforeChange();
    EXPECT_EQ(game.lavaExploded, 0);
}

// The count is set before the board is built, so building has to clear it; otherwise the first
// turn would pass without any spread.
TEST_F(BoardTurnTest, LavaBrokenInTheLastLevelDoesNotHoldBackTheFirstTurnOfTheNext) {
    game.lavaExploded = 3; // the last level ended breaking lava
    build({"Lg", "g"}, {{22, 5}});
    board->onNewTurnStart();
    const std::vector<std::string> after = snapshot();
    // Both neighbours are plain candies and the random pick may take either, so the check asks for
    // exactly one new lava.
    EXPECT_EQ(int(after[0][1] == 'L') + int(after[1][0] == 'L'), 1) << joined(after);
    EXPECT_EQ(level->targets[0].remaining, 6);
}

// The callback still has to run although there is nothing to apply, or a caller waiting for it
// would never go on.
TEST_F(BoardTurnTest, TheBoardHasNoStartItemsAndKeepsNothingForTheEnd) {
    build({});
    bool called = false;
    EXPECT_FALSE(board->applyStartItems([&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(board->explodeRemainingCandies(0.5f));
}

// A roll tile in the last row of the box grows a cell below it: the refill reaches it.
TEST_F(BoardTurnTest, ACellGrownBelowTheBoxIsRefilled) {
    // The value is 65: bit 0 makes the cell exist, and the 4 held from bit 4 upwards is what the
    // grown cell reports as its expand value.
    constexpr long long kRollDown = 1 | (4 << 4);
    build({}, {{3, 50}}, "", [](int r, int c) {
        if (r > 5) return 0LL;
        return r == 5 && c == 4 ? kRollDown : 1LL;
    });
    // Rows past the playfield were drawn as background candies on missing cells: none were placed.
    ASSERT_EQ(board->rowCount, 6);
    // Destroying the bottom of the roll's cell creates (6, 4), and the row count must grow from 6
    // to 7 with it. The drop then moves the candy from (5, 4) into the new cell.
    board->getCell(5, 4)->destroyBottom(game.generateUid(), false);
    ASSERT_TRUE(board->getCell(6, 4)->info.exists);
    EXPECT_EQ(board->rowCount, 7);
    CandySprite* above = board->getCandy(5, 4);
    EXPECT_TRUE(board->dropCandies());
    EXPECT_EQ(board->getCandy(6, 4), above);
    EXPECT_EQ(board->getCell(6, 4)->info.expand, 4) << "the roll goes on while cells below are missing";
}

// The roll grows from row 8 into row 9, the last one, so the new cell gets expand 0 and nothing
// can grow below it. It still takes over the gravity value 8, stored from bit 20 upwards, so it is
// fed from the same side.
TEST_F(BoardTurnTest, ARollThatReachesTheLastRowStops) {
    constexpr long long kRollDown = 1 | (4 << 4);
    build({}, {{3, 50}}, "", [](int r, int c) {
        if (r > 8) return 0LL;
        // The roll's cell is fed from the right: the cell it grows is too.
        return r == 8 && c == 4 ? kRollDown | (8LL << 20) : 1LL;
    });
    board->getCell(8, 4)->destroyBottom(game.generateUid(), false);
    ASSERT_TRUE(board->getCell(9, 4)->info.exists);
    EXPECT_EQ(board->getCell(9, 4)->info.expand, 0);
    EXPECT_EQ(board->getCell(9, 4)->info.gravity, 8);
    EXPECT_EQ(board->rowCount, 10);
}

} // namespace
