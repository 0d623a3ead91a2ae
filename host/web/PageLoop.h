#pragma once

#include "PageOptions.h"

#include "engine/render/FrameStats.h"

#include <emscripten/html5.h>

#include <memory>

namespace engine {
class Application;
class Window;
} // namespace engine

// The game's frames on the browser's animation frames (the display's rate): the time that passed
// is cut into the game's fixed 1/60 s steps, so play and the --trace frame numbers are the
// desktop's, and one picture is drawn per animation frame that stepped. Input comes through the
// window (mouse and touch as the finger, Escape as Back); sound starts with the first touch. A
// hidden tab sends the application to the background.
class PageLoop {
public:
    PageLoop(engine::Application& app, const PageOptions& options);
    ~PageLoop();

    // Opens the canvas, launches the application and hands the loop to the browser. Returns only
    // when the page cannot run (no WebGL with a stencil, the game did not start): 1.
    int run();

private:
    static EM_BOOL onVisibilityChange(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static void tick(void* self);
    void setForeground(bool foreground);
    void frame(double nowMs);
    void step(float dt);
    void reportStats();

    engine::Application& _app;
    PageOptions _options;
    std::unique_ptr<engine::Window> _window;
    engine::FrameStats _stats;
    unsigned _statsFrames = 0;
    double _lastMs = -1.0;
    double _carry = 0.0; // seconds not yet stepped
    bool _inForeground = true;
};
