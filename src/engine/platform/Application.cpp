#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* gInstance = nullptr;
GLContextAttrs gContextAttrs;
} // namespace

Application::Application() {
    gInstance = this;
}

Application::~Application() {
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

} // namespace engine
