/*
 * Runs a fade as a scene that holds both the leaving and the entering one. begin resets the clock
 * and takes the leaving scene, advance adds up time and swaps at the midpoint, and visit draws the
 * current side under a veil whose opacity follows the same clock. swap is reached from advance or
 * completeSwap, and the flag keeps it to one run per begin.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>

namespace engine {

namespace {

// Steps of 1/60 s rarely add up to exactly half a duration in binary; this keeps the swap frame
// where a person counting frames would expect it.
constexpr double kTimeSlack = 1e-5;

} // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    return autoreleaseIf(t, t->initWithDuration(duration, scene, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene || !Scene::init()) return false;
    _inScene = scene;
    // A negative duration counts as 0, and the first advance then both swaps and finishes.
    _duration = std::max(0.0f, duration);
    _color = color;
    return true;
}

void TransitionFade::begin(Scene* outScene, bool cleanupOut) {
    _outScene = outScene;
    _cleanupOut = cleanupOut;
    _elapsed = 0.0;
    _swapped = false;
    if (_outScene) _outScene->onExitTransitionDidStart();
}

bool TransitionFade::advance(float dt) {
    _elapsed += dt;
    if (!_swapped && _elapsed + kTimeSlack >= _duration * 0.5) swap();
    return _elapsed + kTimeSlack >= _duration;
}

void TransitionFade::completeSwap() {
    if (!_swapped) swap();
}

void TransitionFade::swap() {
    // Set before the hooks run, so completeSwap called from one of them does not swap again.
    _swapped = true;
    if (_outScene) {
        _outScene->onExit();
        if (_cleanupOut) _outScene->cleanup();
        _outScene.reset();
    }
    _inScene->onEnter();
    Director::getInstance().notifySceneShown(_inScene.get());
}

uint8_t TransitionFade::getVeilOpacity() const {
    const double half = _duration * 0.5;
    if (half <= 0.0) return _swapped ? 0 : 255;
    // With a duration of 1 s, 0.25 s and 0.75 s both give 0.5, so 128; the clamp catches a swap
    // made just before half, where phase exceeds 1.
    const double phase = _swapped ? 1.0 - (_elapsed - half) / half : _elapsed / half;
    return static_cast<uint8_t>(std::clamp(phase, 0.0, 1.0) * 255.0 + 0.5);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = _swapped ? _inScene.get() : _outScene.get();
    if (shown) shown->visit(renderer, parentToWorld);
    LayerColor::drawSolid(renderer, parentToWorld, getContentSize(), Color4B(_color, getVeilOpacity()));
}

void TransitionFade::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    // Input follows what is drawn, except the scene on its way out.
    if (_swapped) _inScene->walkInDrawOrder(fn);
}

} // namespace engine
