/*
 * Holds the live application, the surface sizes and an optional seed in file-level variables, so
 * settings can be stored and read before any application exists.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
GLContextAttrs gContextAttrs;
std::optional<uint32_t> gFixedSeed;
} // namespace

Application::Application() {
    gInstance = this;
}

Application::~Application() {
    // Destroying an older object must not unregister a newer one.
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gContextAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return gContextAttrs;
}

void Application::setFixedSeed(std::optional<uint32_t> seed) {
    gFixedSeed = seed;
}

std::optional<uint32_t> Application::getFixedSeed() {
    return gFixedSeed;
}

} // namespace engine
