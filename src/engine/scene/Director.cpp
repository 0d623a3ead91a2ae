/*
 * Keeps a stack of scenes and advances the running one, its timers, its actions and any fade by
 * one frame per step call. Scene requests wait in a queue that step drains before time moves, so
 * scenes change between updates and not in the middle of one. A fade sits on the stack as an
 * ordinary scene until finishTransition puts its incoming scene in the same slot. Pausing stops
 * time and drawing, while the queue and the autorelease pool are still served. Fast-forward
 * repeats only the scheduler and action part of a step.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>

namespace engine {

namespace {
constexpr Size kDefaultDesignSize{720.0f, 1280.0f};
} // namespace

Director& Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it safely.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {}

// Defined here because the unique_ptr members need the complete service types to destroy them, and
// the header only declares those types.
Director::~Director() = default;

// --- Screen ---

void Director::setFrameSize(float width, float height) {
    // Non-positive sizes are ignored and the last good size stays, which keeps the scale factors
    // above zero for the divisions in convertFrameToDesign.
    if (width > 0 && height > 0) _frameSize = Size(width, height);
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0 && height > 0) _designSize = Size(width, height);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    setDesignResolutionSize(width, height);
}

float Director::getScaleX() const {
    return _frameSize.width / _designSize.width;
}
float Director::getScaleY() const {
    return _frameSize.height / _designSize.height;
}

Vec2 Director::convertFrameToDesign(const Vec2& framePoint) const {
    // The y axis flips before scaling. With a 360 x 640 frame and a 720 x 1280 design both scales
    // are 0.5, so frame point (90, 160) becomes (180, (640 - 160) / 0.5) = (180, 960).
    return {framePoint.x / getScaleX(), (_frameSize.height - framePoint.y) / getScaleY()};
}

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0) _animationInterval = seconds;
}

// --- Scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    // Once a scene is running or queued, this is an ordinary queued replace, so it keeps its place
    // behind earlier requests.
    if (!_stack.empty() || !_pending.empty()) {
        replaceScene(scene);
        return;
    }
    apply({Op::Replace, scene});
}

void Director::replaceScene(Scene* scene) {
    if (scene) _pending.push_back({Op::Replace, scene});
}

void Director::pushScene(Scene* scene) {
    if (scene) _pending.push_back({Op::Push, scene});
}

void Director::popScene() {
    _pending.push_back({Op::Pop, nullptr});
}

Scene* Director::getRunningScene() const {
    return _stack.empty() ? nullptr : _stack.back().get();
}

bool Director::isInTransition() const {
    return runningTransition() != nullptr;
}

// During a fade getRunningScene returns the fade itself, so the type of the top entry is all that
// tells whether a transition is on.
TransitionFade* Director::runningTransition() const {
    return _stack.empty() ? nullptr : dynamic_cast<TransitionFade*>(_stack.back().get());
}

void Director::setSceneChangeListener(std::function<void(Scene*)> listener) {
    _sceneChangeListener = std::move(listener);
}

void Director::setTraceListener(std::function<void(const std::string&)> listener) {
    _traceListener = std::move(listener);
}

void Director::trace(const std::string& text) const {
    if (_traceListener) _traceListener(text);
}

void Director::notifySceneShown(Scene* scene) {
    if (_sceneChangeListener) _sceneChangeListener(scene);
}

void Director::applyPendingOps() {
    while (!_pending.empty()) {
        // Taken off the queue before it is applied, because scene hooks may queue further changes.
        // Those are picked up by this same loop, in the same step.
        PendingOp op = std::move(_pending.front());
        _pending.pop_front();
        apply(op);
    }
}

void Director::enterScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    notifySceneShown(scene);
}

// Without cleanup the scene keeps its timers and actions, so a scene that was pushed over can
// carry on when a pop enters it again.
void Director::exitScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::apply(const PendingOp& op) {
    // A new change cuts a running fade short rather than stacking fades.
    if (runningTransition()) finishTransition();
    // Read after the fade has been finished, so the change acts on the scene that faded in and not
    // on the fade.
    Scene* top = getRunningScene();
    if (op.op == Op::Pop) {
        // With one scene or none the pop is dropped, which guarantees a scene below to enter.
        if (_stack.size() <= 1) {
            log("Director::popScene: no scene below the running one");
            return;
        }
        exitScene(top, true);
        _stack.pop_back();
        enterScene(getRunningScene());
        return;
    }
    Scene* scene = op.scene.get();
    const bool replace = op.op == Op::Replace;
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        // The fade takes over the outgoing scene while the stack still holds it. On a push that
        // scene stays below the fade, so finishing the fade leaves it there for a later pop.
        fade->begin(top, replace);
        if (replace && top) _stack.pop_back();
        _stack.push_back(scene);
        fade->onEnter();
        return;
    }
    if (top) exitScene(top, replace);
    if (replace && top) _stack.pop_back();
    _stack.push_back(scene);
    enterScene(scene);
}

void Director::advanceTransition(float dt) {
    TransitionFade* fade = runningTransition();
    if (fade && fade->advance(dt)) finishTransition();
}

void Director::finishTransition() {
    // Holds the fade alive past the assignment to the stack slot, which drops the stack's
    // reference to it.
    RefPtr<TransitionFade> fade = runningTransition();
    fade->completeSwap();
    fade->onExit();
    Scene* in = fade->getInScene();
    _stack.back() = in;
    in->onEnterTransitionDidFinish();
}

// --- Main loop ---

void Director::pause() {
    _paused = true;
}
void Director::resume() {
    _paused = false;
}

void Director::step(float dt) {
    ++_totalFrames;
    _scheduler->runFunctionsInMainThread();
    applyPendingOps();
    // Tested once for the whole block: a pause made by a timer still lets this step's actions and
    // transition run, but stops the extra updates and the drawing.
    if (!_paused) {
        _scheduler->update(dt);
        updateActions(dt);
        advanceTransition(dt);
        runFastForward(dt);
    }
    AutoreleasePool::getInstance().clear();
    if (_renderer && !_paused && getRunningScene())
        getRunningScene()->visit(*_renderer, AffineTransform::IDENTITY);
}

void Director::setFastForward(int updates, std::function<bool()> keepGoing) {
    _fastForwardUpdates = keepGoing ? std::max(1, updates) : 1;
    _fastForwardWhile = keepGoing ? std::move(keepGoing) : nullptr;
}

void Director::runFastForward(float dt) {
    // Starts at 1 because step has already done the first update: with 4 updates, up to 3 more run
    // here. Fades are not advanced, so they keep their normal pace.
    for (int i = 1; _fastForwardWhile && i < _fastForwardUpdates; ++i) {
        // The condition may end it (and hold the last reference to what it looks at).
        if (!_fastForwardWhile() || _paused) break;
        _scheduler->update(dt);
        updateActions(dt);
    }
    if (_fastForwardWhile && !_fastForwardWhile()) setFastForward(1, {});
}

void Director::updateActions(float dt) {
    _actionManager->update(dt);
    // By key from a snapshot: a step may add or remove followers (added ones wait a frame).
    std::vector<const void*> keys;
    for (const Follower& f : _followers)
        keys.push_back(f.key);
    for (const void* key : keys) {
        auto it = std::find_if(_followers.begin(), _followers.end(),
                               [key](const Follower& f) { return f.key == key; });
        // An earlier follower's step removed this one, so it no longer runs.
        if (it == _followers.end()) continue;
        auto step = it->step; // a copy: the step may remove itself
        step(dt);
    }
}

void Director::addActionsFollower(const void* key, std::function<void(float)> step) {
    // Adding a key again moves it to the end of the order; an empty step just removes it.
    removeActionsFollower(key);
    if (step) _followers.push_back({key, std::move(step)});
}

void Director::removeActionsFollower(const void* key) {
    std::erase_if(_followers, [key](const Follower& f) { return f.key == key; });
}

void Director::reset() {
    // Silent: ending the scenes here is not a scene change anyone should hear about.
    _sceneChangeListener = nullptr;
    _traceListener = nullptr;
    _followers.clear();
    _pending.clear();
    if (runningTransition()) finishTransition();
    // Exits without cleanup because the loop below cleans up every scene on the stack, this one
    // included.
    if (Scene* top = getRunningScene()) exitScene(top, false);
    while (!_stack.empty()) {
        _stack.back()->cleanup();
        _stack.pop_back();
    }
    _actionManager->removeAll();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _paused = false;
    _ending = false;
    _totalFrames = 0;
    setFastForward(1, {});
    _renderer = nullptr;
    _displayStats = false;
    _frameSize = kDefaultDesignSize;
    _designSize = kDefaultDesignSize;
    _animationInterval = 1.0f / 60.0f;
    AutoreleasePool::getInstance().clear();
}

} // namespace engine
