#include "engine_platform/TempDir.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Result = CommandOutput;

// Runs the real host with arguments (after environment settings, if any) and stderr folded into
// the captured output.
Result runHost(const std::string& args, const std::string& environment = "") {
    return runCommand(environment + " " + std::string(GS_HOST_EXE) + " " + args + " 2>&1");
}

int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Every file and folder a test gives the host lives in a fresh folder of that test's own: the runs
// of several checkouts, and the tests of one run started side by side, share the temp folder.

// An asset folder that says it is finished (an empty list: nothing in it is needed), in temp.
std::string emptyFinishedTree(const TempDir& temp) {
    const std::string dir = temp.path() + "host-tree";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/asset-list.txt") << "# no files\n";
    return dir;
}

} // namespace

TEST(HostProcessTest, RunsHeadlessForTheGivenFramesAndTracesScenes) {
    const TempDir temp;
    const std::string dataDir = temp.path() + "host-data";
    const Result r = runHost("--headless --frames 120 --seed 1 --trace --assets " + emptyFinishedTree(temp) +
                             " --data-dir " + dataDir);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("frame 0 scene SplashScene\n"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir + "/settings.db"));
}

TEST(HostProcessTest, BadArgumentsExitWithTwoAndOneLine) {
    const TempDir temp;
    const std::string unfinished = temp.path() + "host-unfinished-tree";
    std::filesystem::create_directories(unfinished);
    for (const std::string& args :
         std::vector<std::string>{"--frames abc", "--headless --seed x", "--nonsense", "--input /nonexistent",
                                  "--headless --frames 5 --assets " + unfinished}) {
        const Result r = runHost(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_EQ(countLines(r.out), 1) << r.out;
    }
}

// The one version CMake sets, or the option table, and nothing else runs: no window, no assets
// looked for.
TEST(HostProcessTest, VersionAndHelpPrintAndExitZero) {
    const Result version = runHost("--version --assets /", "env -u DISPLAY");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("gleamseeker ") + GS_VERSION + "\n");
    const Result help = runHost("--help --assets /", "env -u DISPLAY");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: gleamseeker [--assets DIR]", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\n  --version "), std::string::npos) << help.out;
}

