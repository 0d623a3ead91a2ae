/*
 * Feeds hand-made game results into LevelTally and compares the texts it makes of them: the
 * summary line, the CSV rows and the JSON object. Each game goes in through add() with two numbers
 * that come back in its CSV row, and the outputs are read once the games are in, so the expected
 * figures can be worked out from the few results listed above them. The last test builds one tally
 * per player and hands them to LevelReport, which compares the players.
 */
#include "LevelTally.h"
#include "LevelReport.h"

#include <gtest/gtest.h>

namespace {

// Goals, loss cause and moves stay at GameResult's defaults, so a Lost game made here counts under
// none of the three causes and adds nothing to goals-at-loss.
GameResult game(GameOutcome outcome, int stars, int movesLeft, int score, unsigned frames,
                std::string error = "") {
    GameResult r;
    r.outcome = outcome;
    r.stars = stars;
    r.movesLeft = movesLeft;
    r.score = score;
    r.frames = frames;
    r.error = std::move(error);
    return r;
}

// A lost game that got goalsDone of 10 goal units, lost by cause.
GameResult loss(int goalsDone, LossCause cause) {
    GameResult r = game(GameOutcome::Lost, 0, 0, 1000, 900);
    r.goalsDone = goalsDone;
    // With a fixed total of 10, goalsDone reads as tenths: 8 is a share of 0.8.
    r.goalsTotal = 10;
    r.lossCause = cause;
    return r;
}

} // namespace

// Wins are sorted by their stars (out of range counts as none, or as three); means of the moves
// left over the wins, of score and length over the games that ended.
TEST(LevelTallyTest, SumsEveryKindOfGameIntoTheLineAndTheLevelRow) {
    LevelTally tally(7);
    tally.add(0, 10, game(GameOutcome::Won, 1, 4, 3000, 600));
    tally.add(1, 11, game(GameOutcome::Won, 1, 2, 2000, 700));
    tally.add(2, 12, game(GameOutcome::Won, 2, 6, 5000, 800));
    // A win without stars still counts as won but in no star column, so the star shares below add
    // up to 0.80, not 1.
    tally.add(3, 13, game(GameOutcome::Won, 0, 0, 500, 900));
    tally.add(4, 14, game(GameOutcome::Won, 9, 8, 9000, 1000));
    tally.add(5, 15, game(GameOutcome::Lost, 0, 0, 500, 1000));
    // Its score of 99 and 108000 frames must stay out of the means, which cover the five wins and
    // the one loss.
    tally.add(6, 16, game(GameOutcome::Unfinished, 0, 0, 99, 108000));
    tally.add(7, 17,
              game(GameOutcome::Crashed, 0, 0, 0, 0, "worker killed by signal 11 (Segmentation fault)"));
    // Five wins of eight give 0.625, and 8 / 5 gives 1.6 attempts. The score is 20000 / 6 = 3333
    // and the frames 5000 / 6 = 833. Percentiles are values that occurred: the winning scores sort
    // to 500, 2000, 3000, 5000, 9000, so p30 is the second and p80 the fourth.
    EXPECT_EQ(tally.line(),
              "level 7 games 8 won 5 rate 0.62 stars1 2 stars2 1 stars3 1 moves-left 4.0 score 3333 "
              "frames 833 rate95 0.31-0.86 attempts 1.6 left-p10 0 left-p50 4 left-p90 8 goals-at-loss 0.00 "
              "lost-moves 0 lost-timebomb 0 lost-no-move 0 win-score-p30 2000 win-score-p50 3000 "
              "win-score-p80 5000 star-shares 0.40/0.20/0.20 unfinished 1 crashed 1");
    EXPECT_FALSE(tally.ranFully());
    // Unlike the mean, the total takes in the unfinished game: 5000 + 108000.
    EXPECT_EQ(tally.frames(), 113000u);
    const std::string rows = tally.csvRows();
    EXPECT_EQ(rows.substr(0, rows.find('\n')),
              "level,7,,,,8,5,0.6250,2,1,1,,4.00,3333.3,833.3,1,1,,greedy,,,,,0.3057,"
              "0.8632,1.60,0,4,8,0.0000,0,0,0,2000,3000,5000,,");
    // The game's own row keeps the 9 stars as given; only the tally counts them as three.
    EXPECT_NE(rows.find("\ngame,7,4,14,won,,,,,,,9,8,9000,1000,,,,greedy,0,0,0,,,,,,,,,,,,,,,,\n"),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find("\ngame,7,7,17,crashed,,,,,,,0,0,0,0,,,\"worker killed by signal 11 (Segmentation "
                        "fault)\",greedy,"),
              std::string::npos)
        << rows;
}

