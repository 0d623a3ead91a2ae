/*
 * Runs the simulator end to end with scripted players in place of the real game, and checks its
 * exit status, printed lines and CSV. A test gives command-line words and a rule from level and
 * seed to a result. A factory wraps the rule in a player, the simulator's workers play it, and the
 * output is read back from a temporary stream. Workers are processes of their own, so a rule may
 * abort or hang, but it can tell the test something only through the result it returns. The last
 * test also merges the CSVs of sharded runs and compares them with a whole run's.
 */
#include "Simulator.h"
#include "ShardMerge.h"

#include "ArgWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Rule = std::function<GameResult(int level, uint32_t seed)>;

// A player whose every game follows a rule of its level and seed.
class RulePlayer : public GamePlayer {
public:
    explicit RulePlayer(Rule rule) : _rule(std::move(rule)) {}
    // The greedy player (the default) plays the task's seed; the others later ones, so that the
    // players' results differ.
    GameResult play(const GameTask& task) override {
        // The shift is a multiple of 3, so seed % 3, which sets the stars of a win in
        // evenSeedsWin, stays the same; parity, and with it the outcome, changes when the
        // multiplier is odd.
        const uint32_t shift = task.player == PlayerKind::Greedy ? 0u : 3u * (uint32_t(task.player) + 1);
        return _rule(task.level, task.seed + shift);
    }

private:
    Rule _rule;
};

// Even seeds win with 3 or 2 stars; every game has figures made of its seed.
GameResult evenSeedsWin(int, uint32_t seed) {
    // Seed 2 wins with 3 stars, 2 moves left, score 2000 and 604 frames; seed 4 wins with 2 stars
    // and 4 moves left; a multiple of 6 wins with 1 star. The expected lines and CSV rows below
    // are worked out from these formulas, so changing one means recalculating them.
    GameResult r;
    r.outcome = seed % 2 == 0 ? GameOutcome::Won : GameOutcome::Lost;
    r.stars = r.outcome == GameOutcome::Won ? int(seed % 3) + 1 : 0;
    r.movesLeft = r.outcome == GameOutcome::Won ? int(seed % 5) : 0;
    r.score = 1000 * int(seed);
    r.frames = 600 + 2 * seed;
    return r;
}

// A level line without its distributions (LevelTallyTest holds them): the means, then the
// unfinished and crashed counts.
std::string means(const std::string& line) {
    // Cuts from " rate95 " through the word after " star-shares " and keeps what follows, so a
    // trailing "crashed 1" survives. A line without both markers, such as the summary, comes back
    // unchanged.
    return std::regex_replace(line, std::regex(" rate95 .* star-shares \\S+"), "");
}

struct SimRun {
    int code = -1;
    std::vector<std::string> lines;
};

// Parses the arguments, runs the simulator in this process and collects its output line by line,
// each passed through means(). The timeout is how long a worker may go without an answer before it
// is killed.
SimRun simulateWith(const std::string& args, GamePlayerFactory factory, std::chrono::milliseconds timeout) {
    SimOptions options;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
    // cannot be used in a function that returns one. After a parse failure the run still goes on.
    EXPECT_TRUE(options.parse(argWords(args), error)) << error;
    std::FILE* out = std::tmpfile();
    SimRun run;
    Simulator simulator(options, std::move(factory), out, timeout);
    run.code = simulator.run();
    // A stream open for both writing and reading must be repositioned between the two; this also
    // goes back to the first line. The temporary file disappears when it is closed.
    std::rewind(out);
    // A line must fit in 1023 characters, newline included; fgets would hand over a longer one in
    // pieces, and each piece would count as a line.
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(means(line));
    }
    std::fclose(out);
    return run;
}

// The factory holds its own copy of the rule and makes a new player at each call, so workers share
// no player.
SimRun
simulate(const std::string& args, Rule rule,
         std::chrono::milliseconds timeout = std::chrono::milliseconds(Simulator::kDefaultGameTimeout)) {
    return simulateWith(
        args, [rule] { return std::make_unique<RulePlayer>(rule); }, timeout);
}

// A file of this test process's own: test runs of several checkouts may share the temp folder.
std::string ownFile(const std::string& name) {
    return testing::TempDir() + "/" + std::to_string(getpid()) + "-" + name;
}

