/*
 * Feeds hand-made game results to a LevelTally and compares its report line, CSV rows and totals
 * with figures worked out by hand. Each add() takes the game's index, its seed and its result, and
 * one tally gathers the games of one level. No game is simulated here, so the tests cover only the
 * counting and the formatting.
 */
#include "LevelTally.h"

#include <gtest/gtest.h>

namespace {

GameResult game(GameOutcome outcome, int stars, int movesLeft, int score, unsigned frames,
                std::string error = "") {
    return {outcome, stars, movesLeft, score, frames, std::move(error)};
}

} // namespace

// Wins are sorted by their stars (out of range counts as none, or as three); means of the moves
// left over the wins, of score and length over the games that ended.
TEST(LevelTallyTest, SumsEveryKindOfGameIntoTheLineAndTheLevelRow) {
    LevelTally tally(7);
    tally.add(0, 10, game(GameOutcome::Won, 1, 4, 3000, 600));
    tally.add(1, 11, game(GameOutcome::Won, 1, 2, 2000, 700));
    tally.add(2, 12, game(GameOutcome::Won, 2, 6, 5000, 800));
    tally.add(3, 13, game(GameOutcome::Won, 0, 0, 500, 900));
    tally.add(4, 14, game(GameOutcome::Won, 9, 8, 9000, 1000));
    tally.add(5, 15, game(GameOutcome::Lost, 0, 0, 500, 1000));
    tally.add(6, 16, game(GameOutcome::Unfinished, 0, 0, 99, 108000));
    tally.add(7, 17,
              game(GameOutcome::Crashed, 0, 0, 0, 0, "worker killed by signal 11 (Segmentation fault)"));
    // Six games ended: scores sum to 20000 and frames to 5000, hence 3333 and 833. The five wins
    // left 20 moves, hence 4.0. The rate counts all eight games: 0.625, printed as 0.62.
    EXPECT_EQ(tally.line(),
              "level 7 games 8 won 5 rate 0.62 stars1 2 stars2 1 stars3 1 moves-left 4.0 score 3333 "
              "frames 833 unfinished 1 crashed 1");
    EXPECT_FALSE(tally.ranFully());
    // Unlike the mean, this total includes the unfinished game: 5000 + 108000.
    EXPECT_EQ(tally.frames(), 113000u);
    const std::string rows = tally.csvRows();
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "level,7,,,,8,5,0.6250,2,1,1,,4.00,3333.3,833.3,1,1,");
    // The game row keeps the raw 9 stars that the level row counted as three.
    EXPECT_NE(rows.find("\ngame,7,4,14,won,,,,,,,9,8,9000,1000,,,\n"), std::string::npos) << rows;
    EXPECT_NE(
        rows.find(
            "\ngame,7,7,17,crashed,,,,,,,0,0,0,0,,,\"worker killed by signal 11 (Segmentation fault)\"\n"),
        std::string::npos)
        << rows;
}

TEST(LevelTallyTest, ALevelThatDidNotLoadIsOneErrorLineAndAQuotedRow) {
    LevelTally tally(3);
    const std::string why = "level file \"level/3.txt\" rejected: \"scores\" is missing";
    tally.add(0, 1, game(GameOutcome::LevelError, 0, 0, 0, 0, why));
    tally.add(1, 2, game(GameOutcome::LevelError, 0, 0, 0, 0, why));
    EXPECT_EQ(tally.line(), "level 3 error " + why);
    EXPECT_FALSE(tally.ranFully());
    const std::string rows = tally.csvRows();
    // The 2 counts both failed games, and quotes inside the text are doubled as CSV requires.
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "level,3,,,error,2,,,,,,,,,,,,\"level file "
                                               "\"\"level/3.txt\"\" rejected: \"\"scores\"\" is missing\"");
}

TEST(LevelTallyTest, NoGamesWonMeansZeroesNotNoise) {
    LevelTally tally(2);
    tally.add(0, 1, game(GameOutcome::Lost, 0, 0, 1200, 300));
    // With no wins, the mean of moves left must not divide by zero.
    EXPECT_EQ(tally.line(),
              "level 2 games 1 won 0 rate 0.00 stars1 0 stars2 0 stars3 0 moves-left 0.0 score 1200 "
              "frames 300");
    EXPECT_TRUE(tally.ranFully());
}
