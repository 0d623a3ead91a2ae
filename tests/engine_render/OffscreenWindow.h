#pragma once

#include "engine/render/Window.h"

namespace render_test {

// The offscreen GLES 2 window a test suite draws into, or null where this environment has no
// EGL context (the suite then skips).
inline engine::Window* openOffscreenWindow(int width = 400, int height = 800) {
    auto* window = new engine::Window();
    engine::Window::Options options;
    options.offscreen = true;
    options.width = width;
    options.height = height;
    if (window->open(options)) return window;
    delete window;
    return nullptr;
}

} // namespace render_test
