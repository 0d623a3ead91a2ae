#pragma once

#include "HostLoop.h"

#include "engine/render/FrameStats.h"

#include <memory>

namespace engine {
class BatchRenderer;
class Window;
} // namespace engine

// Frames that are drawn: in a real window at 60 frames per second, or (with --headless) into an
// offscreen GL surface when a screenshot is wanted, or through the null renderer when only --stats
// is. Writes --screenshot after the last frame and prints --stats at exit.
class WindowLoop : public HostLoop {
public:
    WindowLoop();
    ~WindowLoop() override;

    int run(engine::Application& app, HostSession& session) override;

private:
    bool openSurface(const HostSession& session);
    // Minimising the window sends the application to the background, restoring brings it back.
    void forwardForeground(engine::Application& app);
    // One frame: input, update, draw; false once the player has closed the window.
    bool frame(HostSession& session, float dt);
    void finish(const HostSession& session);

    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::BatchRenderer> _nullRenderer;
    engine::BatchRenderer* _renderer = nullptr;
    engine::FrameStats _stats;
    bool _screenshotFailed = false;
    // The exit code when the surface cannot be made: 2 when there is no display at all.
    int _failure = 1;
};
