#include "engine/platform/SettingsStore.h"
#include "engine_platform/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Writer {
    pid_t pid = -1;
    int reports = -1; // read end of the pipe the writer reports flushed counters on
};

Writer startWriter(const std::string& db, const std::string& prefix) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(GS_SETTINGS_WRITER, GS_SETTINGS_WRITER, db.c_str(), prefix.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads one counter; false at end of stream.
bool readReport(int fd, int& counter) {
    return read(fd, &counter, sizeof counter) == sizeof counter;
}

} // namespace

// The writer is SIGKILLed after a random number of flushes plus a random pause, i.e. anywhere in its
// set / commit / report loop. Every counter it reported was flushed first, so each must be stored.
TEST(SettingsKill, EveryFlushedValueSurvivesSigkill) {
    TempDir dir;
    const std::string db = dir.path() + "settings.db";
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE("random seed " + std::to_string(seed));

    for (int round = 0; round < 5; ++round) {
        const std::string prefix = "round" + std::to_string(round);
        Writer writer = startWriter(db, prefix);
        ASSERT_GT(writer.pid, 0);

        const int target = std::uniform_int_distribution<int>(1, 80)(random);
        int counter = 0, last = 0;
        while (last < target && readReport(writer.reports, counter))
            last = counter;
        ASSERT_EQ(last, target) << "the writer stopped before it was killed";
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // Reports still in the pipe were also flushed before they were sent.
        while (readReport(writer.reports, counter))
            last = counter;
        close(writer.reports);

        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.open(db)) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(db + ".corrupt-1"));
        EXPECT_GE(store.getIntegerForKey(prefix + ".last"), last);
        for (int i = 1; i <= last; ++i)
            ASSERT_EQ(store.getIntegerForKey(prefix + "." + std::to_string(i), -1), i)
                << prefix << " value " << i;
        for (int r = 0; r < round; ++r)
            EXPECT_TRUE(store.hasKey("round" + std::to_string(r) + ".1")) << "an earlier round was lost";
    }
    engine::SettingsStore::getInstance().open(":memory:");
}
