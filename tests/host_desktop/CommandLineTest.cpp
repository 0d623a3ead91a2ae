#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A small table: a required option, an optional one, a flag, and a meaning long enough to wrap.
struct Table {
    bool flag = false;
    std::string level, file;
    CommandLine line;
    Table() {
        line.option("--level", "N", "a level", "the level", [this](const std::string& v) {
            level = v;
            return !v.empty();
        });
        line.require("--level");
        line.option("--file", "FILE", "a file", "where it goes", [this](const std::string& v) {
            file = v;
            return true;
        });
        line.flag("--loud", flag,
                  "say everything: each word of this sentence is here to fill these lines up to their "
                  "last column and one more");
    }
};

} // namespace

// The meanings start two columns after the widest option and fill lines up to the 79th column
// exactly (the loud one's first line is 79 long).
TEST(CommandLineTest, HelpIsTheTableLaidOutForAnEightyColumnTerminal) {
    const Table table;
    EXPECT_EQ(table.line.help("prog"),
              "usage: prog --level N [--file FILE] [--loud]\n"
              "\n"
              "options:\n"
              "  --level N    the level\n"
              "  --file FILE  where it goes\n"
              "  --loud       say everything: each word of this sentence is here to fill these\n"
              "               lines up to their last column and one more\n");
}

TEST(CommandLineTest, EachParseSaysWhatItMissed) {
    Table table;
    std::string error;
    ASSERT_TRUE(table.line.parse({"--loud", "--level", "3"}, error)) << error;
    EXPECT_TRUE(table.flag);
    EXPECT_EQ(table.level, "3");
    EXPECT_EQ(table.line.missing(), "");
    ASSERT_TRUE(table.line.parse({"--file", "out.txt"}, error)) << error;
    EXPECT_EQ(table.file, "out.txt");
    EXPECT_EQ(table.line.missing(), "--level");
}

TEST(CommandLineTest, ARequiredFlagCountsWhenGiven) {
    bool quiet = false;
    CommandLine line;
    line.flag("--quiet", quiet, "say nothing");
    line.require("--quiet");
    std::string error;
    ASSERT_TRUE(line.parse({}, error));
    EXPECT_EQ(line.missing(), "--quiet");
    ASSERT_TRUE(line.parse({"--quiet"}, error));
    EXPECT_EQ(line.missing(), "");
}