// A window on no display would be a window nobody sees, running for ever.
TEST(HostProcessTest, AWindowWithoutADisplaySaysSoInOneLine) {
    const TempDir temp;
    const Result r = runHost("--frames 5 --assets " + emptyFinishedTree(temp),
                             "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(countLines(r.out), 1) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

// Quit from the exit dialog: splash, Play, the map, Back, then the dialog's quit button (design
// coordinates of the shipped layouts). A tap on its return button later would close the dialog,
// which only a host that kept running could print.
TEST(HostProcessTest, QuittingFromTheExitDialogStopsEitherLoopCleanlyAfterThatFrame) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
        GTEST_SKIP() << "the asset tree is not built";
    const TempDir temp;
    const std::string script = temp.path() + "host-quit.txt";
    std::ofstream(script) << "260 tap 360 430\n400 key back\n480 tap 470 530\n600 tap 250 530\n";
    // Without --stats the headless loop runs; with it, the drawing loop on the null renderer.
    for (const char* extra : {"", " --stats"}) {
        SCOPED_TRACE(extra);
        const std::string dataDir = temp.path() + "host-quit-data";
        std::filesystem::remove_all(dataDir);
        const Result r = runHost("--headless --frames 800 --seed 1 --trace --input " + script + " --assets " +
                                 assets + " --data-dir " + dataDir + extra);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("dialog ExitGameDialog shown"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("dialog ExitGameDialog closed"), std::string::npos) << r.out;
        if (*extra == '\0') continue;
        const size_t stats = r.out.find("stats: frames ");
        ASSERT_NE(stats, std::string::npos) << r.out;
        const int frames = std::atoi(r.out.c_str() + stats + std::string("stats: frames ").size());
        EXPECT_GT(frames, 480);
        EXPECT_LT(frames, 600);
    }
}

namespace {

// The shipped assets, or null (the test then skips).
const char* shippedAssets() {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    return assets && std::filesystem::is_directory(std::string(assets) + "/level") ? assets : nullptr;
}

} // namespace

TEST(HostProcessTest, ALevelThatIsNotThereOrDoesNotLoadIsOneLineAndExitTwo) {
    const TempDir temp;
    const std::string assets = temp.path() + "host-levels";
    std::filesystem::create_directories(assets + "/level");
    std::ofstream(assets + "/asset-list.txt") << "# the two level files only\n";
    std::ofstream(assets + "/level/levels.txt") << "{\"levels\": [1, 2]}";
    std::ofstream(assets + "/level/1.txt") << "{\"movecount\": 20, \"targets\": [";
    for (const char* level : {"1", "3"}) {
        const Result r = runHost("--headless --frames 10 --level " + std::string(level) + " --assets " +
                                 assets + " --data-dir " + temp.path() + "host-levels-data");
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_EQ(countLines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find("--level " + std::string(level) + ": "), std::string::npos) << r.out;
    }
}

TEST(HostProcessTest, AutoplayTracesTheLevelItsMovesAndItsEndTheSameForTheSameSeed) {
    const char* assets = shippedAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    const TempDir temp;
    auto play = [&](const char* seed) {
        const std::string dataDir = temp.path() + "host-autoplay-" + seed;
        std::filesystem::remove_all(dataDir);
        return runCommand(std::string(GS_HOST_EXE) +
                          " --headless --level 2 --autoplay --frames 4000 --trace --seed " + seed +
                          " --assets " + assets + " --data-dir " + dataDir + " 2>/dev/null");
    };
    const Result first = play("3");
    EXPECT_EQ(first.code, 0);
    EXPECT_NE(first.out.find(" level 2 started\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(" move 1 "), std::string::npos) << first.out;
    const bool ended = first.out.find(" level 2 won score ") != std::string::npos ||
                       first.out.find(" level 2 failed score ") != std::string::npos;
    EXPECT_TRUE(ended) << first.out;
    EXPECT_EQ(play("3").out, first.out);
    EXPECT_NE(play("4").out, first.out);
}

namespace {

// What shipped level 3 played headless with these extra arguments traces from its start up to its
// second move: the trace lines without their frame numbers, leaving out the goals dialog (whose
// closing time depends on who closes it) and picture warnings.
std::string playLevelThree(const std::string& args) {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    const TempDir temp;
    const std::string dataDir = temp.path() + "host-tutorial-data";
    const Result r = runHost("--headless --level 3 --trace --seed 1 --assets " + std::string(assets) +
                             " --data-dir " + dataDir + " " + args);
    EXPECT_EQ(r.code, 0) << r.out;
    std::string out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frame ", 0) != 0 || line.find("LevelTaskDialog") != std::string::npos) continue;
        const std::string event = line.substr(line.find(' ', 6) + 1);
        if (event.rfind("goal ", 0) == 0) continue;
        if (event.rfind("move 2 ", 0) == 0) break;
        if (!out.empty() || event == "level 3 started") out += event + "\n";
    }
    return out;
}

// Level 3 opens on a forced move, (6,4) down to (7,4), and then shows a message.
constexpr const char* kLevelThreeTutorial = "level 3 started\n"
                                            "dialog TutorialDialog shown\n"
                                            "move 1 6,4 7,4\n"
                                            "dialog TutorialDialog closed\n"
                                            "dialog TutorialDialog shown\n"
                                            "dialog TutorialDialog closed\n";

} // namespace

// Design coordinates of level 3's cells on the 720 x 1280 screen: (5,1) at (135, 618), (6,4) at
// (360, 551), (7,4) at (360, 484). The first drag, outside the holes, makes no move.
TEST(HostProcessTest, TutorialRefusesMovesOutsideItsHolesAndMessagesGoAtATap) {
    const TempDir temp;
    const std::filesystem::path input = temp.path() + "tutorial-input.txt";
    std::ofstream(input) << "130 drag 135 618 210 618\n170 drag 360 551 360 484\n360 tap 600 300\n";
    EXPECT_EQ(playLevelThree("--frames 420 --input " + input.string()), kLevelThreeTutorial);
}

TEST(HostProcessTest, AutoplayPlaysTheForcedMoveAndTapsTheMessageAway) {
    EXPECT_EQ(playLevelThree("--frames 400 --autoplay"), kLevelThreeTutorial);
}
