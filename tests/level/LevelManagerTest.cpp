/*
 * Runs LevelManager against real files in a temporary folder. The fixture writes a list and three
 * level files, points the file search at the folder and starts the manager, which counts the list
 * and loads a level when one is picked. Tests then rewrite or remove files between calls to tell a
 * fresh read from a reused level and to provoke failures. The last test copies the shipped levels
 * over the fixture's own and checks that they load and vary enough. The manager and the search
 * path are global, so teardown resets both.
 */
#include <gtest/gtest.h>
#include <set>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine_platform/LogCapture.h"
#include "engine_platform/TempDir.h"
#include "level/Level.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"

namespace {

// Creates missing folders and replaces an existing file. The stream is a temporary that closes at
// the end of its statement, so the text is on disk before the manager reads it.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A level list of count levels under a fresh asset folder, each level a well-formed file.
class LevelManagerTest : public testing::Test {
protected:
    // The order matters: init reads the list at once through the search path, so both the path and
    // the list must be in place before it runs.
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({dir.path()});
        writeList(3);
        for (int n = 1; n <= 3; ++n)
            writeLevel(n, LevelText().str());
        manager = pro::LevelManager::getInstance();
        manager->init(new LevelFactory(), "level/levels.txt");
    }
    // The manager outlives a test unless it is deleted, and the next test would then start with
    // this one's levels. The search path is cleared while the temporary folder still exists, since
    // members are destroyed after TearDown.
    void TearDown() override {
        delete pro::LevelManager::getInstance();
        engine::FileUtils::getInstance().setSearchPaths({});
    }

    // The entries are empty objects, because the manager takes only their number from the list. A
    // count of 2 writes {"levels": [{}, {}]}.
    void writeList(int count) {
        std::string list = "{\"levels\": [";
        for (int i = 0; i < count; ++i)
            list += i ? ", {}" : "{}";
        writeFile(dir.path() + "level/levels.txt", list + "]}");
    }
    void writeLevel(int n, const std::string& text) {
        writeFile(dir.path() + "level/" + std::to_string(n) + ".txt", text);
    }

    TempDir dir;
    pro::LevelManager* manager = nullptr;
};

} // namespace

