#include "engine/platform/SettingsStore.h"
#include "engine_platform/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Writer {
    pid_t pid = -1;
    int reports = -1; // read end of the pipe the writer reports flushed counters on
};

Writer startWriter(const std::string& db, const std::string& prefix, long killAtWrite = 0) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const std::string kill = std::to_string(killAtWrite);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(GS_SETTINGS_WRITER, GS_SETTINGS_WRITER, db.c_str(), prefix.c_str(),
              killAtWrite ? kill.c_str() : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads one counter; false at end of stream.
bool readReport(int fd, int& counter) {
    return read(fd, &counter, sizeof counter) == sizeof counter;
}

// Reads the reports still in the pipe (each was flushed before it was sent) and reaps the writer,
// which must have died of SIGKILL. Returns the last counter reported.
int finish(Writer& writer, int last) {
    int counter = 0;
    while (readReport(writer.reports, counter))
        last = counter;
    close(writer.reports);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return last;
}

// Opens the file the writer left and checks that every reported flush is there and that the store
// holds whole flushes only: the last one complete, nothing of the one after it. Earlier rounds must
// still hold what they ended with; this round's ending is added to them.
void expectWholeFlushes(const std::string& db, std::vector<int>& rounds, int reported) {
    const int round = int(rounds.size());
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const std::string prefix = "round" + std::to_string(round);
    ASSERT_TRUE(store.open(db)) << prefix;
    ASSERT_FALSE(std::filesystem::exists(db + ".corrupt-1")) << prefix << ": the store was damaged";
    const int last = store.getIntegerForKey(prefix + ".last");
    ASSERT_GE(last, reported) << prefix;
    for (int i = 1; i <= last; ++i)
        ASSERT_EQ(store.getIntegerForKey(prefix + "." + std::to_string(i), -1), i)
            << prefix << " value " << i;
    EXPECT_FALSE(store.hasKey(prefix + "." + std::to_string(last + 1))) << prefix << ": half a flush";
    if (last > 0) {
        EXPECT_EQ(store.getStringForKey(prefix + ".text." + std::to_string(last % 16)),
                  std::string(1000, 'x') + std::to_string(last))
            << prefix << ": half a flush";
    }
    for (int r = 0; r < round; ++r)
        EXPECT_EQ(store.getIntegerForKey("round" + std::to_string(r) + ".last"), rounds[size_t(r)])
            << "an earlier round changed";
    rounds.push_back(last);
    store.open(":memory:");
}

struct Seeded {
    Seeded() : seed(std::random_device()()), random(seed) {}
    unsigned seed;
    std::mt19937 random;
};

} // namespace

// The writer is SIGKILLed after a random number of flushes plus a random pause, i.e. anywhere in its
// set / commit / report loop. Every counter it reported was flushed first, so each must be stored.
TEST(SettingsKill, EveryFlushedValueSurvivesSigkill) {
    TempDir dir;
    const std::string db = dir.path() + "settings.db";
    Seeded s;
    SCOPED_TRACE("random seed " + std::to_string(s.seed));

    std::vector<int> rounds;
    for (int round = 0; round < 5; ++round) {
        Writer writer = startWriter(db, "round" + std::to_string(round));
        ASSERT_GT(writer.pid, 0);
        const int target = std::uniform_int_distribution<int>(1, 80)(s.random);
        int counter = 0, last = 0;
        while (last < target && readReport(writer.reports, counter))
            last = counter;
        ASSERT_EQ(last, target) << "the writer stopped before it was killed";
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(s.random));
        kill(writer.pid, SIGKILL);
        expectWholeFlushes(db, rounds, finish(writer, last));
    }
}

// A kill matters when it falls between two writes of one commit (or of a checkpoint): that is where
// a store without a working journal tears. The writer stops itself just before a chosen file write,
// so every round lands inside one.
TEST(SettingsKill, AKillBetweenTwoFileWritesOfACommitLosesNothing) {
    TempDir dir;
    const std::string db = dir.path() + "settings.db";
    Seeded s;
    SCOPED_TRACE("random seed " + std::to_string(s.seed));

    std::vector<int> rounds;
    for (int round = 0; round < 40; ++round) {
        const long killAt = std::uniform_int_distribution<long>(8, 400)(s.random);
        SCOPED_TRACE("killed before file write " + std::to_string(killAt));
        Writer writer = startWriter(db, "round" + std::to_string(round), killAt);
        ASSERT_GT(writer.pid, 0);
        expectWholeFlushes(db, rounds, finish(writer, 0));
    }
}
