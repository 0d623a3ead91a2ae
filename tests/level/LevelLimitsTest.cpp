// Hostile level files: each is refused when the level loads, with one logged line, quickly and
// without the memory its size would cost a reader that trusted it.
#include <gtest/gtest.h>

#include <string>

#include "engine_platform/LogCapture.h"
#include "engine_platform/PeakMemory.h"
#include "level/Level.h"
#include "level/LevelText.h"

namespace {

// Puts separators between items only, so the result can go straight between JSON brackets; a count
// of 0 gives an empty string.
std::string repeated(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? ", " : "") + item;
    return out;
}

// Both arguments are pasted in as raw JSON, so a key has to bring its own quotes.
std::string tutorial(const std::string& num, const std::string& key = "\"Swap\"") {
    return "\"tutorials\": [{\"num\": [" + num + "], \"key\": " + key + "}]";
}

// Playable everywhere but row 0.
std::string boardWithoutRowZero() {
    return "\"boards\": [" +
           boardJson([](int r, int) { return r == 0 ? 0 : 1; }, [](int, int) { return 0; }) + "]";
}

struct Case {
    const char* name;
    // Names the member to replace; otherField does the same for rules that depend on two members,
    // such as a tutorial cell checked against the boards.
    std::string LevelText::*field;
    std::string value;
    const char* problem; // null: the level loads
    std::string LevelText::*otherField = nullptr;
    std::string otherValue = "";
};

TEST(LevelLimits, HostileLevelsAreRefusedWithOneLine) {
    // 9 << 20 is 9437184, the length the error must report; the quotes are not counted.
    const std::string hugeText = "\"" + std::string(9 << 20, 'a') + "\"";
    // Two leading numbers and 200 pairs make the 402 entries named in the error.
    const std::string cellsNum = "1, 1, " + repeated("4, 4", 200);
    // Refused sizes stand beside the largest accepted ones, so a limit that is too strict fails as
    // well. The cell 9,8 is the last one because rows run 0-9 and columns 0-8. A move on a cell
    // that no board has is refused, while a message may point at one.
    const Case cases[] = {
        {"a 9 MiB tutorial text", &LevelText::tutorials, tutorial("0, 1", hugeText),
         "\"tutorials[0].key\" is 9437184 bytes long, more than the 512"},
        {"the longest tutorial text", &LevelText::tutorials,
         tutorial("0, 1", "\"" + std::string(TutorialInfo::kMaxTextBytes, 'a') + "\""), nullptr},
        {"8,000 boards", &LevelText::boards, "\"boards\": [" + repeated(plainBoardJson(), 8000) + "]",
         "\"boards\" has 8000 boards, more than the 5"},
        {"as many boards as a level holds", &LevelText::boards,
         "\"boards\": [" + repeated(plainBoardJson(), LevelInfo::kMaxBoards) + "]", nullptr},
        {"no boards member", &LevelText::boards, "", "the level has no boards"},
        {"an empty boards array", &LevelText::boards, "\"boards\": []", "the level has no boards"},
        {"a tutorial cell at row 2147483647", &LevelText::tutorials, tutorial("1, 1, 2147483647, 0, 4, 4"),
         "\"tutorials[0].num[2]\" names the cell 2147483647,0, outside the 10 x 9 board"},
        {"a tutorial cell at column -1", &LevelText::tutorials, tutorial("0, 1, 4, -1"),
         "names the cell 4,-1, outside"},
        {"the last cell of the grid", &LevelText::tutorials, tutorial("1, 1, 9, 8, 9, 7"), nullptr},
        {"a move on a cell no board has", &LevelText::tutorials, tutorial("1, 1, 0, 3, 1, 3"),
         "\"tutorials[0]\" asks for a move on the cell 0,3, which is part of no board", &LevelText::boards,
         boardWithoutRowZero()},
        {"a message pointing off the playfield", &LevelText::tutorials, tutorial("0, 1, 0, 3"), nullptr,
         &LevelText::boards, boardWithoutRowZero()},
        {"a move step with no cell", &LevelText::tutorials, tutorial("1, 1"),
         "asks for a move but names no cell"},
        {"a mode that neither explains nor asks", &LevelText::tutorials, tutorial("2, 1, 4, 4"),
         "\"tutorials[0].num[0]\" is mode 2, not 0 (a message) or 1 (a move)"},
        {"200 cells in one step", &LevelText::tutorials, tutorial(cellsNum),
         "has 402 entries, more than the 183"},
        {"100,000 tutorial steps", &LevelText::tutorials,
         "\"tutorials\": [" + repeated("{\"num\": [0, 1]}", 100000) + "]",
         "\"tutorials\" has 100000 steps, more than the 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelText text;
        text.*c.field = c.value;
        if (c.otherField) text.*c.otherField = c.otherValue;
        // Read after the case's text is in place, so that copy is not counted; the joined level
        // string and the parsing are.
        const long before = peakMemory();
        // Made anew for each case and before loading, so it holds this level's lines only.
        LogCapture log;
        Level level;
        const bool loaded = level.initWithText(3, text.str(), "level/3.txt");
        EXPECT_LT(peakMemory() - before, kMemoryBudget);
        if (!c.problem) {
            EXPECT_TRUE(loaded) << testing::PrintToString(log.lines);
            // A level that loads must not log anything, not even a warning.
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        // Stops the test unless there is exactly one line, because the checks below read lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
        EXPECT_NE(log.lines[0].find("level file \"level/3.txt\" rejected: "), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
        // Keeps a message from quoting its input, which for the first case would be 9 MiB.
        EXPECT_LT(log.lines[0].size(), 300u) << "the line names the problem, not the input";
    }
}

} // namespace