// A file that cannot be opened gives an empty string, so the comparison in the test fails and
// shows it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(SimulatorTest, PrintsOneLineOfMeansPerLevelThenTheSummary) {
    const SimRun run = simulate("--levels 4-5 --games 4 --seed 1", evenSeedsWin);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    // Seeds 1 to 4: 2 and 4 win (3 and 2 stars, 2 and 4 moves left); scores 1000 to 4000; frames
    // 602 to 608.
    EXPECT_EQ(run.lines[0], "level 4 games 4 won 2 rate 0.50 stars1 0 stars2 1 stars3 1 moves-left 3.0 "
                            "score 2500 frames 605");
    EXPECT_EQ(run.lines[1], "level 5 games 4 won 2 rate 0.50 stars1 0 stars2 1 stars3 1 moves-left 3.0 "
                            "score 2500 frames 605");
    // 2 x 2420 frames at 60 per second.
    EXPECT_EQ(run.lines[2].rfind("simulated 80.7 s of play in ", 0), 0u) << run.lines[2];
    // The elapsed time and the speed differ from run to run, so only the fixed parts of the
    // summary are compared.
    EXPECT_NE(run.lines[2].find(" x real time"), std::string::npos) << run.lines[2];
}

TEST(SimulatorTest, TheLinesDoNotDependOnTheNumberOfWorkers) {
    const SimRun one = simulate("--levels 1-3 --games 25 --seed 7 --jobs 1", evenSeedsWin);
    for (const char* jobs : {"2", "5", "64"}) {
        const SimRun many =
            simulate(std::string("--levels 1-3 --games 25 --seed 7 --jobs ") + jobs, evenSeedsWin);
        ASSERT_EQ(many.lines.size(), one.lines.size()) << jobs;
        // Stops before the last line, the summary, since it holds the measured time. Writing i + 1
        // on the left keeps the unsigned bound from wrapping if there were no lines.
        for (size_t i = 0; i + 1 < one.lines.size(); ++i)
            EXPECT_EQ(many.lines[i], one.lines[i]) << jobs;
    }
}

TEST(SimulatorTest, GameKOfEveryLevelPlaysSeedSPlusKWrappingPastTheLargestSeed) {
    // Turns the check of the seeds into wins, which the printed line then counts. Starting from
    // 4294967294, the three games must get 4294967294, 4294967295 and 0; any other seed loses and
    // lowers "won 3".
    const Rule winsOnlyFromItsSeeds = [](int level, uint32_t seed) {
        GameResult r;
        const bool expected = seed == 4294967294u || seed == 4294967295u || seed == 0u;
        r.outcome = expected ? GameOutcome::Won : GameOutcome::Lost;
        r.stars = 1;
        r.score = level;
        return r;
    };
    const SimRun run = simulate("--levels 1-2 --games 3 --seed 4294967294 --jobs 2", winsOnlyFromItsSeeds);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_NE(run.lines[0].find("games 3 won 3 "), std::string::npos) << run.lines[0];
    // The seeds start again for each level: had they run on, level 2 would have played 1, 2 and 3
    // and won nothing.
    EXPECT_NE(run.lines[1].find("games 3 won 3 "), std::string::npos) << run.lines[1];
}

TEST(SimulatorTest, ALevelThatDoesNotLoadIsReportedAndTheRunGoesOn) {
    const Rule levelTwoIsBroken = [](int level, uint32_t seed) {
        if (level != 2) return evenSeedsWin(level, seed);
        GameResult r;
        r.outcome = GameOutcome::LevelError;
        r.error = "level file \"level/2.txt\" rejected: \"scores\" is missing";
        return r;
    };
    const SimRun run = simulate("--levels 1-3 --games 4 --jobs 2", levelTwoIsBroken);
    EXPECT_EQ(run.code, 1);
    // Three level lines and the summary: all four games of level 2 return the error, yet it is
    // printed once, in place of that level's means.
    ASSERT_EQ(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[1], "level 2 error level file \"level/2.txt\" rejected: \"scores\" is missing");
    EXPECT_EQ(run.lines[2].rfind("level 3 games 4 won 2 ", 0), 0u) << run.lines[2];
}

