#include "engine/render/Window.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <SDL2/SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

enum TouchPhase { kBegan, kMoved, kEnded };

// Touch ids: the mouse is 0, fingers follow so both can be down at once.
constexpr int kFirstFingerId = 1;

// What the application asks of the drawing surface (RGBA 8888, depth 24, stencil 8, no
// multisampling by default), as SDL attributes.
std::vector<std::pair<SDL_GLattr, int>> surfaceAttributes(const GLContextAttrs& a) {
    return {{SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
            {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
            {SDL_GL_CONTEXT_MINOR_VERSION, 0},
            {SDL_GL_RED_SIZE, a.redBits},
            {SDL_GL_GREEN_SIZE, a.greenBits},
            {SDL_GL_BLUE_SIZE, a.blueBits},
            {SDL_GL_ALPHA_SIZE, a.alphaBits},
            {SDL_GL_DEPTH_SIZE, a.depthBits},
            {SDL_GL_STENCIL_SIZE, a.stencilBits},
            {SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0},
            {SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount},
            {SDL_GL_DOUBLEBUFFER, 1}};
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// The engine's key for an SDL key: Back, or a digit of the top row or the keypad (SDL numbers the
// keypad 1-9 and then 0). KEY_NONE for the keys the game does not hear.
KeyCode engineKey(SDL_Keycode key) {
    if (isBackKey(key)) return KEY_BACK;
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(KEY_0 + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCode(KEY_1 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return KEY_0;
    return KEY_NONE;
}

// SDL's drivers that draw nowhere a player can see.
bool isInvisibleDriver(const char* driver) {
    const std::string name = driver ? driver : "";
    return name.empty() || name == "offscreen" || name == "dummy";
}

} // namespace

Window::~Window() {
    close();
}

bool Window::open(const Options& options) {
    close();
    _noDisplay = false;
    // The driver is chosen when video starts: offscreen overrides the environment, a real window
    // goes back to what the environment (or SDL) picks.
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Under X11 the GLES context must come from EGL (GLX offers none on many drivers, Xvfb included).
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // A window without any video device means no display: the caller says so.
        _noDisplay = !options.offscreen;
        if (!_noDisplay) log("Window: no video device: %s", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    // Without a display SDL falls back to a driver that shows nothing: a window nobody sees.
    if (!options.offscreen && isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        _noDisplay = true;
        close();
        return false;
    }
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    for (const auto& [attribute, value] : surfaceAttributes(attrs))
        SDL_GL_SetAttribute(attribute, value);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        log("Window: cannot create the window: %s", SDL_GetError());
        close();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    // Clipping needs the stencil; without the bits asked for, clipped nodes would show whole.
    int stencil = 0;
    if (!_context || SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil) != 0 || stencil < attrs.stencilBits) {
        log("Window: no OpenGL ES 2 context with a %d-bit stencil: %s", attrs.stencilBits,
            _context ? "stencil too small" : SDL_GetError());
        close();
        return false;
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    _renderer = std::make_unique<GLRenderer>();
    if (!_renderer->init()) {
        close();
        return false;
    }
    _renderer->setDesignSize(Director::getInstance().getDesignResolutionSize());
    _shape = Size(float(options.width), float(options.height));
    refreshSize();
    return true;
}

void Window::close() {
    if (_renderer) {
        if (Director::getInstance().getRenderer() == _renderer.get())
            Director::getInstance().setRenderer(nullptr);
        // Textures belong to this context: drop them with it.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        TextAtlas::getInstance().purge();
        _renderer.reset();
    }
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
    _context = nullptr;
    _window = nullptr;
}

void Window::refreshSize() {
    SDL_GL_GetDrawableSize(_window, &_pixelWidth, &_pixelHeight);
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    _renderer->setViewport(_pixelWidth, _pixelHeight, _shape);
    // Resized, the picture keeps the shape the window opened with: letterboxed, centred. Input
    // arrives in window coordinates, so the director's frame is that box in window units.
    _box = GLRenderer::letterbox(_windowWidth, _windowHeight, _shape);
    Director::getInstance().setFrameSize(_box.size.width, _box.size.height);
}

Vec2 Window::convertWindowToDesign(float x, float y) const {
    // The box's origin counts from the bottom; window y from the top.
    const float top = float(_windowHeight) - _box.getMaxY();
    return Director::getInstance().convertFrameToDesign(Vec2(x - _box.getMinX(), y - top));
}

bool Window::processEvents() {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event))
        running = handleEvent(event) && running;
    return running;
}

void Window::dispatchTouch(int phase, float frameX, float frameY, int id) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    const Vec2 location = convertWindowToDesign(frameX, frameY);
    switch (phase) {
    case kBegan:
        dispatcher.dispatchTouchBegan(location, id);
        break;
    case kMoved:
        dispatcher.dispatchTouchMoved(location, id);
        break;
    default:
        dispatcher.dispatchTouchEnded(location, id);
        break;
    }
}

bool Window::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setForeground(false);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) setForeground(true);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setForeground(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setForeground(true);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also send synthesized mouse events; the finger events already cover them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if ((event.type == SDL_MOUSEBUTTONDOWN) == _mouseDown) break;
        _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        dispatchTouch(_mouseDown ? kBegan : kEnded, float(event.button.x), float(event.button.y), 0);
        break;
    case SDL_MOUSEMOTION:
        if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            dispatchTouch(kMoved, float(event.motion.x), float(event.motion.y), 0);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int phase = event.type == SDL_FINGERDOWN ? kBegan
                          : event.type == SDL_FINGERUP ? kEnded
                                                       : kMoved;
        dispatchTouch(phase, event.tfinger.x * float(_windowWidth), event.tfinger.y * float(_windowHeight),
                      kFirstFingerId + int(event.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode code = engineKey(event.key.keysym.sym);
        if (code == KEY_NONE) break;
        EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
        if (event.type == SDL_KEYUP)
            dispatcher.dispatchKeyReleased(code);
        else if (!event.key.repeat)
            dispatcher.dispatchKeyPressed(code);
        break;
    }
    default:
        break;
    }
    return true;
}

void Window::setForeground(bool foreground) {
    // Minimising and restoring can repeat; the hooks must alternate.
    if (foreground == _inForeground) return;
    _inForeground = foreground;
    if (_onForeground) _onForeground(foreground);
}

void Window::swapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

bool Window::saveScreenshot(const std::string& path) {
    Image image;
    if (!_renderer || !_renderer->capture(image)) {
        log("Window: no frame to capture for '%s'", path.c_str());
        return false;
    }
    return image.saveToPng(path);
}

} // namespace engine
