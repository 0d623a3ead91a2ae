#include "PageLoop.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// An animation frame after a pause (a hidden tab, a breakpoint) advances the game this much at most.
constexpr double kLongestFrame = 0.1;
// A frame a little short of a step still runs one: animation frames jitter around the display's
// period, and a 60 Hz display must not alternate between no step and two.
constexpr double kStepSlack = 0.002;
// --stats prints a line every this many frames.
constexpr unsigned kStatsFrames = 600;

void printTrace(const std::string& text) {
    std::printf("frame %u %s\n", engine::Director::getInstance().getTotalFrames(), text.c_str());
    std::fflush(stdout);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

PageLoop::PageLoop(engine::Application& app, const PageOptions& options) : _app(app), _options(options) {}

PageLoop::~PageLoop() = default;

int PageLoop::run() {
    _window = std::make_unique<engine::Window>();
    // The canvas's size follows the page (index.html keeps it at the design aspect); this is the
    // shape the picture keeps inside it.
    engine::Window::Options windowOptions;
    windowOptions.width = 720;
    windowOptions.height = 1280;
    if (!_window->open(windowOptions)) {
        engine::log("gleamseeker: no WebGL context with a stencil buffer in this browser");
        return 1;
    }
    // The browser keeps the sound suspended until the first touch; SDL resumes it then.
    if (std::unique_ptr<engine::SdlAudioEngine> audio = engine::SdlAudioEngine::create())
        engine::AudioEngine::setInstance(std::move(audio));
    engine::Director& director = engine::Director::getInstance();
    if (_options.trace) {
        director.setSceneChangeListener(
            [](engine::Scene* scene) { printTrace("scene " + scene->getDisplayName()); });
        director.setTraceListener(printTrace);
    }
    if (!_app.applicationDidFinishLaunching()) {
        engine::log("gleamseeker: the application did not start");
        return 1;
    }
    // A hidden tab (another app on the phone, another tab) is the background: the game pauses and
    // its music stops. The browser says so at once; the window's events would wait for the next
    // animation frame, which a hidden tab does not get.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibilityChange);
    // 0 frames per second: the browser's animation frames. Does not return.
    emscripten_set_main_loop_arg(tick, this, 0, 1);
    return 0;
}

EM_BOOL PageLoop::onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<PageLoop*>(self)->setForeground(!event->hidden);
    return EM_FALSE;
}

void PageLoop::setForeground(bool foreground) {
    if (foreground == _inForeground) return;
    _inForeground = foreground;
    if (foreground) {
        _app.applicationWillEnterForeground();
        // The time spent hidden is not play.
        _lastMs = -1.0;
    } else {
        _app.applicationDidEnterBackground();
    }
}

void PageLoop::tick(void* self) {
    static_cast<PageLoop*>(self)->frame(emscripten_get_now());
}

void PageLoop::frame(double nowMs) {
    _window->processEvents();
    const double elapsed = _lastMs < 0 ? 0.0 : (nowMs - _lastMs) / 1000.0;
    _lastMs = nowMs;
    _carry += std::clamp(elapsed, 0.0, kLongestFrame);
    engine::Director& director = engine::Director::getInstance();
    const double interval = director.getAnimationInterval();
    // The first frame steps once so the start screen shows at once.
    bool stepped = false;
    const auto start = std::chrono::steady_clock::now();
    while (_carry >= interval - kStepSlack || director.getTotalFrames() == 0) {
        director.step(float(interval));
        _carry = std::max(0.0, _carry - interval);
        stepped = true;
    }
    if (!stepped || director.isPaused()) return;
    const double updateMs = millisecondsSince(start);
    _window->getRenderer().setDesignSize(director.getDesignResolutionSize());
    _window->getRenderer().drawScene(director.getRunningScene());
    _stats.addFrame(updateMs, _window->getRenderer().getFrameStats(), director.getTotalFrames());
    _window->swapBuffers();
    if (_options.stats && ++_statsFrames == kStatsFrames) reportStats();
}

void PageLoop::reportStats() {
    std::printf("stats: %s\n", _stats.report().c_str());
    std::fflush(stdout);
    _stats = engine::FrameStats();
    _statsFrames = 0;
}
