// The shipped campaign teaches every mechanic: each candy code a layout may hold, each layer, the
// ground, every belt kind, warps, gaps, drop exits, every gravity direction, two boards and every
// goal kind appears somewhere, and (colour goals aside) first on a level with tutorial steps.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "level/LevelInfo.h"

namespace {

// Fifteen levels in each of five chapters set a floor of 75 for the length of the level list. A
// longer list passes too, and its extra levels are scanned like the rest.
constexpr int kChapterSize = 15;
constexpr int kChapters = 5;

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
    // Indexed by the bottom value: 1 is a tile, 2 to 4 are jelly and 5 to 7 ice cookie, so bottoms
    // 3 and 4 count as one mechanic. The names must match those in everyMechanic letter for
    // letter.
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
                // This has to come before the skip below, because a gap is a cell that is passed
                // through but doesn't exist. Whatever the layout holds on a missing cell then
                // teaches nothing.
                if (cell.passThrough && !cell.exists) out.insert("gap");
                if (!cell.exists) continue;
                const InitCandyInfo& candy = board->initCandies[r][c];
                // Codes 0 and 1 share one name, which is why everyMechanic leaves out code 1. The
                // value 255 adds no candy code, but the layers and the cell itself are still
                // recorded.
                if (candy.candyId != 255)
                    out.insert("candy code " + std::to_string(candy.candyId <= 1 ? 0 : candy.candyId));
                if (candy.bottom >= 1 && candy.bottom <= 7) out.insert(kBottomLayers[candy.bottom]);
                if (candy.frozen) out.insert("frozen");
                if (candy.tied) out.insert("tied");
                if (candy.padlockChain) out.insert("padlock chain");
                if (cell.groundLevel) out.insert("ground");
                if (cell.dropExit) out.insert("drop exit");
                if (cell.warpIn || cell.warpOut) out.insert("warp");
                if (int(cell.conveyer)) out.insert("belt " + std::to_string(int(cell.conveyer)));
                out.insert("gravity " + std::to_string(cell.gravity));
            }
    return out;
}

// Builds the names by the same patterns as mechanicsOf. A name spelled differently in the two
// would be reported as not shipped, and a new code, belt or goal is demanded only once these
// ranges cover it.
std::set<std::string> everyMechanic() {
    std::set<std::string> all = {"two boards", "gap",           "tile",   "jelly",     "ice cookie", "frozen",
                                 "tied",       "padlock chain", "ground", "drop exit", "warp"};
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

TEST(CampaignCoverage, EveryMechanicIsTaughtWhereItFirstAppears) {
    rapidjson::Document list;
    list.Parse(readContent("levels.txt").c_str());
    ASSERT_TRUE(list.IsObject() && list.HasMember("levels") && list["levels"].IsArray());
    const int count = int(list["levels"].Size());
    ASSERT_GE(count, kChapterSize * kChapters) << "five chapters of the map";

    std::map<std::string, int> firstLevel;
    std::set<int> tutorialLevels;
    for (int n = 1; n <= count; ++n) {
        rapidjson::Document doc;
        doc.Parse(readContent(std::to_string(n) + ".txt").c_str());
        LevelInfo info;
        std::string error;
        ASSERT_TRUE(info.initWithJson(doc, error)) << "level " << n << ": " << error;
        if (info.tutorials.count > 0) tutorialLevels.insert(n);
        // emplace leaves an existing entry alone and levels are visited in rising order, so each
        // mechanic keeps its lowest level: one seen on levels 4 and 9 stays at 4.
        for (const std::string& mechanic : mechanicsOf(info))
            firstLevel.emplace(mechanic, n);
    }
    for (const std::string& mechanic : everyMechanic()) {
        SCOPED_TRACE(mechanic);
        const auto first = firstLevel.find(mechanic);
        // Fatal, because the tutorial check below dereferences the iterator.
        ASSERT_NE(first, firstLevel.end()) << "no shipped level has it";
        if (!isColourGoal(mechanic)) {
            EXPECT_TRUE(tutorialLevels.count(first->second))
                << "first on level " << first->second << ", which has no tutorial step";
        }
    }
}

} // namespace
