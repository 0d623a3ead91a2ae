// The shipped campaign teaches every mechanic: each candy code a layout may hold, each layer, the
// ground, every belt kind, warps, gaps, drop exits, roll tiles, every gravity direction, two boards and every
// goal kind appears somewhere, (colour goals aside) first on a level with tutorial steps, and comes
// back on later levels; and the boards do not all share a few outlines.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelInfo.h"

namespace {

constexpr int kChapterSize = 15;
constexpr int kChapters = 10;

// A name that can't be opened gives an empty result and no error here, so a missing level comes to
// light where the caller checks the parsed document.
std::string readContent(const std::string& name) {
    std::ifstream in(std::string(GS_LEVEL_CONTENT_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mechanics one level shows, by name.
std::set<std::string> mechanicsOf(const LevelInfo& info) {
    static const char* const kBottomLayers[] = {"",      "tile",       "jelly",      "jelly",
                                                "jelly", "ice cookie", "ice cookie", "ice cookie"};
    std::set<std::string> out;
    for (int t = 0; t < info.targetCount; ++t)
        out.insert("goal " + std::to_string(int(info.targets[t].id)));
    if (info.boardCount > 1) out.insert("two boards");
    for (const BoardInfo* board : info.boards)
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                const CellInfo& cell = board->cells[r][c];
                if (cell.passThrough && !cell.exists) out.insert("gap");
                if (!cell.exists) continue;
                const InitCandyInfo& candy = board->initCandies[r][c];
                if (candy.candyId != 255)
                    out.insert("candy code " + std::to_string(candy.candyId <= 1 ? 0 : candy.candyId));
                if (candy.bottom >= 1 && candy.bottom <= 7) out.insert(kBottomLayers[candy.bottom]);
                if (candy.frozen) out.insert("frozen");
                if (candy.tied) out.insert("tied");
                if (candy.padlockChain) out.insert("padlock chain");
                if (cell.groundLevel) out.insert("ground");
                if (cell.dropExit) out.insert("drop exit");
                if (cell.expand == 1 || cell.expand == 4) out.insert("roll tile");
                if (cell.warpIn || cell.warpOut) out.insert("warp");
                if (int(cell.conveyer)) out.insert("belt " + std::to_string(int(cell.conveyer)));
                out.insert("gravity " + std::to_string(cell.gravity));
            }
    return out;
}

std::set<std::string> everyMechanic() {
    std::set<std::string> all = {"two boards", "gap",       "tile", "jelly",
                                 "ice cookie", "frozen",    "tied", "padlock chain",
                                 "ground",     "drop exit", "warp", "roll tile"};
    for (int code = 0; code <= 28; ++code)
        if (code != 1) all.insert("candy code " + std::to_string(code));
    for (int kind = 1; kind <= 12; ++kind)
        all.insert("belt " + std::to_string(kind));
    for (int gravity : {1, 2, 4, 8})
        all.insert("gravity " + std::to_string(gravity));
    for (int goal = 1; goal <= 34; ++goal)
        all.insert("goal " + std::to_string(goal));
    return all;
}

// Compares finished names, so the colour goals must stay consecutive TargetId values from Green to
// Orange.
bool isColourGoal(const std::string& mechanic) {
    for (int goal = int(TargetId::Green); goal <= int(TargetId::Orange); ++goal)
        if (mechanic == "goal " + std::to_string(goal)) return true;
    return false;
}

// Every shipped level, read as the game reads it; entry n - 1 is level n.
std::vector<std::unique_ptr<LevelInfo>> shippedLevels() {
    rapidjson::Document list;
    list.Parse(readContent("levels.txt").c_str());
    std::vector<std::unique_ptr<LevelInfo>> out;
    if (!list.IsObject() || !list.HasMember("levels") || !list["levels"].IsArray()) {
        ADD_FAILURE() << "levels.txt holds no level list";
        return out;
    }
    for (int n = 1; n <= int(list["levels"].Size()); ++n) {
        rapidjson::Document doc;
        doc.Parse(readContent(std::to_string(n) + ".txt").c_str());
        auto info = std::make_unique<LevelInfo>();
        std::string error;
        EXPECT_TRUE(info->initWithJson(doc, error)) << "level " << n << ": " << error;
        out.push_back(std::move(info));
    }
    return out;
}

TEST(CampaignCoverage, EveryMechanicIsTaughtWhereItFirstAppears) {
    const auto levels = shippedLevels();
    ASSERT_GE(int(levels.size()), kChapterSize * kChapters) << "ten chapters of the map";

    std::map<std::string, int> firstLevel;
    std::set<int> tutorialLevels;
    for (int n = 1; n <= int(levels.size()); ++n) {
        if (levels[n - 1]->tutorials.count > 0) tutorialLevels.insert(n);
        for (const std::string& mechanic : mechanicsOf(*levels[n - 1]))
            firstLevel.emplace(mechanic, n);
    }
    for (const std::string& mechanic : everyMechanic()) {
        SCOPED_TRACE(mechanic);
        const auto first = firstLevel.find(mechanic);
        ASSERT_NE(first, firstLevel.end()) << "no shipped level has it";
        if (!isColourGoal(mechanic)) {
            EXPECT_TRUE(tutorialLevels.count(first->second))
                << "first on level " << first->second << ", which has no tutorial step";
        }
    }
}

constexpr int kLaterUses = 3;
constexpr int kMinOutlines = 60;
constexpr int kMaxLevelsPerOutline = 5;

std::string levelList(const std::vector<int>& levels) {
    std::string out;
    for (int n : levels)
        out += " " + std::to_string(n);
    return out;
}

// The wanted mechanics that fewer than `later` levels bring back after the first one that has them,
// a line each with the levels that have it; entry n - 1 of perLevel holds level n's mechanics.
std::string laterUseShortfalls(const std::vector<std::set<std::string>>& perLevel,
                               const std::set<std::string>& wanted, int later) {
    std::map<std::string, std::vector<int>> usedOn;
    for (size_t i = 0; i < perLevel.size(); ++i)
        for (const std::string& mechanic : perLevel[i])
            usedOn[mechanic].push_back(int(i) + 1);
    std::string out;
    for (const std::string& mechanic : wanted) {
        const std::vector<int>& on = usedOn[mechanic];
        if (int(on.size()) > later) continue;
        out += "\n  " + mechanic + ":" + levelList(on);
    }
    return out;
}

// What is wrong with the levels' outlines (entry n - 1 is level n's): too few distinct ones, or
// one on more than mostLevels levels, a line each.
std::string outlineFaults(const std::vector<std::string>& outlines, int fewest, int mostLevels) {
    std::map<std::string, std::vector<int>> levelsOf;
    for (size_t i = 0; i < outlines.size(); ++i)
        levelsOf[outlines[i]].push_back(int(i) + 1);
    std::string out;
    if (int(levelsOf.size()) < fewest)
        out += "\n  " + std::to_string(levelsOf.size()) + " distinct outlines, fewer than " +
               std::to_string(fewest);
    for (const auto& [outline, on] : levelsOf)
        if (int(on.size()) > mostLevels) out += "\n  one outline on levels" + levelList(on);
    return out;
}

// Which cells of each board are playable or gaps: the board's outline, whatever stands on it.
std::string outlineOf(const LevelInfo& info) {
    std::string out;
    for (const BoardInfo* board : info.boards) {
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                const CellInfo& cell = board->cells[r][c];
                out += cell.exists ? '.' : cell.passThrough ? ':' : ' ';
            }
        out += '|';
    }
    return out;
}

// The two counts on small campaigns, where one level more or less decides.
TEST(CampaignCoverage, CountsOfLaterUsesAndOutlines) {
    const std::vector<std::set<std::string>> perLevel = {{"a", "b"}, {"a"}, {"a", "b"}, {"a", "b"}, {}};
    EXPECT_EQ(laterUseShortfalls(perLevel, {"a"}, 3), "");
    EXPECT_EQ(laterUseShortfalls(perLevel, {"a", "b", "c"}, 3), "\n  b: 1 3 4\n  c:");
    EXPECT_EQ(laterUseShortfalls(perLevel, {"b"}, 2), "");

    const std::vector<std::string> outlines = {"x", "y", "x", "z", "x"};
    EXPECT_EQ(outlineFaults(outlines, 3, 3), "");
    EXPECT_EQ(outlineFaults(outlines, 4, 3), "\n  3 distinct outlines, fewer than 4");
    EXPECT_EQ(outlineFaults(outlines, 3, 2), "\n  one outline on levels 1 3 5");
}

// A mechanic taught once and never seen again is not learnt: each comes back on at least three
// levels after the one that brings it in. One failure names every mechanic that falls short.
TEST(CampaignCoverage, EveryMechanicComesBackOnThreeLaterLevels) {
    std::vector<std::set<std::string>> perLevel;
    for (const auto& info : shippedLevels())
        perLevel.push_back(mechanicsOf(*info));
    EXPECT_EQ(laterUseShortfalls(perLevel, everyMechanic(), kLaterUses), "")
        << "fewer than " << kLaterUses << " later levels (the levels that have it)";
}

// Players tire of one board: the campaign draws many outlines and gives none to more than a few levels.
TEST(CampaignCoverage, BoardOutlinesAreManyAndNoneIsOverused) {
    std::vector<std::string> outlines;
    for (const auto& info : shippedLevels())
        outlines.push_back(outlineOf(*info));
    EXPECT_EQ(outlineFaults(outlines, kMinOutlines, kMaxLevelsPerOutline), "");
}

// The campaign's goals are drawn to be played, not inflated: at most three a level, and a colour
// goal asks at most three candies of its colour a move; the star scores rise.
TEST(CampaignCoverage, GoalsAndStarsStayInsideTheCampaignBounds) {
    constexpr int kMaxGoals = 3;
    constexpr int kColourPerMove = 3;
    const auto levels = shippedLevels();
    for (int n = 1; n <= int(levels.size()); ++n) {
        const LevelInfo& info = *levels[n - 1];
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_LE(info.targetCount, kMaxGoals);
        for (int t = 0; t < info.targetCount; ++t) {
            const bool colour =
                info.targets[t].id >= TargetId::Green && info.targets[t].id <= TargetId::Orange;
            if (colour) {
                EXPECT_LE(info.targets[t].count, kColourPerMove * info.moveCount) << "goal " << t + 1;
            }
        }
        EXPECT_LT(info.starScores[0], info.starScores[1]);
        EXPECT_LT(info.starScores[1], info.starScores[2]);
    }
}

} // namespace
