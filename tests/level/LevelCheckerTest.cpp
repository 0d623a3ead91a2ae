/*
 * Builds level texts in memory, hands them to LevelChecker and compares the fault lines it
 * returns, word for word and in order. The helpers start from a default LevelText and replace its
 * boards or goals, so a case differs from a playable level only in what it names. Further tests
 * parse a board and ask for its spawner cells, run the checker over the level files on disk, and
 * load a bad level through LevelManager to see the same line reach the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"
#include "level/LevelChecker.h"
#include "level/LevelFactory.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace {

using Words = std::map<std::pair<int, int>, long long>;

// Bit 0 of a map word puts the cell in the playfield; a word of 0 leaves it out, which is how the
// cases build walls.
constexpr long long kCell = 1;
// As a layout word this leaves the cell without a main candy. A 2x2 object is written at its top
// left cell, and its other three cells need this word.
constexpr long long kNoCandy = 255;
constexpr long long kBeltShift = 28;
constexpr long long kGravityShift = 20;

// A 7 x 7 playfield (rows 1-7, columns 1-7) of cell words inside with the given words put over it.
std::string boardWith(const Words& map, const Words& layout = {}, long long inside = kCell) {
    // The returned function keeps a reference to the word map but copies the two fallback values.
    // It is only called while boardWith runs, when both maps are still alive.
    auto pick = [](const Words& words, long long inside, long long outside) {
        return [&words, inside, outside](int r, int c) {
            // A listed word wins even outside rows and columns 1-7, so a case can also change the
            // border, as the gap at 0,4 does.
            auto it = words.find({r, c});
            if (it != words.end()) return it->second;
            return r >= 1 && r <= 7 && c >= 1 && c <= 7 ? inside : outside;
        };
    };
    // Outside the playfield the map gets 0 and the layout 255. The inside parameter changes map
    // words only; unlisted layout words inside are 0.
    return "\"boards\": [" + boardJson(pick(map, inside, 0), pick(layout, 0, kNoCandy)) + "]";
}

LevelText levelWith(const Words& map, const Words& layout = {}, long long inside = kCell) {
    LevelText text;
    text.boards = boardWith(map, layout, inside);
    return text;
}

// Each pair is a target id and a count, so {10, 3} asks for 3 jars. The text is taken by value,
// which leaves the caller's copy as it was.
LevelText withGoals(LevelText text, const std::vector<std::pair<int, int>>& goals) {
    text.targets = LevelText::targetList(goals);
    return text;
}

// Ends every line with a newline, so comparing two results checks wording, order and number of
// lines at once. No faults give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The kind is widened before the shift because kind 12 gives 3221225472, which does not fit a
// signed 32-bit int.
constexpr long long belt(int kind) {
    return kCell | (static_cast<long long>(kind) << kBeltShift);
}

} // namespace

TEST(LevelChecker, RefusesWhatCannotBePlayedWithOneLineNamingTheCellAndTheRule) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> faults; // each expected line, in order
    };
    // Gravity 4 makes a cell take its candies from the cell below. At 3,4 it closes a loop: 3,4
    // waits for 4,4, which waits for 3,4 above it, and 5,4 to 7,4 hang below that loop.
    const long long fedFromBelow = kCell | (4ll << kGravityShift);
    // Of the gravity values used here, 1, 2, 4 and 8 each name one feeding side; 3 names none, so
    // the cell stays empty.
    const long long feedsNothing = kCell | (3ll << kGravityShift);
    // An empty fault list means the level must pass. Layout words 25 to 28 place 2x2 objects that
    // reach one cell right and down, so the vault at 6,7 leaves the playfield at 6,8 and 7,8. The
    // word 6 << 8 places a candy of colour 6, enough for an orange goal although the level's
    // colours have no orange. Belt kind 1 runs to the right, so three in a row end at 4,4 instead
    // of returning to 4,2.
    const Case cases[] = {
        {"a plain level", LevelText().str(), {}},
        {"two cells feeding each other, and the column below them",
         levelWith({{{3, 4}, fedFromBelow}}).str(),
         {"board 1 cell 3,4: refill: no spawner, warp or slide feeds this cell, so it never fills again",
          "board 1 cell 4,4: refill: no spawner, warp or slide feeds this cell, so it never fills again",
          "board 1 cell 5,4: refill: no spawner, warp or slide feeds this cell, so it never fills again",
          "board 1 cell 6,4: refill: no spawner, warp or slide feeds this cell, so it never fills again",
          "board 1 cell 7,4: refill: no spawner, warp or slide feeds this cell, so it never fills again"}},
        {"a gravity that feeds nothing",
         levelWith({{{7, 2}, feedsNothing}}).str(),
         {"board 1 cell 7,2: refill: no spawner, warp or slide feeds this cell, so it never fills again"}},
        {"a cell under a wall reached by a slide", levelWith({{{4, 4}, 0}}).str(), {}},
        {"a jar goal without a jar",
         withGoals(LevelText(), {{10, 3}}).str(),
         {"goal 1 (3 jar): goal: no board has a jar"}},
        {"an orange goal without orange",
         withGoals(LevelText(), {{3, 5}, {6, 5}}).str(),
         {"goal 2 (5 orange): goal: the level's colours have no orange and no board holds a orange candy"}},
        {"an orange goal with one placed orange candy",
         withGoals(levelWith({}, {{{2, 2}, 6 << 8}}), {{6, 1}}).str(),
         {}},
        {"a drop goal without an exit",
         withGoals(LevelText(), {{11, 2}}).str(),
         {"goal 1 (2 drop 1): goal: no board has a drop exit"}},
        {"a big cup without an exit",
         withGoals(levelWith({}, {{{2, 2}, 26}, {{2, 3}, kNoCandy}, {{3, 2}, kNoCandy}, {{3, 3}, kNoCandy}}),
                   {{27, 1}})
             .str(),
         {"goal 1 (1 big cup): goal: no board has a drop exit for the cup to leave by"}},
        {"a vault past the playfield",
         levelWith({}, {{{6, 7}, 25}, {{7, 7}, kNoCandy}}).str(),
         {"board 1 cell 6,8: 2x2 object: the vault at 6,7 covers a cell outside the playfield",
          "board 1 cell 7,8: 2x2 object: the vault at 6,7 covers a cell outside the playfield"}},
        {"two overlapping 2x2 objects",
         levelWith({}, {{{2, 2}, 25},
                        {{2, 3}, kNoCandy},
                        {{3, 2}, kNoCandy},
                        {{3, 3}, 27},
                        {{3, 4}, kNoCandy},
                        {{4, 3}, kNoCandy},
                        {{4, 4}, kNoCandy}})
             .str(),
         {"board 1 cell 3,3: 2x2 object: the vault at 2,2 covers a cell that holds a candy of its own (write "
          "255 "
          "there)",
          "board 1 cell 3,3: 2x2 object: the bookshelf at 3,3 overlaps the vault at 2,2"}},
        {"a 2x2 object over a candy",
         levelWith({}, {{{2, 2}, 28}, {{2, 3}, kNoCandy}, {{3, 2}, kNoCandy}}).str(),
         {"board 1 cell 3,3: 2x2 object: the umbrella at 2,2 covers a cell that holds a candy of its own "
          "(write "
          "255 there)"}},
        {"a lone belt cell",
         levelWith({{{4, 4}, belt(1)}}).str(),
         {"board 1 cell 4,4: belt: a lone belt cell, no belt runs into it or out of it"}},
        {"an open belt",
         levelWith({{{4, 2}, belt(1)}, {{4, 3}, belt(1)}, {{4, 4}, belt(1)}}).str(),
         {"board 1 cell 4,4: belt: the belt does not close: it ends here, and candies would jump to 4,2"}},
        {"a closed square of corner belts",
         levelWith({{{2, 2}, belt(12)}, {{2, 3}, belt(9)}, {{3, 3}, belt(10)}, {{3, 2}, belt(11)}}).str(),
         {}},
        {"a belt kind that does not exist",
         levelWith({{{4, 4}, belt(13)}}).str(),
         {"board 1 cell 4,4: belt: there is no belt kind 13"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(LevelChecker::checkText(c.text)), joined(c.faults)) << c.what;
    }
}

TEST(LevelChecker, AFifthGoalIsRefusedAndAFileTheReaderRejectsGivesItsError) {
    LevelText text;
    // The entry with target 0 gets no goal number but keeps its place in the array. That is why
    // targets[4] is reported as goal 4 and still refused: the limit counts array places.
    text.targets =
        "\"targets\": [{\"target\": 1, \"count\": 1}, {\"target\": 2, \"count\": 1}, {\"target\": 3, "
        "\"count\": 1}, {\"target\": 0, \"count\": 0}, {\"target\": 4, \"count\": 1}, {\"target\": 1, "
        "\"count\": 2}]";
    EXPECT_EQ(joined(LevelChecker::checkText(text.str())),
              "goal 4 (targets[4]): goal count: the goal bar shows the first 4 goal entries only\n"
              "goal 5 (targets[5]): goal count: the goal bar shows the first 4 goal entries only\n");
    // The extra goals are still in the text, yet only the reader's error comes back, because the
    // rules need a level that parsed.
    text.scores = "";
    EXPECT_EQ(joined(LevelChecker::checkText(text.str())), "\"scores\" is missing\n");
}

TEST(LevelChecker, SpawnersSitWhereTheFeedingSideIsOpenAndUnderWallsNoSlideReaches) {
    using Cells = std::vector<pro::IntVec2>;
    // Lists count cells from a start cell by a fixed step: line(1, 7, 1, 0, 7) gives 1,7 down to
    // 7,7.
    auto line = [](int fromRow, int fromCol, int rowStep, int colStep, int count) {
        Cells out;
        for (int i = 0; i < count; ++i)
            out.push_back({fromRow + rowStep * i, fromCol + colStep * i});
        return out;
    };
    // Bit 1 marks a cell that is not in the playfield but lets candies pass through.
    const long long gap = 2;
    struct Case {
        const char* what;
        Words map;
        long long inside;
        Cells spawners;
    };
    // With 3,3 to 3,5 walled, 4,4 has no cell above it or on either upper diagonal and needs its
    // own spawner. Its neighbours 4,3 and 4,5 are still reached by slides from 3,2 and 3,6.
    Cells topRowAndUnderTheWall = line(1, 1, 0, 1, 7);
    topRowAndUnderTheWall.push_back({4, 4});
    const Cells besideTheGap = {{1, 1}, {1, 2}, {1, 3}, {1, 5}, {1, 6}, {1, 7}};
    Cells belowTheGaps = besideTheGap;
    // Gaps at 0,4 and 1,4 open column 4 up to the grid's edge, so the spawner moves down to 2,4.
    // With 0,4 absent instead, the column gets none.
    belowTheGaps.push_back({2, 4});
    const Case cases[] = {
        // (3,4) is walled with cells on both diagonals; (5,1) under the wall at (4,1) has its right
        // diagonal: slides reach both.
        {"walls slides reach past", {{{3, 4}, 0}, {{4, 1}, 0}}, kCell, line(1, 1, 0, 1, 7)},
        {"a wall with walls beside it",
         {{{3, 3}, 0}, {{3, 4}, 0}, {{3, 5}, 0}},
         kCell,
         topRowAndUnderTheWall},
        {"gaps up to the top edge", {{{0, 4}, gap}, {{1, 4}, gap}}, kCell, belowTheGaps},
        {"a gap under a wall", {{{1, 4}, gap}}, kCell, besideTheGap},
        {"fed from below", {}, kCell | (4ll << kGravityShift), line(7, 1, 0, 1, 7)},
        {"fed from the right", {}, kCell | (8ll << kGravityShift), line(1, 7, 1, 0, 7)},
        {"fed from the left", {}, kCell | (2ll << kGravityShift), line(1, 1, 1, 0, 7)},
    };
    for (const Case& c : cases) {
        LevelInfo info;
        std::string error;
        ASSERT_TRUE(info.initWithString(levelWith(c.map, {}, c.inside).str(), error)) << error;
        // Vectors compare in order, so the expected cells are listed row by row and by column
        // within a row.
        EXPECT_EQ(LevelChecker::findSpawners(*info.boards.get(0)), c.spawners) << c.what;
    }
}

TEST(LevelChecker, EveryShippedLevelPasses) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GS_LEVEL_CONTENT_DIR)) {
        const std::string name = entry.path().filename().string();
        // levels.txt has the same extension but holds the level list, not a level.
        if (name == "levels.txt" || entry.path().extension() != ".txt") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        EXPECT_EQ(joined(LevelChecker::checkText(text.str())), "") << name;
        ++levels;
    }
    // Without this, a folder with no level files would pass with nothing checked.
    EXPECT_GT(levels, 0);
}

TEST(LevelChecker, TheGameRefusesAnUnplayableLevelFileWithTheSameLine) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() + "level");
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the manager reads them.
    std::ofstream(dir.path() + "level/levels.txt") << "{\"levels\": [{}]}";
    std::ofstream(dir.path() + "level/1.txt") << withGoals(LevelText(), {{10, 3}}).str();
    engine::FileUtils::getInstance().setSearchPaths({dir.path()});
    pro::LevelManager* manager = pro::LevelManager::getInstance();
    manager->init(new LevelFactory(), "level/levels.txt");
    // Starts after init, so the log holds only what setCurrentLevel writes.
    LogCapture log;
    EXPECT_FALSE(manager->setCurrentLevel(1));
    EXPECT_EQ(joined(log.lines),
              "level file \"level/1.txt\" rejected: goal 1 (3 jar): goal: no board has a jar\n");
    delete manager;
    // The search paths sit in the shared FileUtils instance and would still name this test's
    // folder in later tests.
    engine::FileUtils::getInstance().setSearchPaths({});
}
