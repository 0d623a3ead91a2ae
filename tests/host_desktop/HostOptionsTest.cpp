/*
 * Checks how the desktop host's options are read from an argument list, and that the help text
 * agrees with the README and the man page. Parsing fills the public fields of a HostOptions and
 * returns true, or returns false and leaves a one-line message in error. The documentation tests
 * need no parsing: they take the help text from a fresh object and compare it with the files named
 * by build macros.
 */
#include "HostOptions.h"
#include "support/OptionDocs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

bool parse(HostOptions& options, std::vector<std::string> args, std::string& error) {
    return options.parse(args, error);
}

} // namespace

TEST(HostOptionsTest, ReadsEveryOption) {
    const std::string dir = testing::TempDir();
    const std::string input = dir + "/input.txt";
    // The input file has to exist before parsing, since an --input path that is not there is
    // refused, as a row of the next test shows.
    std::ofstream(input) << "0 key back\n";
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parse(o,
                      {"--assets", dir, "--data-dir", dir + "/data", "--headless", "--frames", "120",
                       "--seed", "4294967295", "--input", input, "--screenshot", dir + "/s.png", "--trace",
                       "--stats", "--level", "7"},
                      error))
        << error;
    EXPECT_EQ(o.assetsDir, dir);
    EXPECT_EQ(o.dataDir, dir + "/data");
    EXPECT_TRUE(o.headless && o.trace && o.stats);
    EXPECT_EQ(o.frames, 120u);
    // 4294967295 is the largest 32-bit unsigned value; the next test refuses 4294967296, one more.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.inputFile, input);
    EXPECT_EQ(o.screenshotFile, dir + "/s.png");
    EXPECT_EQ(o.level, 7u);
}

TEST(HostOptionsTest, RejectsBadArgumentsWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "abc"},
        {"--frames", "0"},
        {"--frames", "-1"},
        {"--frames", "1.5"},
        {"--frames", " 3"},
        {"--frames"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--level", "0"},
        {"--level", "x"},
        {"--assets", "/nonexistent-dir"},
        {"--input", "/nonexistent-file"},
        {"--screenshot", "/nonexistent-dir/s.png"},
        {"--what"},
        {"frames"},
        {"--data-dir", ""},
    };
    for (const auto& args : cases) {
        // A fresh object for each row, so no row can pass or fail because of what an earlier one
        // left behind.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// --help is the README's table: same options, same words, lines that fit an 80-column terminal.
TEST(HostOptionsTest, HelpPrintsTheReadmesOptionTable) {
    HostOptions options;
    expectHelpAsDocumented(options.helpText(), GS_README, "## The desktop host",
                           "host/desktop/HostOptions.cpp");
}

TEST(HostOptionsTest, HelpAndVersionAreFlags) {
    for (const char* flag : {"--help", "--version"}) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parse(options, {"--headless", flag}, error)) << error;
        // Comparing with the flag's name checks both directions: --help must set help and leave
        // version false, and the other way round.
        EXPECT_EQ(options.help, std::string(flag) == "--help");
        EXPECT_EQ(options.version, std::string(flag) == "--version");
    }
}

TEST(HostOptionsTest, ManPageDescribesEveryOption) {
    HostOptions options;
    EXPECT_EQ(manPageOptions(GS_MAN_PAGE), helpOptionNames(options.helpText()));
}
