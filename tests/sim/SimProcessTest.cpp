#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Output = CommandOutput;

// Runs the real simulator, with environment settings first if any. By default stderr (the game's
// log) is dropped, leaving the report.
Output runSim(const std::string& args, const char* redirect = "2>/dev/null",
              const std::string& environment = "") {
    return runCommand(environment + " " + GS_SIM_EXE + " " + args + " " + redirect);
}

// The report without its summary (the expert's cost and the wall time, which vary).
std::string levelLines(const std::string& out) {
    const size_t cost = out.rfind("expert looked ahead "), summary = out.rfind("simulated ");
    const size_t end = cost != std::string::npos ? cost : summary;
    return end == std::string::npos ? out : out.substr(0, end);
}

// The number after name on the report line that starts with prefix; -1 when there is none.
double field(const std::string& out, const std::string& prefix, const std::string& name) {
    const size_t line = out.find(prefix);
    if (line == std::string::npos) return -1.0;
    const size_t at = out.find(" " + name + " ", line);
    if (at == std::string::npos || at > out.find('\n', line)) return -1.0;
    return std::atof(out.c_str() + at + name.size() + 2);
}

// A folder of this test process's own: test runs of several checkouts may share the temp folder.
fs::path scratch(const std::string& name) {
    return fs::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
}

const char* builtAssets() {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    return assets && fs::is_directory(std::string(assets) + "/level") ? assets : nullptr;
}

// The built asset tree with its levels replaced by the fixtures: level 1 cannot be lost, level 2
// cannot be won, level 3 is malformed, level 4 has no file, level 5 is won only by looking ahead,
// level 6 has a timebomb that goes off after two moves unless it is matched first, and level 7 is
// one cell: no move, nothing to shuffle.
std::string fixtureAssets(const char* assets) {
    const fs::path root = scratch("sim-fixture-assets");
    fs::remove_all(root);
    fs::create_directories(root / "level");
    for (const fs::directory_entry& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "level")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    const fs::path fixtures = GS_SIM_FIXTURE_LEVELS;
    fs::copy_file(fixtures / "cannot-lose.txt", root / "level/1.txt");
    fs::copy_file(fixtures / "cannot-win.txt", root / "level/2.txt");
    fs::copy_file(fixtures / "malformed.txt", root / "level/3.txt");
    fs::copy_file(fixtures / "look-ahead-wins.txt", root / "level/5.txt");
    fs::copy_file(fixtures / "timebomb-goes-off.txt", root / "level/6.txt");
    fs::copy_file(fixtures / "no-move-left.txt", root / "level/7.txt");
    std::ofstream(root / "level/levels.txt") << "{\"levels\": [1, 2, 3, 4, 5, 6, 7]}\n";
    return root.string();
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(SimProcessTest, FixtureLevelsAreAlwaysWonAlwaysLostOrReportedAndTheRunGoesOn) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const std::string csv = scratch("sim-fixtures").string() + ".csv";
    // The workers' private data directories go here, and must be gone afterwards.
    const fs::path temp = scratch("sim-fixture-tmp");
    fs::remove_all(temp);
    fs::create_directories(temp);
    const Output r =
        runSim("--assets " + fixtureAssets(assets) + " --levels 1-4 --games 6 --seed 5 --jobs 2 --csv " + csv,
               "2>/dev/null", "TMPDIR=" + temp.string());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(fs::is_empty(temp));
    EXPECT_NE(r.out.find("level 1 games 6 won 6 rate 1.00 "), std::string::npos) << r.out;
    // One easy goal and 50 moves: won early, with most moves to spare, in a few seconds of play.
    EXPECT_GT(field(r.out, "level 1 ", "moves-left"), 40.0) << r.out;
    EXPECT_GT(field(r.out, "level 1 ", "frames"), 60.0) << r.out;
    EXPECT_GT(field(r.out, "level 1 ", "score"), 0.0) << r.out;
    EXPECT_NE(r.out.find("level 2 games 6 won 0 rate 0.00 stars1 0 stars2 0 stars3 0 moves-left 0.0 "),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("level 3 error level file \"level/3.txt\" rejected: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 4 error "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nsimulated "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_regular_file(csv));
    fs::remove_all(scratch("sim-fixture-assets"));
    fs::remove(csv);
}

// Each game starts from its seed alone: what a worker played before does not change it.
TEST(SimProcessTest, ShippedLevelsGiveTheSameLinesTwiceAndWhateverTheWorkers) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const std::string args = std::string("--assets ") + assets + " --levels 1-3 --games 6 --seed 11";
    const Output one = runSim(args + " --jobs 1");
    EXPECT_EQ(one.code, 0) << one.out;
    EXPECT_NE(one.out.find("level 3 games 6 "), std::string::npos) << one.out;
    EXPECT_EQ(levelLines(runSim(args + " --jobs 1").out), levelLines(one.out));
    EXPECT_EQ(levelLines(runSim(args + " --jobs 3").out), levelLines(one.out));
    // A lava level: what one game broke must not reach the next game its worker plays.
    const std::string lava = std::string("--assets ") + assets + " --levels 46 --games 2 --seed 1";
    EXPECT_EQ(levelLines(runSim(lava + " --jobs 2").out), levelLines(runSim(lava + " --jobs 1").out));
}

TEST(SimProcessTest, BadArgumentsExitWithTwoAndOneLine) {
    for (const char* args : {"", "--levels 0", "--levels 1 --jobs x", "--levels 1 --assets /nonexistent"}) {
        const Output r = runSim(args, "2>&1");
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

// The one version CMake sets, named as a helper of the game, or the option table; nothing runs.
TEST(SimProcessTest, VersionAndHelpPrintAndExitZero) {
    const Output version = runSim("--version --levels 1", "2>&1");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("gleamseeker-sim (gleamseeker) ") + GS_VERSION + "\n");
    const Output help = runSim("--help", "2>&1");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: gleamseeker-sim [--assets DIR] --levels A[-B]", 0), 0u) << help.out;
}

// Level 5: one move, four green candies to collect. The greedy player takes one of the moves that
// match three greens at once and cannot win; matching three blues instead brings a green down into
// a row of five, which only a player who looks ahead sees. Level 1 cannot be lost whatever is
// played: no skill shows, and it is marked luck.
TEST(SimProcessTest, TheExpertWinsWhereOnlyLookingAheadWinsAndLuckIsMarked) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const std::string fixture = fixtureAssets(assets);
    const Output ahead =
        runSim("--assets " + fixture + " --levels 5 --games 6 --player greedy,expert --jobs 2");
    EXPECT_EQ(ahead.code, 0) << ahead.out;
    EXPECT_NE(ahead.out.find("level 5 player greedy games 6 won 0 rate 0.00 "), std::string::npos)
        << ahead.out;
    EXPECT_NE(ahead.out.find("level 5 player expert games 6 won 6 rate 1.00 "), std::string::npos)
        << ahead.out;
    EXPECT_NE(ahead.out.find("\nlevel 5 skill-gap 1.00\n"), std::string::npos) << ahead.out;
    EXPECT_NE(ahead.out.find("\nexpert looked ahead "), std::string::npos) << ahead.out;
    const Output easy =
        runSim("--assets " + fixture + " --levels 1 --games 4 --player random,expert --jobs 2");
    EXPECT_NE(easy.out.find("\nlevel 1 skill-gap 0.00 luck\n"), std::string::npos) << easy.out;
    fs::remove_all(scratch("sim-fixture-assets"));
}

// Each lost game is told by its cause; the moves never run out on these two levels.
TEST(SimProcessTest, LossesAreToldByTheirCause) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const Output r =
        runSim("--assets " + fixtureAssets(assets) + " --levels 6-7 --games 4 --seed 1 --jobs 2");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_GE(field(r.out, "level 6 ", "lost-timebomb"), 1.0) << r.out;
    EXPECT_EQ(field(r.out, "level 6 ", "lost-moves"), 0.0) << r.out;
    EXPECT_NE(r.out.find(" lost-moves 0 lost-timebomb 0 lost-no-move 4 "), std::string::npos) << r.out;
    fs::remove_all(scratch("sim-fixture-assets"));
}

