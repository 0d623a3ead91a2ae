#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Colour, depth and stencil sizes asked for when the drawing surface is made.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The game's application object: the host makes exactly one, asks for its surface settings,
// then calls the launch hook once and the background/foreground hooks as the platform reports.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // Before the surface is made: call setGLContextAttrs() to ask for other sizes.
    virtual void initGLContextAttrs() {}
    // The game starts here; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // A seed the host was told to use (--seed): code that would seed a generator from the clock
    // uses this instead when it is set, so runs repeat exactly.
    static void setFixedSeed(std::optional<uint32_t> seed);
    static std::optional<uint32_t> getFixedSeed();
};

} // namespace engine