TEST(LevelTallyTest, ALevelThatDidNotLoadIsOneErrorLineAndAQuotedRow) {
    LevelTally tally(3);
    const std::string why = "level file \"level/3.txt\" rejected: \"scores\" is missing";
    tally.add(0, 1, game(GameOutcome::LevelError, 0, 0, 0, 0, why));
    // The same failure twice is reported once; only the count of games shows both.
    tally.add(1, 2, game(GameOutcome::LevelError, 0, 0, 0, 0, why));
    EXPECT_EQ(tally.line(), "level 3 error " + why);
    EXPECT_FALSE(tally.ranFully());
    EXPECT_EQ(tally.json(),
              "{\"player\": \"greedy\", \"games\": 2, \"error\": \"level file \\\"level/3.txt\\\" "
              "rejected: \\\"scores\\\" is missing\"}");
    LevelTally control(3);
    // The C++ literal holds a real tab before "here" and one backslash, and JSON allows neither
    // bare inside a string.
    control.add(0, 1, game(GameOutcome::LevelError, 0, 0, 0, 0, "tab\there, back\\slash"));
    EXPECT_NE(control.json().find("\"tab\\u0009here, back\\\\slash\""), std::string::npos) << control.json();
    const std::string rows = tally.csvRows();
    // CSV doubles each quote inside a quoted field, where JSON puts a backslash before it.
    EXPECT_EQ(rows.substr(0, rows.find('\n')), "level,3,,,error,2,,,,,,,,,,,,\"level file "
                                               "\"\"level/3.txt\"\" rejected: \"\"scores\"\" is missing\","
                                               "greedy,,,,,,,,,,,,,,,,,,,");
}

TEST(LevelTallyTest, NoGamesWonMeansZeroesNotNoise) {
    LevelTally tally(2);
    tally.add(0, 1, game(GameOutcome::Lost, 0, 0, 1200, 300));
    // With no win there is nothing to divide by, so attempts is a dash while the means and
    // percentiles are 0. The interval still reaches 0.79, because one lost game says little about
    // the true rate.
    EXPECT_EQ(tally.line(),
              "level 2 games 1 won 0 rate 0.00 stars1 0 stars2 0 stars3 0 moves-left 0.0 score 1200 "
              "frames 300 rate95 0.00-0.79 attempts - left-p10 0 left-p50 0 left-p90 0 goals-at-loss 0.00 "
              "lost-moves 0 lost-timebomb 0 lost-no-move 0 win-score-p30 0 win-score-p50 0 win-score-p80 0 "
              "star-shares 0.00/0.00/0.00");
    // A loss is a complete game, so it does not spoil the run as a crash or an unfinished game
    // does.
    EXPECT_TRUE(tally.ranFully());
}

// Losses by their cause, with the mean share of the goals they got done; the player named.
TEST(LevelTallyTest, LossesAreCountedByCauseWithTheShareOfTheGoalsDone) {
    LevelTally tally(9, PlayerKind::Expert);
    tally.add(0, 1, loss(8, LossCause::Moves));
    tally.add(1, 2, loss(5, LossCause::Moves));
    tally.add(2, 3, loss(2, LossCause::Timebomb));
    tally.add(3, 4, loss(10, LossCause::NoMove));
    tally.add(4, 5, game(GameOutcome::Won, 3, 1, 5000, 700));
    const std::string line = tally.line(true);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(line.rfind("level 9 player expert games 5 won 1 rate 0.20 ", 0), 0u) << line;
    // The shares 0.8, 0.5, 0.2 and 1.0 have a mean of 0.625, printed as 0.62; the win is left out.
    EXPECT_NE(line.find(" goals-at-loss 0.62 lost-moves 2 lost-timebomb 1 lost-no-move 1 "),
              std::string::npos)
        << line;
    EXPECT_NE(line.find(" attempts 5.0 "), std::string::npos) << line;
    EXPECT_EQ(tally.movesMade(), 0u);
    EXPECT_NE(tally.json().find("\"lost\": {\"moves\": 2, \"timebomb\": 1, \"no_move\": 1}"),
              std::string::npos)
        << tally.json();
}

// The skill gap: the strongest player's rate minus the weakest's, luck below 0.10; none for one
// player or a level that did not load.
TEST(LevelReportTest, TheSkillGapIsTheStrongestRateMinusTheWeakestAndMarksLuck) {
    // The first won games are wins and the rest losses, so the rate is exactly won / games.
    const auto tally = [](PlayerKind player, int won, int games) {
        LevelTally t(4, player);
        for (int k = 0; k < games; ++k)
            t.add(unsigned(k), uint32_t(k + 1),
                  game(k < won ? GameOutcome::Won : GameOutcome::Lost, 1, 1, 10, 10));
        return t;
    };
    // The second case sits on the limit: in doubles 1.0 - 0.9 falls just below 0.1, so a plain
    // comparison would wrongly mark it as luck. In the third, greedy's 0.70 is the lowest rate,
    // yet the gap is 0.00: the ends are picked by kind of player, not by result.
    const struct {
        int randomWon, expertWon;
        const char* gapLine;
    } cases[] = {{5, 10, "level 4 skill-gap 0.50"},
                 {9, 10, "level 4 skill-gap 0.10"},
                 {10, 10, "level 4 skill-gap 0.00 luck"},
                 {10, 9, "level 4 skill-gap -0.10 luck"}};
    for (const auto& c : cases) {
        const LevelReport report({tally(PlayerKind::Random, c.randomWon, 10),
                                  tally(PlayerKind::Greedy, 7, 10),
                                  tally(PlayerKind::Expert, c.expertWon, 10)});
        const std::string lines = report.lines();
        // The newlines on both sides make it match a whole line, so "0.10" cannot pass for "0.10
        // luck".
        EXPECT_NE(lines.find("\n" + std::string(c.gapLine) + "\n"), std::string::npos) << lines;
        EXPECT_EQ(lines.rfind("level 4 player random games 10 ", 0), 0u) << lines;
    }
    EXPECT_EQ(LevelReport({tally(PlayerKind::Greedy, 3, 10)}).lines().find("skill-gap"), std::string::npos);
}