// Shards run apart, merged, give the whole run's lines and every file of its report; --jobs
// changes nothing for any player.
TEST(SimProcessTest, ShardsMergedGiveTheWholeRunsReportAndTheWorkersChangeNothing) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const fs::path root = scratch("sim-shards");
    fs::remove_all(root);
    for (const char* dir : {"whole", "merged"})
        fs::create_directories(root / dir);
    const std::string run =
        std::string("--assets ") + assets + " --levels 1-2 --games 5 --player random,greedy,expert";
    const Output whole = runSim(run + " --jobs 1 --report " + (root / "whole").string());
    ASSERT_EQ(whole.code, 0) << whole.out;
    EXPECT_EQ(levelLines(runSim(run + " --jobs 8").out), levelLines(whole.out));
    std::string shards;
    for (int k = 1; k <= 4; ++k) {
        const fs::path csv = root / ("shard" + std::to_string(k) + ".csv");
        ASSERT_EQ(runSim(run + " --jobs 2 --shard " + std::to_string(k) + "/4 --csv " + csv.string()).code,
                  0);
        shards += " " + csv.string();
    }
    const Output merged = runSim("merge --report " + (root / "merged").string() + shards);
    ASSERT_EQ(merged.code, 0) << merged.out;
    EXPECT_EQ(merged.out.substr(0, merged.out.rfind("merged ")), levelLines(whole.out));
    for (const char* file : {"results.csv", "results.json", "index.html"})
        EXPECT_EQ(readText(root / "merged" / file), readText(root / "whole" / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(root / "merged" / "win_rate.png"));
    fs::remove_all(root);
}
