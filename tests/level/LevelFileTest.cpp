/*
 * Fixes how level text turns into a LevelInfo: first the bit layout of single map and layout
 * words, then whole levels with goals, colours, boards and tutorial steps, then texts that must be
 * refused. Whole-level tests swap members of a default LevelText and parse the result, so an
 * outcome can be traced to the swapped member. The reader treats bad values in two ways, and the
 * tests keep them apart: some entries are skipped quietly, while others reject the level with an
 * error that names the member.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "level/CellInfo.h"
#include "level/InitCandyInfo.h"
#include "level/LevelInfo.h"
#include "level/LevelText.h"

namespace {

// A failed parse is recorded with the reader's error but does not stop the test, so callers assert
// counts before they index into the result. The returned pointer is the address of the info passed
// in.
LevelInfo* parse(const std::string& text, LevelInfo& info) {
    std::string error;
    EXPECT_TRUE(info.initWithString(text, error)) << error;
    return &info;
}

} // namespace

TEST(LevelFile, MapWordsUnpackBitByBit) {
    struct Case {
        long long word;
        bool exists, passThrough, hideExitMark, dropExit;
        int expand, warpIn, warpOut, gravity, groundLevel, conveyer;
    };
    // Gravity bits of 0 read as 1, so the words 1 and 1 | (1 << 20) give the same cell. The long
    // word fills many fields at once to show that they do not run into each other: expand 4 from
    // bit 4, warpIn 63 from bit 8, warpOut 5 from bit 14, gravity 8 from bit 20 and ground level
    // 15 from bit 24, with the belt bits from 28 up left at 0.
    const Case cases[] = {
        {1, true, false, false, false, 0, 0, 0, 1, 0, 0},
        {1 | (1 << 20), true, false, false, false, 0, 0, 0, 1, 0, 0},
        {2, false, true, false, false, 0, 0, 0, 1, 0, 0},
        {1 | 4 | 8 | (4 << 4) | (63 << 8) | (5 << 14) | (8 << 20) | (15 << 24), true, false, true, true, 4,
         63, 5, 8, 15, 0},
        {1 | (2 << 20) | (1 << 28), true, false, false, false, 0, 0, 0, 2, 0, 1},
        // Bit 31 set: written unsigned or as the negative 32-bit value, read the same.
        {1 | (12LL << 28), true, false, false, false, 0, 0, 0, 1, 0, 12},
        {int32_t(1 | (12u << 28)), true, false, false, false, 0, 0, 0, 1, 0, 12},
    };
    for (const Case& c : cases) {
        CellInfo cell;
        // Going through uint32_t keeps the low 32 bits, so 3221225473 and -1073741823 reach init
        // as the same int.
        cell.init(3, 4, int(int32_t(uint32_t(c.word))));
        SCOPED_TRACE(c.word);
        EXPECT_EQ(cell.row, 3);
        EXPECT_EQ(cell.col, 4);
        EXPECT_EQ(cell.exists, c.exists);
        EXPECT_EQ(cell.passThrough, c.passThrough);
        EXPECT_EQ(cell.hideExitMark, c.hideExitMark);
        EXPECT_EQ(cell.dropExit, c.dropExit);
        EXPECT_EQ(cell.expand, c.expand);
        EXPECT_EQ(cell.warpIn, c.warpIn);
        EXPECT_EQ(cell.warpOut, c.warpOut);
        EXPECT_EQ(cell.gravity, c.gravity);
        EXPECT_EQ(cell.groundLevel, c.groundLevel);
        EXPECT_EQ(int(cell.conveyer), c.conveyer);
        // Holds for the belt cells too: init sees one word and cannot know where a belt leads, so
        // the next position stays unset.
        EXPECT_EQ(cell.nextConveyerPos, pro::IntVec2::MINUS_ONE);
    }
}

TEST(LevelFile, LayoutWordsUnpackByteByByte) {
    struct Case {
        uint32_t word;
        int candyId, color, bottom, frozen, tied, padlockChain, level;
    };
    // The lowest byte is the candy id and the highest the level. The second byte holds the colour
    // in its low half and the bottom in its high half: 0x34 is colour 4, bottom 3. In the third
    // byte two bits are frozen, the next two tied and the fifth the padlock chain, so 0x1C gives
    // frozen 0, tied 3, chain 1.
    const Case cases[] = {
        {0x02033405, 5, 4, 3, 3, 0, 0, 2},     // bytes 2, 3, 52, 5 from the most significant
        {0xFF0000FF, 255, 0, 0, 0, 0, 0, 255}, // no main candy; level uses all 8 bits
        {0x001C7009, 9, 0, 7, 0, 3, 1, 0},     // tied 3 and a padlock chain over an ice cookie
        {0x00F00201, 1, 2, 0, 0, 0, 1, 0},     // bits 21-23 are not used
    };
    for (const Case& c : cases) {
        InitCandyInfo info;
        // 0xFF0000FF arrives as a negative int; its level must still come out as 255, not -1.
        info.init(int(int32_t(c.word)));
        SCOPED_TRACE(c.word);
        EXPECT_EQ(info.candyId, c.candyId);
        EXPECT_EQ(info.color, c.color);
        EXPECT_EQ(info.bottom, c.bottom);
        EXPECT_EQ(info.frozen, c.frozen);
        EXPECT_EQ(info.tied, c.tied);
        EXPECT_EQ(info.padlockChain, c.padlockChain);
        EXPECT_EQ(info.level, c.level);
    }
}

TEST(LevelFile, GoalsAndColourPairsOutsideTheirRangesAreSkipped) {
    LevelText text;
    // Targets 0 and 40 are dropped and the kept goals close up, so the third entry lands in
    // targets[1].
    text.targets = LevelText::targetList({{5, 20}, {0, 3}, {11, 2}, {40, 1}});
    // Read as pairs of colour and weight: 1,10 and 4,30 are kept, 7,5 has no such colour, 3,0 has
    // no weight, and the last 2 has no partner.
    text.colors = "\"colors\": [1, 10, 7, 5, 3, 0, 4, 30, 2]";
    LevelInfo info;
    parse(text.str(), info);
    ASSERT_EQ(info.targetCount, 2);
    EXPECT_EQ(info.targets[0].id, TargetId::Purple);
    EXPECT_EQ(info.targets[0].count, 20);
    EXPECT_EQ(info.targets[1].id, TargetId::Drop1);
    EXPECT_EQ(info.targets[1].count, 2);
    ASSERT_EQ(info.colorCount, 2);
    EXPECT_EQ(info.colors[0], CandyColor::Green);
    EXPECT_EQ(info.colorWeights[0], 10);
    EXPECT_EQ(info.colors[1], CandyColor::Yellow);
    EXPECT_EQ(info.colorWeights[1], 30);
}

TEST(LevelFile, OptionalMembersTakeTheirDefaults) {
    LevelText text;
    text.movecount = text.colors = "";
    // A missing target or count leaves the entry unusable, so the first three are skipped and 34
    // becomes the only goal. The fifth entry is well formed but lies past the four that are read.
    text.targets = "\"targets\": [{}, {\"target\": 2}, {\"count\": 4}, {\"target\": 34, \"count\": 1}, "
                   "{\"target\": 1, \"count\": 9}]";
    LevelInfo info;
    parse(text.str(), info);
    EXPECT_TRUE(info.moveLimited);
    EXPECT_EQ(info.moveCount, 0);
    EXPECT_EQ(info.colorCount, 0);
    EXPECT_EQ(info.tutorials.count, 0);
    ASSERT_EQ(info.targetCount, 1); // only entries 0..3 are read
    EXPECT_EQ(info.targets[0].id, TargetId::Frozen);
    // Comes from the default text's scores, which this test leaves in place.
    EXPECT_EQ(info.starScores[2], 3000);
}

TEST(LevelFile, BoardsAreReadInOrderWithTheirLinks) {
    LevelText text;
    // Cells exist in rows 0 to 4 only, which makes rowCount 5 although the grid has more rows. The
    // layout word 0x0309 is candy 9 with colour 3.
    const std::string second = boardJson([](int r, int) { return r < 5 ? 1 : 0; },
                                         [](int r, int c) { return r == 0 && c == 0 ? 0x0309 : 0; });
    text.boards = "\"boards\": [" +
                  boardJson([](int, int) { return 1; }, [](int, int) { return 0; }, "\"link\": 1") + ", " +
                  second + "]";
    LevelInfo info;
    parse(text.str(), info);
    ASSERT_EQ(info.boardCount, 2);
    EXPECT_EQ(info.boards.get(0)->index, 0);
    EXPECT_EQ(info.boards.get(0)->link, 1);
    EXPECT_EQ(info.boards.get(1)->index, 1);
    // The second board has no link member, so this is the default.
    EXPECT_EQ(info.boards.get(1)->link, 0);
    EXPECT_EQ(info.boards.get(1)->rowCount, 5);
    EXPECT_EQ(info.boards.get(1)->initCandies[0][0].candyId, 9);
    EXPECT_EQ(info.boards.get(1)->initCandies[0][0].color, 3);
}

TEST(LevelFile, TutorialStepsDecodeNumAndLineBreaks) {
    struct Case {
        const char* json;
        int mode, textPlacement;
        std::vector<pro::IntVec2> positions;
        const char* text; // null: no text
    };
    // The first two numbers of num are the mode and the text placement, the rest are row and
    // column pairs; a last number without a partner, like the 9, is dropped. Without num the step
    // gets mode 0 and placement 1. In key, a backslash followed by n, as left after JSON
    // unescaping, becomes a carriage return and line feed. Only the backslash right before the n
    // is used up, so two of them leave one standing.
    const Case cases[] = {
        {R"({"num": [1, 1, 4, 3, 4, 4], "key": "Swap these"})", 1, 1, {{4, 3}, {4, 4}}, "Swap these"},
        {R"({"num": [0, 2]})", 0, 2, {}, nullptr},
        {R"({"num": [1, 1, 2, 2, 3, 3, 4, 4, 9]})", 1, 1, {{2, 2}, {3, 3}, {4, 4}}, nullptr},
        {R"({"key": "no num: an empty step"})", 0, 1, {}, nullptr},
        {R"({"num": [0, 1], "key": "One\\nTwo\\n"})", 0, 1, {}, "One\r\nTwo\r\n"},
        {R"({"num": [0, 1], "key": "a\\\\nb"})", 0, 1, {}, "a\\\r\nb"},
    };
    for (const Case& c : cases) {
        LevelText text;
        text.tutorials = std::string("\"tutorials\": [") + c.json + "]";
        LevelInfo info;
        parse(text.str(), info);
        SCOPED_TRACE(c.json);
        TutorialInfo* step = info.getTutorialInfo(0);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->mode, c.mode);
        EXPECT_EQ(step->textPlacement, c.textPlacement);
        // Has to stop the test on a mismatch, since the loop below indexes both lists with the
        // same count.
        ASSERT_EQ(step->positions.count, int(c.positions.size()));
        for (int i = 0; i < step->positions.count; ++i)
            EXPECT_EQ(step->positions.get(i), c.positions[i]);
        // A step without key has a null text, not an empty one.
        if (c.text)
            EXPECT_STREQ(step->text, c.text);
        else
            EXPECT_EQ(step->text, nullptr);
        // One index below and one past the last step must both give null.
        EXPECT_EQ(info.getTutorialInfo(-1), nullptr);
        EXPECT_EQ(info.getTutorialInfo(info.tutorials.count), nullptr);
    }
}

TEST(LevelFile, ManyTutorialStepsKeepTheirTextsAcrossListGrowth) {
    LevelText text;
    text.tutorials = "\"tutorials\": [";
    // The row wraps at the board's height so that every step names a cell inside the grid; step 13
    // points at row 3.
    for (int i = 0; i < 20; ++i)
        text.tutorials += (i ? ", " : "") + std::string("{\"num\": [0, 1, ") +
                          std::to_string(i % kBoardRows) + ", 0], \"key\": \"step " + std::to_string(i) +
                          "\"}";
    text.tutorials += "]";
    LevelInfo info;
    parse(text.str(), info);
    ASSERT_EQ(info.tutorials.count, 20);
    // Texts are read back only after all 20 steps are in, so one lost or mixed up while the list
    // grew would show here.
    for (int i = 0; i < 20; ++i) {
        EXPECT_STREQ(info.getTutorialInfo(i)->text, ("step " + std::to_string(i)).c_str());
        EXPECT_EQ(info.getTutorialInfo(i)->positions.get(0).row, i % kBoardRows);
    }
}

TEST(LevelFile, MalformedLevelsAreRejectedWithTheProblemNamed) {
    const std::string shortMap =
        "\"boards\": [{\"map\": [[1,1,1,1,1,1,1,1,1]], \"layout\": " + gridJson([](int, int) { return 0; }) +
        "}]";
    std::string narrowRow = "\"boards\": [" + plainBoardJson() + "]";
    // The 28 characters replaced are the first map row with its opening brackets; the new text has
    // eight ones instead of nine. If plainBoardJson wrote its rows with other spacing, find would
    // return npos and replace would throw.
    narrowRow.replace(narrowRow.find("[[1, 1, 1, 1, 1, 1, 1, 1, 1]"), 28, "[[1, 1, 1, 1, 1, 1, 1, 1]");
    struct Case {
        // Points to the LevelText member that the case replaces, so one table can cover them all.
        std::string LevelText::*field;
        std::string value;
        // Null means that the level must load.
        const char* problem;
    };
    // Several cases sit in pairs on both sides of a limit. A drop goal of 9999 loads and 10000
    // does not, while the other goal in that text may ask for 100000. Colour weights may add up to
    // exactly 2147483647: 2147483646 + 1 loads, 2147483647 + 1 does not. Colour 7 in a layout word
    // rejects the level, although a pair with colour 7 in the colors list is merely skipped.
    const Case cases[] = {
        {&LevelText::targets, "", "\"targets\" is missing"},
        {&LevelText::targets, "\"targets\": {}", "\"targets\" is not an array"},
        {&LevelText::targets, "\"targets\": [{}, {}, {}]", "\"targets\" has 3 entries, needs 4"},
        {&LevelText::targets, "\"targets\": [1, 2, 3, 4]", "\"targets[0]\" is not an object"},
        {&LevelText::targets, "\"targets\": [{\"target\": \"3\"}, {}, {}, {}]", "\"targets[0].target\""},
        {&LevelText::targets, "\"targets\": [{\"target\": 3, \"count\": 1.5}, {}, {}, {}]",
         "\"targets[0].count\""},
        {&LevelText::targets, LevelText::targetList({{3, 100000}, {12, 10000}}),
         "\"targets[1].count\" asks for 10000 drops"},
        {&LevelText::targets, LevelText::targetList({{11, 9999}}), nullptr},
        {&LevelText::scores, "", "\"scores\" is missing"},
        {&LevelText::scores, "\"scores\": [1000, 2000]", "\"scores\" has 2 entries, needs 3"},
        {&LevelText::scores, "\"scores\": [1000, 2000, 3000.5]", "\"scores[2]\" is not a 32-bit integer"},
        {&LevelText::scores, "\"scores\": [1000, 2000, 10000000000]", "\"scores[2]\""},
        {&LevelText::scores, "\"scores\": [1000, null, 3000]", "\"scores[1]\""},
        {&LevelText::movecount, "\"movecount\": \"20\"", "\"movecount\" is not a 32-bit integer"},
        {&LevelText::colors, "\"colors\": 5", "\"colors\" is not an array"},
        {&LevelText::colors, "\"colors\": [1, true]", "\"colors[1]\""},
        {&LevelText::colors, "\"colors\": [1,1, 2,1, 3,1, 4,1, 5,1, 6,1, 1,1]",
         "more than 6 usable colour pairs"},
        {&LevelText::colors, "\"colors\": [1, 2147483647, 2, 1]", "weights add up to more than 2147483647"},
        {&LevelText::colors, "\"colors\": [1, 2147483646, 2, 1]", nullptr},
        {&LevelText::boards, "\"boards\": 1", "\"boards\" is not an array"},
        {&LevelText::boards, "\"boards\": [[]]", "\"boards[0]\" is not an object"},
        {&LevelText::boards, "\"boards\": [{\"layout\": " + gridJson([](int, int) { return 0; }) + "}]",
         "\"boards[0].map\" is missing"},
        {&LevelText::boards, "\"boards\": [{\"map\": " + gridJson([](int, int) { return 1; }) + "}]",
         "\"boards[0].layout\" is missing"},
        {&LevelText::boards, shortMap, "\"boards[0].map\" has 1 entries, needs 10"},
        {&LevelText::boards, narrowRow, "\"boards[0].map[0]\" is not an array of 9 integers"},
        {&LevelText::boards,
         "\"boards\": [" +
             boardJson([](int, int) { return 1; },
                       [](int r, int c) { return r == 9 && c == 8 ? -939524096 : 0; }) +
             "]",
         nullptr}, // level 200 written as a negative 32-bit word
        {&LevelText::boards,
         "\"boards\": [" +
             boardJson([](int, int) { return 1; },
                       [](int r, int c) { return r == 9 && c == 8 ? 1LL << 32 : 0; }) +
             "]",
         "\"boards[0].layout[9][8]\" is not a 32-bit integer"},
        {&LevelText::boards,
         "\"boards\": [" + boardJson([](int, int) { return 1; }, [](int, int) { return 0; }, "\"link\": []") +
             "]",
         "\"boards[0].link\""},
        {&LevelText::boards,
         "\"boards\": [" +
             boardJson([](int, int) { return 1; },
                       [](int r, int c) { return r == 2 && c == 5 ? 0x0701 : 0; }) +
             "]",
         "\"boards[0].layout[2][5]\" has colour 7, not 0-6"},
        {&LevelText::tutorials, "\"tutorials\": [{\"num\": [1]}]",
         "\"tutorials[0].num\" has 1 entries, needs 2"},
        {&LevelText::tutorials, "\"tutorials\": [{\"num\": [1, 1, \"a\", 2]}]", "\"tutorials[0].num[2]\""},
        {&LevelText::tutorials, "\"tutorials\": [{\"num\": [0, \"x\"]}]", "\"tutorials[0].num[1]\""},
        {&LevelText::tutorials, "\"tutorials\": [{\"num\": [0, 1], \"key\": 7}]",
         "\"tutorials[0].key\" is not a string"},
        {&LevelText::tutorials, "\"tutorials\": [3]", "\"tutorials[0]\" is not an object"},
    };
    for (const Case& c : cases) {
        LevelText text;
        // The other members keep their valid defaults, so the error has to come from this one.
        text.*c.field = c.value;
        LevelInfo info;
        std::string error;
        SCOPED_TRACE(c.value);
        if (!c.problem) {
            EXPECT_TRUE(info.initWithString(text.str(), error)) << error;
            continue;
        }
        EXPECT_FALSE(info.initWithString(text.str(), error));
        // Looks for a part of the message, so wording around the fixed part may change without
        // breaking the case.
        EXPECT_NE(error.find(c.problem), std::string::npos) << "error: " << error;
    }
}

TEST(LevelFile, TextThatIsNoLevelObjectIsRejected) {
    // Covers empty input, JSON of the wrong kind, text that breaks off, text after a complete
    // object and deep nesting that is never closed.
    const char* cases[] = {"", "[1, 2]", "{\"targets\": ", "{} trailing", "\"text\"", "[[[[[[[[[[[[[[[[[[[["};
    for (const char* text : cases) {
        LevelInfo info;
        std::string error;
        EXPECT_FALSE(info.initWithString(text, error)) << text;
        // A refusal without a message would leave the caller nothing to report.
        EXPECT_FALSE(error.empty()) << text;
    }
}
