// A data folder where the settings store cannot live, reached through --data-dir or through
// XDG_DATA_HOME: the game says so in one line at start, plays on (a level is won, so it writes),
// exits 0, and leaves the place as it was, so the next launch tries it again.
#include "engine/platform/SettingsStore.h"
#include "engine_platform/TempDir.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    // Shell commands run in the data folder before the game; with mounts, inside a mount namespace
    // of the game's own, where a read-only mount or a small file system can be made without
    // privileges (and where root, who ignores file permissions, meets them too).
    std::string setup;
    bool mounts;
    // A shell test, run in the folder after the game, that the place is as the setup left it.
    std::string kept;
    const char* said;
};

// The setup's and the game's output, and "kept" when the place is as it was.
std::string runGame(const std::string& folder, const Case& c, bool throughXdg) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    const std::string game = "XDG_DATA_HOME=" + folder + "/xdg " + GS_HOST_EXE +
                             " --headless --frames 2000 --level 1 --autoplay --assets " + assets +
                             (throughXdg ? "" : " --data-dir " + folder + "/xdg/gleamseeker");
    const std::string script = "cd " + folder + "/xdg/gleamseeker && " + c.setup + " && " + game +
                               " 2>&1; echo \"exit $?\"; " + c.kept + " && echo kept";
    return runCommand((c.mounts ? "unshare -rm " : "") + std::string("sh -c '") + script + "' 2>&1").out;
}

bool namespacesWork() {
    return runCommand("unshare -rm sh -c 'mount -t tmpfs tmpfs /mnt' 2>/dev/null").code == 0;
}

TEST(UnusableStore, SaysSoOnceAndRunsOnThroughEitherWayToTheFolder) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const bool mounts = namespacesWork();
    const TempDir temp;
    // A store a player has used: the file the cases must leave alone.
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(temp.path() + "seed.db"));
    store.setIntegerForKey("toplevel", 5);
    ASSERT_TRUE(store.flush());
    store.open(":memory:");

    const std::string seeded = "cp ../../../seed.db settings.db",
                      same = "cmp -s settings.db ../../../seed.db";
    const Case cases[] = {
        {"a directory named settings.db", "mkdir settings.db", false, "test -d settings.db",
         "(unable to open database file: Is a directory): running on defaults"},
        {"a data folder under a file", "cd ../.. && rm -r xdg && touch xdg", false, "test -f xdg",
         "(unable to open database file: Not a directory): running on defaults"},
        {"a dangling link", "ln -s ../missing/settings.db settings.db", false,
         "test -L settings.db && test ! -e settings.db", "No such file or directory): running on defaults"},
        {"a read-only folder",
         seeded + " && cd .. && mount --bind gleamseeker gleamseeker && "
                  "mount -o remount,bind,ro gleamseeker && cd gleamseeker",
         true, same, "(unable to open database file: Read-only file system)"},
        {"a nearly full disk",
         "cd .. && mount -t tmpfs -o size=256k tmpfs gleamseeker && cd gleamseeker && " + seeded +
             " && { cat /dev/zero > fill 2>/dev/null; truncate -s -8192 fill; }",
         true, same, "No space left on device): running on defaults"},
        {"a settings.db that can only be read",
         seeded + " && mount --bind settings.db settings.db && mount -o remount,bind,ro settings.db", true,
         same, "settings.db is read-only: running on a copy of its values"},
    };
    for (const Case& c : cases) {
        if (c.mounts && !mounts) continue;
        for (bool throughXdg : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughXdg ? ", XDG_DATA_HOME" : ", --data-dir"));
            const std::string folder = temp.path() + (throughXdg ? "x" : "d") + std::to_string(&c - cases);
            ASSERT_EQ(runCommand("mkdir -p " + folder + "/xdg/gleamseeker").code, 0);
            const std::string out = runGame(folder, c, throughXdg);
            std::vector<std::string> said;
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);)
                if (line != "kept" && line.rfind("exit ", 0) != 0) said.push_back(line);
            EXPECT_NE(out.find("exit 0\n"), std::string::npos) << out;
            ASSERT_EQ(said.size(), 1u) << out;
            EXPECT_EQ(said[0].rfind("SettingsStore: ", 0), 0u) << said[0];
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
            EXPECT_NE(said[0].find("settings will not be kept after this run"), std::string::npos) << said[0];
            EXPECT_NE(out.find("\nkept\n"), std::string::npos) << "the place was changed: " << out;
        }
    }
    if (!mounts)
        GTEST_SKIP() << "no mount namespace here (unshare -rm): the read-only and full cases did not run";
}

} // namespace
