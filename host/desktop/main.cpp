/*
 * Turns the command line into one run of the game. The options configure a session, the app takes
 * its start level and autoplay from them, and the chosen loop runs the two and gives the exit
 * code. Options, a session setup or a level that are refused before that end through fail with
 * code 2.
 */
#include "HeadlessLoop.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "Version.h"
#include "WindowLoop.h"

#include "engine/audio/AudioEngine.h"
#include "shell/GameApp.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBadArguments = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "gleamseeker: %s\n", message.c_str());
    return kBadArguments;
}

// The loop for these options: frames are drawn unless the run is headless with nothing to show.
std::unique_ptr<HostLoop> chooseLoop(const HostOptions& options) {
    // Headless with --stats still takes WindowLoop, because the statistics come from drawn frames.
    if (options.headless && options.screenshotFile.empty() && !options.stats)
        return std::make_unique<HeadlessLoop>();
    return std::make_unique<WindowLoop>();
}

} // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) return fail(error);
    if (options.help) {
        std::fputs(options.helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(Version::line("gleamseeker").c_str());
        return 0;
    }
    HostSession session(options);
    if (!session.configure(error)) return fail(error);

    GameApp app;
    if (options.level) {
        if (!GameApp::checkLevel(int(*options.level), error)) return fail(error);
        app.setStartLevel(int(*options.level));
    }
    // Without a seed autoplay gets 0, the same value as an explicit seed of 0.
    GameApp::setAutoplay(options.autoplay, options.seed.value_or(0));

    app.initGLContextAttrs();
    std::unique_ptr<HostLoop> loop = chooseLoop(options);
    const int code = loop->run(app, session);
    session.shutdown();
    // The player goes before the window takes SDL down with it.
    engine::AudioEngine::setInstance(nullptr);
    // Releases a window the loop holds while app and session still exist.
    loop.reset();
    return code;
}