TEST_F(LevelManagerTest, CountsTheLevelList) {
    EXPECT_EQ(manager->levelCount, 3);
    struct Case {
        const char* text;
        int count;
    };
    // The case with 5 entries runs first, so the zero after it shows that load replaces the old
    // count instead of keeping it. The entries needn't be objects.
    const Case cases[] = {
        {"{\"levels\": [1, 2, 3, 4, 5]}", 5},
        {"{\"levels\": []}", 0},
        {"{\"other\": [1]}", 0},
        {"{\"levels\": 4}", 0},
        {"not json", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        writeFile(dir.path() + "level/list.txt", c.text);
        manager->load("level/list.txt");
        EXPECT_EQ(manager->levelCount, c.count) << c.text;
    }
    manager->load("level/missing.txt");
    EXPECT_EQ(manager->levelCount, 0);
}

TEST_F(LevelManagerTest, PickingTheCurrentLevelAgainRestartsItWithoutReadingTheFile) {
    ASSERT_TRUE(manager->setCurrentLevel(2));
    Level* level = manager->currentLevel;
    EXPECT_EQ(level->getIndex(), 2);
    level->score = 500;
    level->remainingMoves = 1;
    // With the file spoiled, success below is possible only if the loaded level is reused. The
    // changed score and moves then show that the reuse still restarts it.
    writeLevel(2, "broken");

    EXPECT_TRUE(manager->setCurrentLevel(2));
    EXPECT_EQ(manager->currentLevel, level);
    EXPECT_EQ(level->score, 0);
    EXPECT_EQ(level->remainingMoves, 20);

    EXPECT_TRUE(manager->setCurrentLevel(1)); // another number loads
    EXPECT_EQ(manager->currentLevel->getIndex(), 1);
}

TEST_F(LevelManagerTest, NumbersOutsideTheListLeaveNoCurrentLevel) {
    for (int number : {0, 4, -1}) {
        // A valid level is picked anew in each round, so the null check proves that a refused
        // number clears the current level.
        ASSERT_TRUE(manager->setCurrentLevel(1));
        EXPECT_FALSE(manager->setCurrentLevel(number)) << number;
        EXPECT_EQ(manager->currentLevel, nullptr);
    }
    // getLevel counts from 0 while setCurrentLevel counts from 1: with three levels, 3 is one past
    // the end here but names the last level there.
    EXPECT_EQ(manager->getLevel(3), nullptr);
    EXPECT_EQ(manager->getLevel(-1), nullptr);
}

TEST_F(LevelManagerTest, GoesToTheNextLevelButNotPastTheLast) {
    EXPECT_FALSE(manager->gotoNextLevel()); // no current level
    ASSERT_TRUE(manager->setCurrentLevel(2));
    ASSERT_TRUE(manager->gotoNextLevel());
    Level* last = manager->currentLevel;
    EXPECT_EQ(last->getIndex(), 3);
    // Running off the end keeps the last level current, unlike a refused setCurrentLevel or a next
    // level that fails to load.
    EXPECT_FALSE(manager->gotoNextLevel());
    EXPECT_EQ(manager->currentLevel, last);
}

TEST_F(LevelManagerTest, MalformedOrMissingLevelFilesAreRejectedAndLogged) {
    LevelText noScores;
    noScores.scores = "";
    // Level 2 is spoiled and level 3 removed while level 1 stays good, which gives the step from 1
    // to 2 at the end a failing target.
    writeLevel(2, noScores.str());
    std::filesystem::remove(dir.path() + "level/3.txt");
    LogCapture log;
    EXPECT_FALSE(manager->setCurrentLevel(2));
    EXPECT_EQ(manager->currentLevel, nullptr);
    EXPECT_TRUE(log.contains("level/2.txt")) << (log.lines.empty() ? "" : log.lines.back());
    // The parser's own message must reach the log along with the file name.
    EXPECT_TRUE(log.contains("\"scores\" is missing"));
    EXPECT_FALSE(manager->setCurrentLevel(3));
    EXPECT_TRUE(log.contains("level/3.txt"));

    ASSERT_TRUE(manager->setCurrentLevel(1));
    EXPECT_FALSE(manager->gotoNextLevel());
    EXPECT_EQ(manager->currentLevel, nullptr);
}

TEST_F(LevelManagerTest, WithoutAFactoryThereAreNoLevels) {
    // The fixture's pointer dangles after this, so it is fetched again at once. The new manager
    // gets load but not init, and therefore has no factory.
    delete manager;
    manager = pro::LevelManager::getInstance();
    manager->load("level/levels.txt");
    // Counting the list needs no factory; building a level does.
    EXPECT_EQ(manager->levelCount, 3);
    EXPECT_EQ(manager->getLevel(0), nullptr);
    EXPECT_FALSE(manager->setCurrentLevel(1));
}

// The levels we ship must all load and between them cover the board shapes the game needs.
TEST_F(LevelManagerTest, ShippedLevelsAllLoad) {
    // Overwriting is needed because the fixture has already written a list and levels 1 to 3, and
    // copy_file would otherwise throw on them.
    for (const auto& entry : std::filesystem::directory_iterator(GS_LEVEL_CONTENT_DIR))
        std::filesystem::copy_file(entry.path(), dir.path() + "level/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    manager->load("level/levels.txt");
    ASSERT_GE(manager->levelCount, 12);

    bool sideways = false, twoBoards = false, colourGoal = false, tutorial = false;
    std::set<CandyType> placed;
    for (int n = 1; n <= manager->levelCount; ++n) {
        // Made anew for each level, so the first captured line belongs to the level that failed.
        LogCapture log;
        ASSERT_TRUE(manager->setCurrentLevel(n))
            << "level " << n << ": " << (log.lines.empty() ? "" : log.lines[0]);
        const LevelInfo& info = manager->currentLevel->info;
        // A colour draw avoids up to two neighbouring colours, so three is the smallest number
        // that still leaves one to pick.
        EXPECT_GE(info.colorCount, 3) << "level " << n;
        EXPECT_GT(info.moveCount, 0) << "level " << n;
        EXPECT_LT(info.starScores[0], info.starScores[1]) << "level " << n;
        EXPECT_LT(info.starScores[1], info.starScores[2]) << "level " << n;
        ASSERT_GE(info.boardCount, 1) << "level " << n;
        twoBoards |= info.boardCount == 2;
        tutorial |= info.tutorials.count > 0;
        for (int t = 0; t < info.targetCount; ++t)
            colourGoal |= info.targets[t].id >= TargetId::Green && info.targets[t].id <= TargetId::Orange;
        for (const BoardInfo* board : info.boards) {
            for (const auto& row : board->cells) {
                // Counts gravity of any value other than 1, on existing cells.
                for (const CellInfo& cell : row)
                    sideways |= cell.exists && cell.gravity != 1;
            }
            for (int r = 0; r < kBoardRows; ++r)
                for (int c = 0; c < kBoardCols; ++c) {
                    const InitCandyInfo& init = board->initCandies[r][c];
                    const CandyType type = LevelInfo::getCandyType(init.candyId);
                    // Checked before missing cells are skipped, so even a code written under a
                    // hole must be empty or a main-layer candy.
                    EXPECT_TRUE(type == CandyType::None || getCandyLayer(type) == CandyLayer::Main)
                        << "level " << n << " cell " << r << "," << c;
                    if (!board->cells[r][c].exists) continue;
                    placed.insert(type);
                    // Floors: 1 tile, 2-4 jelly, 5-7 ice cookie.
                    if (init.bottom >= 1)
                        placed.insert(init.bottom == 1   ? CandyType::Tile
                                      : init.bottom <= 4 ? CandyType::Jelly
                                                         : CandyType::IceCookie);
                    if (init.frozen > 0) placed.insert(CandyType::Frozen);
                    if (init.tied > 0) placed.insert(CandyType::Tied);
                    if (init.padlockChain > 0) placed.insert(CandyType::PadlockChain);
                    if (board->cells[r][c].groundLevel > 0) placed.insert(CandyType::Ground);
                }
        }
    }
    // Every object a level can place stands in at least one shipped level; keys, gold bars and
    // books are handed out by their holders.
    for (int t = int(CandyType::Jar); t <= int(CandyType::PadlockChain); ++t) {
        // Walks the enum by number, so a type added between Jar and PadlockChain is demanded of
        // the shipped levels unless it is exempted below.
        const CandyType type = CandyType(t);
        if (type == CandyType::Rainbow || (type >= CandyType::Key && type <= CandyType::Book)) continue;
        EXPECT_TRUE(placed.count(type)) << "no shipped level holds type " << t;
    }
    EXPECT_TRUE(sideways);
    EXPECT_TRUE(twoBoards);
    EXPECT_TRUE(colourGoal);
    EXPECT_TRUE(tutorial);
}
