#pragma once

#include "engine/render/GLRenderer.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// The SDL window with its OpenGL ES 2 context and renderer, and the input it receives: mouse and
// touch become one-by-one touches in design coordinates; Escape, Backspace and Android's back
// button become the Back key. With offscreen set it needs no display at all (SDL's offscreen
// driver on EGL), for headless screenshots and tests.
class Window {
public:
    struct Options {
        std::string title = "Gleamseeker";
        int width = 400;
        int height = 800;
        bool offscreen = false;
        bool vsync = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with a logged error, when there is no video device or no GLES 2 context with a
    // stencil buffer.
    bool open(const Options& options);
    // True when the last open failed because there is no display (a window would be invisible).
    bool failedForNoDisplay() const { return _noDisplay; }
    void close();
    bool isOpen() const { return _window != nullptr; }

    GLRenderer& getRenderer() { return *_renderer; }
    // Handles every pending event; false once the player has closed the window.
    bool processEvents();
    // Takes one event as processEvents would; false when it asks to quit.
    bool handleEvent(const SDL_Event& event);
    // Told false when the window is minimised or the app goes to the background, true when it
    // comes back: the host turns these into the application's background and foreground hooks.
    void setForegroundListener(std::function<void(bool foreground)> listener) {
        _onForeground = std::move(listener);
    }
    void swapBuffers();
    // Writes what the last frame drew (call before swapBuffers) to a PNG.
    bool saveScreenshot(const std::string& path);

    // Re-reads the window's size and hands it to the renderer and the director (resizes call it;
    // so may anyone who reset the director).
    void refreshSize();

    // A point of the window (y down, window units) in design coordinates, past the letterbox bars.
    Vec2 convertWindowToDesign(float x, float y) const;

    int getPixelWidth() const { return _pixelWidth; }
    int getPixelHeight() const { return _pixelHeight; }

private:
    void dispatchTouch(int phase, float frameX, float frameY, int id);
    void setForeground(bool foreground);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GLRenderer> _renderer;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    int _windowWidth = 0;
    int _windowHeight = 0;
    // The shape the window opened with, kept when it is resized; where the design area lies in
    // the window (window units, origin at the bottom).
    Size _shape;
    Rect _box;
    std::function<void(bool)> _onForeground;
    bool _inForeground = true;
    bool _mouseDown = false;
    bool _videoStarted = false;
    bool _noDisplay = false;
};

} // namespace engine
