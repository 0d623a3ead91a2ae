// The host with no display at all: --headless --screenshot draws offscreen, --stats reports frames.
#include "engine/render/Image.h"
#include "engine_platform/TempDir.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using Result = CommandOutput;

// The generated asset tree when the build made one, so the frames show the real splash screen.
std::string assetsDir() {
    const char* assets = std::getenv("GS_TEST_ASSETS");
    // An unset variable and a path that is no directory both give an empty string, which the tests
    // take as "no assets" and skip the picture checks.
    return assets && std::filesystem::is_directory(assets) ? assets : "";
}

// Each run keeps its progress in a fresh folder of its own: hosts sharing one settings file (the
// tests of this run side by side, or another checkout's) can find it locked by another for longer
// than the store waits on a loaded machine, and then stop.
Result runHost(const std::string& args) {
    const TempDir temp;
    const std::string dataDir = temp.path() + "host-window-data";
    const std::string assets = assetsDir().empty() ? "" : " --assets " + assetsDir();
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(GS_HOST_EXE) + " " + args +
                                assets + " --data-dir " + dataDir + " 2>&1";
    return runCommand(command);
}

TEST(WindowLoopProcessTest, HeadlessScreenshotIsAWindowSizedPngAndStatsArePrinted) {
    const TempDir temp;
    const std::string shot = temp.path() + "host-window-shot.png";
    const Result r = runHost("--headless --frames 90 --screenshot " + shot + " --stats");
    if (r.out.find("no offscreen GL surface") != std::string::npos)
        GTEST_SKIP() << "no offscreen GLES 2 context (SDL offscreen driver on EGL) in this environment";
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("stats: frames 90, update ms median "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("draw calls per frame median "), std::string::npos) << r.out;

    engine::Image image;
    ASSERT_TRUE(image.initWithFile(shot));
    EXPECT_EQ(image.getWidth(), 400);
    EXPECT_EQ(image.getHeight(), 800);
    if (assetsDir().empty()) return;
    // The splash screen covers the window: no pixel row is left black.
    for (int y = 0; y < 800; y += 100)
        EXPECT_NE(image.pixelAt(200, y), 0x000000FFu) << "row " << y;
}

TEST(WindowLoopProcessTest, HeadlessStatsWithoutScreenshotCountThroughTheNullRenderer) {
    const Result r = runHost("--headless --frames 30 --stats");
    ASSERT_EQ(r.code, 0) << r.out;
    const size_t at = r.out.find("draw calls per frame median ");
    ASSERT_NE(at, std::string::npos) << r.out;
    if (assetsDir().empty()) return;
    // atoi starts right behind the label and stops at the first character that is no digit, so
    // text after the number does no harm.
    const int drawCalls = std::atoi(r.out.c_str() + at + std::strlen("draw calls per frame median "));
    EXPECT_GT(drawCalls, 0) << r.out;
}

} // namespace
