/*
 * Checks the simulator's command line and the text form in which a game result travels between
 * processes. Arguments are split by argWords and given to SimOptions::parse, which fills the
 * options or returns false with a message. The help text is then held against the README and the
 * man page, so an option has to change in all three together. The last test sends a GameResult
 * through toLine and fromLine and expects an equal one back.
 */
#include "SimOptions.h"
#include "GameResult.h"

#include "ArgWords.h"
#include "support/OptionDocs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {} // namespace

TEST(SimOptionsTest, ReadsEveryOptionAndKeepsTheDefaults) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(options.parse(argWords("--levels 3"), error)) << error;
    // A single number stands for a range of one level.
    EXPECT_EQ(options.firstLevel, 3);
    EXPECT_EQ(options.lastLevel, 3);
    EXPECT_EQ(options.games, SimOptions::kDefaultGames);
    EXPECT_EQ(options.seed, SimOptions::kDefaultSeed);
    EXPECT_EQ(options.jobs, 1u);

    const std::string csv = testing::TempDir() + "/report.csv";
    // The same object is parsed again, so these values must replace the earlier ones. argWords
    // splits at spaces, so the temp folder's path must not contain any. The seed is the largest
    // that fits 32 bits; one more is refused in the next test.
    ASSERT_TRUE(options.parse(argWords("--assets " + testing::TempDir() +
                                       " --levels 2-14 --games 7 --seed 4294967295 "
                                       "--jobs 4 --csv " +
                                       csv),
                              error))
        << error;
    EXPECT_EQ(options.firstLevel, 2);
    EXPECT_EQ(options.lastLevel, 14);
    EXPECT_EQ(options.games, 7u);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.jobs, 4u);
    EXPECT_EQ(options.csvFile, csv);
    EXPECT_EQ(options.assetsDir, testing::TempDir());
}

TEST(SimOptionsTest, BadArgumentsNameTheirOptionInOneLine) {
    // Each entry pairs a command line with the part of the message that names the faulty option. A
    // seed of -1 must be refused, not wrapped round to 4294967295, and "--games" at the end lacks
    // its value.
    const struct {
        const char* args;
        const char* named;
    } cases[] = {
        {"", "--levels is required"},
        {"--games 5", "--levels is required"},
        {"--levels 0", "--levels needs"},
        {"--levels 5-3", "--levels needs"},
        {"--levels 1-", "--levels needs"},
        {"--levels -4", "--levels needs"},
        {"--levels a-b", "--levels needs"},
        {"--levels 1 --games 0", "--games needs"},
        {"--levels 1 --games", "--games needs"},
        {"--levels 1 --seed -1", "--seed needs"},
        {"--levels 1 --seed 4294967296", "--seed needs"},
        {"--levels 1 --jobs 0", "--jobs needs"},
        {"--levels 1 --jobs 257", "--jobs needs"},
        {"--levels 1 --assets /nonexistent-dir", "--assets needs"},
        {"--levels 1 --csv /nonexistent-dir/report.csv", "--csv needs"},
        {"--levels 1 --frames 3", "unknown argument \"--frames\""},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so that levels read by one cannot satisfy the next.
        SimOptions options;
        std::string error;
        EXPECT_FALSE(options.parse(argWords(c.args), error)) << c.args;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.args << ": " << error;
        // The message carries no newline itself; the process test expects exactly one in the whole
        // output.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(SimOptionsTest, HelpAndVersionNeedNoLevels) {
    for (const char* flag : {"--help", "--version"}) {
        SimOptions options;
        std::string error;
        EXPECT_TRUE(options.parse({flag}, error)) << error;
        // Each flag sets its own field and leaves the other false.
        EXPECT_EQ(options.help, std::string(flag) == "--help");
        EXPECT_EQ(options.version, std::string(flag) == "--version");
    }
}

// --help is the README's table, and the required --levels stands without brackets.
TEST(SimOptionsTest, HelpPrintsTheReadmesOptionTable) {
    SimOptions options;
    const std::string help = options.helpText();
    EXPECT_EQ(help.rfind("usage: gleamseeker-sim [--assets DIR] --levels A[-B] [--games N]", 0), 0u) << help;
    expectHelpAsDocumented(help, GS_README, "## The playtesting simulator", "host/sim/SimOptions.cpp");
}

TEST(SimOptionsTest, ManPageDescribesEveryOption) {
    SimOptions options;
    // Equality works both ways: an option missing from either text fails.
    EXPECT_EQ(manPageOptions(GS_MAN_PAGE), helpOptionNames(options.helpText()));
}

TEST(GameResultTest, EveryOutcomeCrossesBetweenProcessesIntact) {
    for (GameOutcome outcome : {GameOutcome::Won, GameOutcome::Lost, GameOutcome::Unfinished,
                                GameOutcome::Crashed, GameOutcome::LevelError}) {
        GameResult result;
        result.outcome = outcome;
        // The numbers all differ from each other and from zero, so a dropped or swapped field
        // shows up in the comparison.
        result.stars = 2;
        result.movesLeft = 7;
        result.score = 15230;
        result.frames = 4321;
        result.moves = 19;
        result.goalsDone = 31;
        result.goalsTotal = 40;
        result.lossCause = outcome == GameOutcome::Lost ? LossCause::Timebomb : LossCause::None;
        result.trials = 230;
        // Too large for 32 bits, so a narrower type on either side would lose part of it.
        result.thinkMicros = 123456789012ull;
        // Spaces and quotes inside the message must survive a line whose fields are themselves
        // parted by spaces.
        result.error = outcome == GameOutcome::LevelError ? "bad \"map\" 3" : "";
        const std::optional<GameResult> back = GameResult::fromLine(result.toLine());
        // Stops the test here if nothing came back, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << result.toLine();
        EXPECT_EQ(*back, result) << result.toLine();
    }
    // Beyond the empty and the short line, each has one flaw in an otherwise full line: an unknown
    // outcome, a word for a number, an unknown cause.
    for (const char* bad : {"", "won 1 2 3", "drawn 1 2 3 4 5 6 7 - 8 9", "won x 2 3 4 5 6 7 - 8 9",
                            "lost 1 2 3 4 5 6 7 sunk 8 9"})
        EXPECT_FALSE(GameResult::fromLine(bad).has_value()) << bad;
}