TEST(SimulatorTest, AGameStoppedAtTheFrameCapIsCountedApartAndIsNoFailureOfTheRun) {
    const Rule seedThreeNeverEnds = [](int level, uint32_t seed) {
        if (seed != 3) return evenSeedsWin(level, seed);
        GameResult r;
        r.outcome = GameOutcome::Unfinished;
        // Far from the other scores, so it would show if it leaked into the mean: 7000 / 3 gives
        // 2333, while counting this game too would give about 26750. The rate still divides by all
        // four games, 2 / 4.
        r.score = 99999;
        r.frames = 100000;
        return r;
    };
    const SimRun run = simulate("--levels 1 --games 4", seedThreeNeverEnds);
    EXPECT_EQ(run.code, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    // Means over the three games that ended: scores 1000, 2000, 4000; frames 602, 604, 608.
    EXPECT_EQ(run.lines[0], "level 1 games 4 won 2 rate 0.50 stars1 0 stars2 1 stars3 1 moves-left 3.0 "
                            "score 2333 frames 605 unfinished 1");
    // Its frames were simulated all the same: (1814 + 100000) / 60.
    EXPECT_EQ(run.lines[1].rfind("simulated 1696.9 s of play", 0), 0u) << run.lines[1];
}

TEST(SimulatorTest, ACrashedOrHungWorkerCostsItsGameOnlyAndIsReplaced) {
    const Rule fragile = [](int level, uint32_t seed) {
        // abort() ends the worker's process with a signal, and the sleep far outlasts the 700 ms
        // limit, so each of the two ways to lose a worker happens once. With two jobs, the later
        // games need replacements for both.
        if (level == 1 && seed == 2) std::abort();
        if (level == 2 && seed == 3) std::this_thread::sleep_for(std::chrono::seconds(120));
        return evenSeedsWin(level, seed);
    };
    const std::string csv = ownFile("sim-crash.csv");
    const auto start = std::chrono::steady_clock::now();
    const SimRun run =
        simulate("--levels 1-3 --games 4 --jobs 2 --csv " + csv, fragile, std::chrono::milliseconds(700));
    // The hung worker was killed, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.lines.size(), 4u);
    // Seeds 1, 3 and 4 remain and only 4 wins. The rate counts the crashed game, 1 / 4, but the
    // means do not: score 8000 / 3 = 2667, frames 1816 / 3 = 605.
    EXPECT_EQ(run.lines[0], "level 1 games 4 won 1 rate 0.25 stars1 0 stars2 1 stars3 0 moves-left 4.0 "
                            "score 2667 frames 605 crashed 1");
    EXPECT_NE(run.lines[1].find(" crashed 1"), std::string::npos) << run.lines[1];
    EXPECT_EQ(run.lines[2], "level 3 games 4 won 2 rate 0.50 stars1 0 stars2 1 stars3 1 moves-left 3.0 "
                            "score 2500 frames 605");
    const std::string rows = readFile(csv);
    // Signal 6 is SIGABRT, raised by abort(). The row still names the game's index and seed, 1 and
    // 2, so that the game can be played again. The closing quote is left out because only the
    // start of the message is checked.
    EXPECT_NE(rows.find("game,1,1,2,crashed,,,,,,,0,0,0,0,,,\"worker killed by signal 6"), std::string::npos)
        << rows;
    EXPECT_NE(rows.find("game,2,2,3,crashed,,,,,,,0,0,0,0,,,\"worker gave no answer within 0.7 s"),
              std::string::npos)
        << rows;
}

TEST(SimulatorTest, TheCsvHoldsEachLevelThenEachOfItsGames) {
    const std::string csv = ownFile("sim-report.csv");
    const SimRun run = simulate("--levels 1-2 --games 3 --seed 2 --jobs 2 --csv " + csv, evenSeedsWin);
    EXPECT_EQ(run.code, 0);
    // Seeds 2 and 4 won with 3 and 2 stars, 2 and 4 moves left; seed 3 was lost (and says no cause).
    const std::string level =
        "3,2,0.6667,0,1,1,,3.00,3000.0,606.0,0,0,,greedy,,,,,0.2077,0.9385,1.50,2,2,4,0.0000,0,0,0,"
        "2000,2000,4000,,\n";
    // The % stands for the level's digit, as both levels play the same seeds and their rows differ
    // in nothing else. Game 0 plays seed 2, game 1 seed 3 and game 2 seed 4.
    const std::string games = "game,%,0,2,won,,,,,,,3,2,2000,604,,,,greedy,0,0,0,,,,,,,,,,,,,,,,\n"
                              "game,%,1,3,lost,,,,,,,0,0,3000,606,,,,greedy,0,0,0,,,,,,,,,,,,,,,,\n"
                              "game,%,2,4,won,,,,,,,2,4,4000,608,,,,greedy,0,0,0,,,,,,,,,,,,,,,,\n";
    const auto withLevel = [](std::string text, char digit) {
        std::replace(text.begin(), text.end(), '%', digit);
        return text;
    };
    EXPECT_EQ(readFile(csv), LevelTally::csvHeader() + "level,1,,,," + level + withLevel(games, '1') +
                                 "level,2,,,," + level + withLevel(games, '2'));
}

// A worker that cannot make its player (the game does not start) ends at once: every game is
// reported as crashed, and the run still ends.
TEST(SimulatorTest, WorkersThatCannotStartReportEveryGameAsCrashed) {
    const SimRun run = simulateWith(
        "--levels 1-2 --games 3 --jobs 2", [] { return std::unique_ptr<GamePlayer>(); },
        std::chrono::seconds(30));
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.lines.size(), 3u);
    // No game ended, so the means have nothing to average and are printed as 0.
    EXPECT_EQ(run.lines[0],
              "level 1 games 3 won 0 rate 0.00 stars1 0 stars2 0 stars3 0 moves-left 0.0 score 0 "
              "frames 0 crashed 3");
    EXPECT_EQ(run.lines[2].rfind("simulated 0.0 s of play", 0), 0u) << run.lines[2];
}

