#include "meta/GameDataFixture.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts the writer with args; its stdout is the returned pipe (-1 when not wanted).
pid_t startWriter(const std::vector<std::string>& args, int* reports) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(GS_GAMEDATA_WRITER)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(GS_GAMEDATA_WRITER, argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (reports)
        *reports = fds[0];
    else
        close(fds[0]);
    return pid;
}

bool readReport(int fd, int& level) {
    return read(fd, &level, sizeof level) == sizeof level;
}

// SQLite's own check of every page and index of the file.
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

} // namespace

// The writer wins level after level and is SIGKILLed at a file write drawn from a fixed seed per
// round, so the kill lands anywhere in onLevelPass (inside a commit too) and a failing round
// repeats. Every win it reported had finished, so all of it must be in the store.
TEST_F(GameDataTest, AKillDuringLevelPassLosesNothingFlushed) {
    store().open(":memory:"); // the writer owns the file while it runs
    std::vector<int> won;
    for (int round = 0; round < 12; ++round) {
        const unsigned seed = 2027u + unsigned(round);
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Each win writes a page or a few: the kill lands within the first few dozen wins.
        const long killAt = std::uniform_int_distribution<long>(1, 150)(random);
        int reports = -1;
        const pid_t pid = startWriter({dbPath(), "pass", std::to_string(killAt)}, &reports);
        ASSERT_GT(pid, 0);
        int level = 0;
        const size_t before = won.size();
        while (readReport(reports, level)) // until the kill closes the pipe
            won.push_back(level);
        close(reports);
        std::printf("round %d seed %u: killed at write %ld after %zu wins\n", round, seed, killAt,
                    won.size() - before);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";

        ASSERT_EQ(integrityOf(dbPath()), "ok");
        ASSERT_TRUE(store().open(dbPath()));
        EXPECT_FALSE(std::filesystem::exists(dbPath() + ".corrupt-1"));
        GameData& d = restart();
        EXPECT_GT(d.topLevel, won.empty() ? 0 : won.back());
        for (int w : won) {
            ASSERT_EQ(d.getLevelMaxScore(w), 1000 + w) << "level " << w;
            ASSERT_EQ(d.getLevelStar(w), 3) << "level " << w;
        }
        // Each finished win paid 2 gold; a win cut short may have paid too, at most one per round.
        const int gold = d.getTotalGold();
        EXPECT_GE(gold, 250 + 2 * int(won.size()));
        EXPECT_LE(gold, 250 + 2 * (int(won.size()) + round + 1));
        delete GameData::getInstance();
        store().open(":memory:");
    }
}

// Each operation that commits must leave its value behind even when the process then vanishes
// without a clean shutdown.
TEST_F(GameDataTest, CommittingOperationsSurviveAnAbruptExit) {
    store().setIntegerForKey("toplevel", 5);
    store().setIntegerForKey("sequenceDayCount", 3);
    store().flush();
    store().open(":memory:");
    struct Case {
        const char* op;
        std::vector<std::pair<const char*, int>> stored;
    };
    const Case cases[] = {
        {"onLevelPass", {{"toplevel", 6}, {"score5", 500}, {"star5", 3}, {"TotalGold", 252}}},
        {"incTopLevel", {{"toplevel", 7}}},
        {"clear", {{"toplevel", 1}}},
        {"setLevelMaxScore", {{"score4", 777}}},
        {"setTotalGold", {{"TotalGold", 1234}}},
        {"setTotalStar", {{"TotalStar", 42}}},
        {"addBoosterCount", {{"boosterBomb", 7}}},
        {"decBoosterCount", {{"boosterRubic", 1}}},
        {"setLastDailyRewardTime", {{"LastDailyRewardTime", 1700000000}}},
        {"increaseSequenceDay", {{"sequenceDayCount", 4}}},
        {"clearSequenceDay", {{"sequenceDayCount", 0}}},
        {"onCoinBonus", {{"CoinBonus17", 1}}},
        {"setHeartCount", {{"heartCount", 6}}},
    };
    for (const Case& c : cases) {
        const pid_t pid = startWriter({dbPath(), "op", c.op}, nullptr);
        ASSERT_GT(pid, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.op;
        ASSERT_TRUE(store().open(dbPath()));
        for (const auto& [key, value] : c.stored)
            EXPECT_EQ(store().getIntegerForKey(key, -1), value) << c.op << ": " << key;
        store().open(":memory:");
    }
}
