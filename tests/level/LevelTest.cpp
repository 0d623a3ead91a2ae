/*
 * Checks a Level on its own, with no scene: how its text turns into goals, moves, queued drops and
 * colours, and how play then changes them. A test writes the text with LevelText, passes it
 * through load(), calls the level as play would, and reads its public fields or what its listeners
 * were told. Feeding, collecting and the board layout meet in pendingDrops and dropAllowance,
 * which the drop tests follow together. Random draws are judged by the set or share of results
 * over many attempts, not by single values.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "level/Level.h"
#include "level/LevelText.h"
#include "pro/RulesRandom.h"

namespace {

// The draws of these tests; a test that needs a known sequence seeds it.
pro::RulesRandom rng;

// The third value is the candy's level. It tells the two drops apart: a goal with id 11 takes
// kDrop1, one with id 12 takes kDrop2.
const CandyKind kRed{CandyType::Color, CandyColor::Red, 0};
const CandyKind kBlue{CandyType::Color, CandyColor::Blue, 0};
const CandyKind kDrop1{CandyType::Drop, CandyColor::None, 1};
const CandyKind kDrop2{CandyType::Drop, CandyColor::None, 2};
const CandyKind kLava{CandyType::Lava, CandyColor::None, 0};

// A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the test goes on
// with a level that did not load.
void load(Level& level, const LevelText& text) {
    ASSERT_TRUE(level.initWithText(7, text.str(), "test level"));
}

LevelText withGoals(std::initializer_list<std::pair<int, int>> goals) {
    LevelText text;
    text.targets = LevelText::targetList(goals);
    return text;
}

// Copies the queue from begin() to end() into a vector, so that a test can compare length, order
// and content in one EXPECT_EQ.
std::vector<CandyKind> pending(const Level& level) {
    return {level.pendingDrops.begin(), level.pendingDrops.end()};
}

// Feeds candies until a drop comes or the attempts run out; true when a drop came.
bool feedsDrop(Level& level, int attempts) {
    // Whether a feed gives a drop is left to chance, so the callers allow 100 attempts where a
    // drop must come and 300 where none may.
    for (int i = 0; i < attempts; ++i)
        if (level.generateNewCandy(rng, false, CandyColor::None, CandyColor::None).type == CandyType::Drop)
            return true;
    return false;
}

} // namespace

TEST(Level, ResetQueuesDropsOfTheDropGoals) {
    Level level;
    load(level, withGoals({{11, 2}, {3, 5}, {12, 1}}));
    // Drop goals are queued in file order, one entry per wanted candy: (11, 2) and (12, 1) give
    // drop1, drop1, drop2. The goal (3, 5) lies between them and adds nothing.
    EXPECT_EQ(pending(level), (std::vector<CandyKind>{kDrop1, kDrop1, kDrop2}));
    EXPECT_EQ(level.dropAllowance, 1);
    EXPECT_EQ(level.remainingMoves, 20);
    EXPECT_EQ(level.getIndex(), 7);
}

TEST(Level, OneDropAtATimeUntilADropIsCollected) {
    rng.seed(11);
    Level level;
    load(level, withGoals({{11, 2}, {12, 1}}));
    ASSERT_TRUE(feedsDrop(level, 100));
    // Three drops were queued and one was fed, so two wait, and the allowance has gone from 1 to
    // 0.
    EXPECT_EQ(level.pendingDrops.count, 2);
    EXPECT_EQ(level.dropAllowance, 0);
    // Two drops still wait in the queue, yet none may come in 300 feeds: the allowance of 0 holds
    // them back until one is collected.
    EXPECT_FALSE(feedsDrop(level, 300));
    EXPECT_TRUE(level.generateNewCandy(rng, true, CandyColor::None, CandyColor::None).type ==
                CandyType::Color);

    level.onCandyAcquired(kDrop1);
    EXPECT_EQ(level.dropAllowance, 1);
    EXPECT_TRUE(feedsDrop(level, 100));
}

TEST(Level, LayoutDropTakesAPendingDropAndHoldsTheSpawnersBack) {
    LevelText text = withGoals({{11, 2}});
    text.boards = "\"boards\": [" +
                  boardJson([](int, int) { return 1; },
                            [](int r, int c) { return r == 0 && c == 2 ? 0x0100000B : 0; }) +
                  "]";
    Level level;
    load(level, text);
    const BoardInfo& board = *level.info.boards.get(0);
    // Reading the starting candy is not a plain lookup: a drop written in the layout leaves the
    // queue (two entries become one) and uses up the allowance, just as a fed drop does. Calling
    // it twice for one cell would therefore not be harmless to the counts.
    EXPECT_EQ(level.getInitCandyKind(rng, board, {0, 2}, CandyColor::None, CandyColor::None), kDrop1);
    EXPECT_EQ(pending(level), (std::vector<CandyKind>{kDrop1}));
    EXPECT_EQ(level.dropAllowance, 0);
    EXPECT_FALSE(feedsDrop(level, 300));
}

TEST(Level, StarsAtTheThresholds) {
    Level level;
    load(level, LevelText());
    // Each threshold is inclusive: 999 gives no star and 1000 gives the first. The cases take the
    // values on both sides of 1000, 2000 and 3000, the scores LevelText writes by default.
    const std::pair<int, int> cases[] = {{0, 0},    {999, 0},  {1000, 1}, {1999, 1},
                                         {2000, 2}, {2999, 2}, {3000, 3}, {9999, 3}};
    for (const auto& [score, stars] : cases) {
        level.score = score;
        EXPECT_EQ(level.getStar(), stars) << score;
    }
}

TEST(Level, GoalsCountInFileOrderAndEachCandyOnce) {
    Level level;
    load(level, withGoals({{3, 10}, {3, 5}, {11, 1}}));
    std::vector<std::pair<int, int>> told;
    level.targetListener = [&](int i, int remaining) { told.emplace_back(i, remaining); };

    // Two goals want the same candy. Ten reds bring the first from 10 to 0 while the second stays
    // at 5; only the eleventh red moves on to the second and makes it 4.
    for (int i = 0; i < 10; ++i)
        level.onCandyAcquired(kRed);
    EXPECT_EQ(level.targets[0].remaining, 0);
    EXPECT_EQ(level.targets[1].remaining, 5);
    level.onCandyAcquired(kRed);
    EXPECT_EQ(level.targets[1].remaining, 4);
    level.onCandyAcquired(kBlue);
    level.onCandyAcquired(kDrop2); // the goal wants level-1 drops
    EXPECT_EQ(level.dropAllowance, 1);
    // Eleven reds were counted and told. The blue candy and the level-2 drop fit no goal, so they
    // add no call.
    ASSERT_EQ(told.size(), 11u);
    EXPECT_EQ(told[9], std::make_pair(0, 0));
    EXPECT_EQ(told[10], std::make_pair(1, 4));
    // The result is the index of a goal that still has room: goal 0 also wants red but is met, so
    // the answer is 1. With no match it is -1.
    EXPECT_EQ(level.getAcceptableTarget(kRed, true), 1);
    EXPECT_EQ(level.getAcceptableTarget(kBlue, true), -1);
    EXPECT_FALSE(level.isSuccess());
}

TEST(Level, GoalAcceptanceRules) {
    struct Case {
        TargetId id;
        CandyKind kind;
        bool accepted;
    };
    // A colour goal takes the plain candy only, not a striped one of the same colour. Drop goals
    // compare the level, while Book and Frozen accept levels 3 and 2 here. Neither TargetId::None
    // nor the number 35 accepts a red candy.
    const Case cases[] = {
        {TargetId::Red, kRed, true},
        {TargetId::Red, {CandyType::Horizontal, CandyColor::Red, 0}, false},
        {TargetId::Line, {CandyType::Vertical, CandyColor::Blue, 0}, true},
        {TargetId::Line, {CandyType::Bomb, CandyColor::Blue, 0}, false},
        {TargetId::Drop1, kDrop1, true},
        {TargetId::Drop1, kDrop2, false},
        {TargetId::Key, {CandyType::Key, CandyColor::None, 0}, true},
        {TargetId::Book, {CandyType::Book, CandyColor::None, 3}, true},
        {TargetId::Frozen, {CandyType::Frozen, CandyColor::None, 2}, true},
        {TargetId::None, kRed, false},
        {TargetId(35), kRed, false},
    };
    for (const Case& c : cases) {
        LevelTarget target{c.id, 1};
        // Asked before accept(), because accept() uses up the goal's count of 1 and the answer
        // would change.
        EXPECT_EQ(target.isAcceptable(c.kind), c.accepted) << int(c.id);
        EXPECT_EQ(target.accept(c.kind), c.accepted) << int(c.id);
        EXPECT_FALSE(target.accept(c.kind)) << "a met goal takes nothing";
    }
}

TEST(Level, LavaRaisesOnlyAnUnmetGoal) {
    Level level;
    load(level, withGoals({{22, 2}}));
    int told = 0;
    level.targetListener = [&](int, int) { ++told; };
    level.addTarget(kLava, 1);
    EXPECT_EQ(level.targets[0].remaining, 3);
    level.onCandyAcquired(kLava);
    level.onCandyAcquired(kLava);
    level.onCandyAcquired(kLava);
    EXPECT_TRUE(level.isSuccess());
    level.addTarget(kLava, 1);
    EXPECT_EQ(level.targets[0].remaining, 0);
    // One call for the raise from 2 to 3 and three for the collected lava. The second addTarget
    // finds the goal met, leaves it at 0 and tells nothing.
    EXPECT_EQ(told, 4);
}

TEST(Level, MovesAndListeners) {
    Level level;
    LevelText text;
    text.movecount = "\"movecount\": 2";
    load(level, text);
    std::vector<int> moves;
    level.movesListener = [&](int m) { moves.push_back(m); };
    int scored = -1;
    level.scoreListener = [&](int s) { scored = s; };

    // Asking for 3 of 2 moves takes what is there: the result is the 2 really taken, and the count
    // stops at 0.
    EXPECT_EQ(level.decRemainMove(3), 2);
    EXPECT_EQ(level.remainingMoves, 0);
    level.onNewTurn(); // nothing left to take
    level.onTick();    // a move-limited level ignores the clock
    level.incRemainMove(0);
    level.incRemainMove(5);
    level.onNewTurn();
    // A negative time takes nothing and returns 0. The turn before it and this call together
    // account for the two 4s at the end of the list.
    EXPECT_EQ(level.decRemainTime(-4), 0);
    EXPECT_EQ(moves, (std::vector<int>{0, 5, 4, 4}));
    level.addScore(250);
    level.addScore(50);
    EXPECT_EQ(scored, 300);

    // Set to values that differ from a fresh level, so that the checks after reset() can show each
    // one being cleared. The listeners go too, so whoever resets a level has to attach them again.
    level.forcedFailure = true;
    level.continueCount = 2;
    level.bonusGold = 9;
    level.reset();
    EXPECT_EQ(level.remainingMoves, 2);
    EXPECT_EQ(level.score, 0);
    EXPECT_FALSE(level.forcedFailure);
    EXPECT_EQ(level.continueCount, 0);
    EXPECT_EQ(level.bonusGold, 0);
    EXPECT_FALSE(level.movesListener || level.scoreListener || level.targetListener);
    EXPECT_EQ(level.targets[0].remaining, 10);
}

TEST(Level, WonWithoutGoalsOrWhenForced) {
    Level level;
    // An empty list is padded to four zero entries, which leaves nothing to collect, so the level
    // is won at once.
    load(level, withGoals({}));
    EXPECT_TRUE(level.isSuccess());
    load(level, withGoals({{1, 1}}));
    EXPECT_FALSE(level.isSuccess());
    level.forcedSuccess = true;
    EXPECT_TRUE(level.isSuccess());
}

TEST(Level, ColourDrawsAvoidBothNeighbours) {
    struct Case {
        const char* colors;
        CandyColor avoidA, avoidB;
        std::set<CandyColor> expected;
    };
    using C = CandyColor;
    // The list holds pairs of colour number and weight. A weight of 0 keeps a colour out, as with
    // colour 1 in the third case. In the last case the two avoided colours weigh 2,000,000,000
    // against 1, so drawing again until red came up would hardly end; the sum still fits a 32-bit
    // int.
    const Case cases[] = {
        {"[1, 1, 2, 1, 3, 1, 4, 1]", C::Green, C::Blue, {C::Red, C::Yellow}},
        {"[1, 50, 2, 50, 3, 1]", C::Green, C::Blue, {C::Red}},
        {"[5, 3, 6, 3, 1, 0]", C::None, C::Purple, {C::Orange}},
        // Too few colours to avoid both: the left neighbour's colour is given up first.
        {"[1, 1, 2, 1]", C::Green, C::Blue, {C::Blue}},
        {"[4, 1]", C::Yellow, C::Green, {C::Yellow}},
        {"[]", C::Green, C::Blue, {C::None}},
        {"[1, 1000000000, 2, 1000000000, 3, 1]", C::Green, C::Blue, {C::Red}}, // no endless redraws
    };
    rng.seed(5);
    for (const Case& c : cases) {
        LevelText text;
        text.colors = std::string("\"colors\": ") + c.colors;
        Level level;
        load(level, text);
        SCOPED_TRACE(c.colors);
        std::set<CandyColor> drawn;
        for (int i = 0; i < 400; ++i)
            drawn.insert(level.getRandomColor(rng, c.avoidA, c.avoidB));
        // Equality works both ways: no other colour may appear in the 400 draws, and each expected
        // one must appear at least once.
        EXPECT_EQ(drawn, c.expected);

        // A starting candy without a written colour draws the same way; a written colour stays.
        const BoardInfo& board = *level.info.boards.get(0);
        EXPECT_TRUE(c.expected.count(level.getInitCandyKind(rng, board, {3, 3}, c.avoidA, c.avoidB).color));
    }
}

TEST(Level, ColoursFollowTheirWeights) {
    rng.seed(9);
    LevelText text;
    text.colors = "\"colors\": [1, 3, 2, 1, 3, 4]";
    Level level;
    load(level, text);
    int green = 0, blue = 0;
    for (int i = 0; i < 4000; ++i) {
        const CandyColor color = level.getRandomColor(rng, CandyColor::Red, CandyColor::None);
        green += color == CandyColor::Green;
        blue += color == CandyColor::Blue;
    }
    // Green and blue together make up the 4000 draws, so red, the heaviest colour, was not drawn
    // once.
    EXPECT_EQ(green + blue, 4000);
    // With red avoided, the weights 3 and 1 remain: 3 / (3 + 1) = 0.75. The margin of 0.03 is over
    // four standard deviations for 4000 draws.
    EXPECT_NEAR(green / 4000.0, 0.75, 0.03);
}

TEST(Level, StartingCandiesKeepWrittenColoursAndLevels) {
    LevelText text;
    text.boards = "\"boards\": [" +
                  boardJson([](int, int) { return 1; },
                            [](int r, int c) {
                                return r == 1 && c == 1
                                           ? 0x03000504LL
                                           : (r == 1 && c == 2 ? 0xFF : (r == 1 && c == 3 ? 5 : 0));
                            }) +
                  "]";
    Level level;
    load(level, text);
    const BoardInfo& board = *level.info.boards.get(0);
    // Purple is also passed as a colour to avoid, which shows that avoiding applies to drawn
    // colours and not to written ones.
    EXPECT_EQ(level.getInitCandyKind(rng, board, {1, 1}, CandyColor::Purple, CandyColor::None),
              (CandyKind{CandyType::Bomb, CandyColor::Purple, 3}));
    EXPECT_EQ(level.getInitCandyKind(rng, board, {1, 2}, CandyColor::None, CandyColor::None), CandyKind{});
    EXPECT_EQ(level.getInitCandyKind(rng, board, {1, 3}, CandyColor::None, CandyColor::None),
              (CandyKind{CandyType::Jar, CandyColor::None, 0})); // jars take no colour
}

TEST(Level, NewCandiesComeFromTheLevelColoursOrAnyColourInBonusTime) {
    rng.seed(3);
    LevelText text;
    text.colors = "\"colors\": [2, 1, 3, 1, 4, 1]";
    Level level;
    load(level, text);
    std::set<CandyColor> normal, bonus;
    for (int i = 0; i < 600; ++i)
        normal.insert(level.generateNewCandy(rng, false, CandyColor::Red, CandyColor::None).color);
    level.bonusTime = true;
    for (int i = 0; i < 600; ++i)
        bonus.insert(level.generateNewCandy(rng, false, CandyColor::Red, CandyColor::Blue).color);
    // The level lists blue, red and yellow, and red is avoided, which leaves two. In bonus time
    // the same level gives six colours, so neither its own list nor the neighbours limit the draw.
    EXPECT_EQ(normal, (std::set<CandyColor>{CandyColor::Blue, CandyColor::Yellow}));
    EXPECT_EQ(bonus.size(), 6u);
    EXPECT_FALSE(bonus.count(CandyColor::None));

    // An empty string leaves the colours out of the text altogether. The level still loads, and a
    // feed gives a default CandyKind.
    text.colors = "";
    Level colourless;
    load(colourless, text);
    EXPECT_EQ(colourless.generateNewCandy(rng, false, CandyColor::None, CandyColor::None), CandyKind{});
}