TEST(SimulatorTest, EachPlayerGetsItsLineAndTheLinesDoNotDependOnTheWorkers) {
    const std::string players = " --player expert,random,greedy";
    const SimRun one = simulate("--levels 1-2 --games 9 --jobs 1" + players, evenSeedsWin);
    // Each level has three player lines and a skill-gap line, and the summary comes last. The
    // players are printed as random, greedy, expert, whatever order the option named them in.
    ASSERT_EQ(one.lines.size(), 2u * 4 + 1);
    EXPECT_EQ(one.lines[0].rfind("level 1 player random games 9 ", 0), 0u) << one.lines[0];
    EXPECT_EQ(one.lines[1].rfind("level 1 player greedy games 9 ", 0), 0u) << one.lines[1];
    EXPECT_EQ(one.lines[2].rfind("level 1 player expert games 9 ", 0), 0u) << one.lines[2];
    EXPECT_EQ(one.lines[3].rfind("level 1 skill-gap ", 0), 0u) << one.lines[3];
    const SimRun eight = simulate("--levels 1-2 --games 9 --jobs 8" + players, evenSeedsWin);
    // The parentheses matter: with braces, std::vector would deduce a vector of two iterators
    // instead of copying the lines between them.
    EXPECT_EQ(std::vector(eight.lines.begin(), eight.lines.end() - 1),
              std::vector(one.lines.begin(), one.lines.end() - 1));
}

// Shards 1/4 .. 4/4 cut levels apart (7 games a level, 21 pairs: slices of 5, 5, 5 and 6); merged
// they give the whole run's lines and CSV to the byte. Without one of them the merge refuses.
TEST(SimulatorTest, ShardsMergedGiveTheWholeRunsLinesAndCsv) {
    // Every figure a game row holds, losses by a cause, crosses the merge.
    const Rule rule = [](int level, uint32_t seed) {
        GameResult r = evenSeedsWin(level, seed);
        r.moves = int(seed % 7);
        r.goalsDone = int(seed % 4);
        r.goalsTotal = 4;
        // Both causes occur among the lost, odd seeds: 3 and 9 give Timebomb, 5 and 7 give Moves.
        if (r.outcome == GameOutcome::Lost) r.lossCause = seed % 3 ? LossCause::Moves : LossCause::Timebomb;
        return r;
    };
    const std::string common = "--levels 2-4 --games 7 --seed 3 --player random,greedy,expert --csv ";
    const std::string whole = ownFile("sim-whole.csv");
    const SimRun run = simulate(common + whole, rule);
    ASSERT_EQ(run.code, 0);
    std::vector<std::string> shards;
    for (int k = 1; k <= 4; ++k) {
        shards.push_back(ownFile("sim-shard-" + std::to_string(k) + ".csv"));
        ASSERT_EQ(
            simulate(common + shards.back() + " --shard " + std::to_string(k) + "/4 --jobs 3", rule).code, 0);
    }
    const std::string merged = ownFile("sim-merged.csv");
    std::vector<std::string> args = {"--csv", merged};
    // Passed from the last shard to the first, so the merge has to restore the order itself.
    args.insert(args.end(), shards.rbegin(), shards.rend());
    std::FILE* out = std::tmpfile();
    ASSERT_EQ(ShardMerge::run(args, out), 0);
    std::rewind(out);
    std::vector<std::string> lines;
    // The loop below drops the last character of each line unseen, which relies on the merge
    // ending every line with a newline.
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, out))
        lines.push_back(means(std::string(buffer, std::strlen(buffer) - 1)));
    std::fclose(out);
    EXPECT_EQ(readFile(merged), readFile(whole));
    EXPECT_EQ(std::vector(lines.begin(), lines.end() - 1),
              std::vector(run.lines.begin(), run.lines.end() - 1));
    // The play simulated, as the whole run counted it.
    const std::string played = run.lines.back().substr(0, run.lines.back().find(" in "));
    EXPECT_EQ(lines.back(), "merged 4 files: " + played.substr(std::string("simulated ").size()));

    // A missing or doubled shard, and bad arguments, are refused.
    std::FILE* sink = std::tmpfile();
    // Shard 3 missing, shard 1 given twice, then bad arguments, the last case being none at all.
    // All must return 2; the output goes to a sink and is not looked at.
    const std::vector<std::string> refused[] = {{shards[0], shards[1], shards[3]},
                                                {shards[0], shards[0], shards[1], shards[2], shards[3]},
                                                {"--report", "/nonexistent", shards[0]},
                                                {shards[0], "--csv"},
                                                {"--jobs", "2", shards[0]},
                                                {}};
    for (const auto& args : refused)
        EXPECT_EQ(ShardMerge::run(args, sink), 2) << args.size();
    std::fclose(sink);
}
