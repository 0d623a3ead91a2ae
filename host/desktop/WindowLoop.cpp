#include "WindowLoop.h"

#include "HostSession.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer than this (a breakpoint, a dragged window) advances the game by this much only.
constexpr float kLongestStep = 0.1f;
// An unwritable --screenshot file counts as a bad argument.
constexpr int kBadArguments = 2;

volatile std::sig_atomic_t gStopRequested = 0;

void requestStop(int) {
    gStopRequested = 1;
}

// The real player; without a sound device the silent one stays and the game plays on.
void installAudio() {
    if (std::unique_ptr<engine::SdlAudioEngine> audio = engine::SdlAudioEngine::create())
        engine::AudioEngine::setInstance(std::move(audio));
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

WindowLoop::WindowLoop() = default;
WindowLoop::~WindowLoop() = default;

bool WindowLoop::openSurface(const HostSession& session) {
    const HostOptions& options = session.options();
    if (options.headless && options.screenshotFile.empty()) {
        _nullRenderer = std::make_unique<engine::NullRenderer>();
        _renderer = _nullRenderer.get();
        return true;
    }
    _window = std::make_unique<engine::Window>();
    engine::Window::Options windowOptions;
    windowOptions.offscreen = options.headless;
    if (!_window->open(windowOptions)) {
        _failure = _window->failedForNoDisplay() ? kBadArguments : 1;
        std::fprintf(stderr, "gleamseeker: %s\n",
                     options.headless ? "no offscreen GL surface for --screenshot"
                     : _window->failedForNoDisplay()
                         ? "no display to open the game window on; run with --headless"
                         : "cannot open the game window");
        return false;
    }
    _renderer = &_window->getRenderer();
    return true;
}

void WindowLoop::forwardForeground(engine::Application& app) {
    if (!_window) return;
    _window->setForegroundListener([&app](bool foreground) {
        if (foreground)
            app.applicationWillEnterForeground();
        else
            app.applicationDidEnterBackground();
    });
}

bool WindowLoop::frame(HostSession& session, float dt) {
    if (_window && !_window->processEvents()) return false;
    engine::Director& director = engine::Director::getInstance();
    const Clock::time_point start = Clock::now();
    session.runFrame(dt);
    const double updateMs = millisecondsSince(start);
    // A paused game (in the background) presents nothing.
    if (director.isPaused()) return true;
    if (_window) _window->getRenderer().setDesignSize(director.getDesignResolutionSize());
    _renderer->drawScene(director.getRunningScene());
    _stats.addFrame(updateMs, _renderer->getFrameStats(), director.getTotalFrames());
    if (_window) _window->swapBuffers();
    return true;
}

int WindowLoop::run(engine::Application& app, HostSession& session) {
    if (!openSurface(session)) return _failure;
    // Sound only once there is a window to play it with.
    if (!session.options().headless) installAudio();
    if (!session.launch(app)) return 1;
    forwardForeground(app);
    const HostOptions& options = session.options();
    const float interval = engine::Director::getInstance().getAnimationInterval();
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    // --frames runs fixed steps (paced in a window so it can be watched, flat out offscreen);
    // otherwise the game follows the wall clock.
    const bool paced = !options.headless || !options.frames;
    Clock::time_point previous = Clock::now(), next = previous;
    while (!session.done() && !gStopRequested) {
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - previous).count();
        previous = now;
        if (!frame(session, options.frames ? interval : std::clamp(elapsed, 0.0f, kLongestStep))) break;
        if (!paced) continue;
        next = std::max(
            next + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(interval)),
            Clock::now() - std::chrono::milliseconds(100));
        std::this_thread::sleep_until(next);
    }
    finish(session);
    return _screenshotFailed ? kBadArguments : 0;
}

void WindowLoop::finish(const HostSession& session) {
    const HostOptions& options = session.options();
    if (!options.screenshotFile.empty()) {
        // Drawn again without a step: the same picture as the last frame, still in the back buffer.
        _window->getRenderer().drawScene(engine::Director::getInstance().getRunningScene());
        _screenshotFailed = !_window->saveScreenshot(options.screenshotFile);
        if (_screenshotFailed)
            std::fprintf(stderr, "gleamseeker: cannot write the screenshot %s\n",
                         options.screenshotFile.c_str());
    }
    if (options.stats) std::printf("stats: %s\n", _stats.report().c_str());
    std::fflush(stdout);
}
