#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class TransitionFade;

// How the design area maps onto the frame. Only stretching both axes independently is offered.
enum class ResolutionPolicy { ExactFit = 0 };

// Owns the scene stack and the per-frame services, and runs one frame per step(dt).
//
// Screen: the design area (720 x 1280 by default) is stretched over the frame (the window or
// device surface, in pixels) on both axes independently.
//
// Scene changes requested with replaceScene/pushScene/popScene take effect at the start of the
// next step, in the order requested; runWithScene on an empty stack takes effect at once.
class Director {
public:
    static Director& getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Screen ---
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    // The visible design area (everything is visible with the stretching policy).
    const Size& getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Frame pixels per design unit.
    float getScaleX() const;
    float getScaleY() const;
    // A frame point (pixels, y down) to design coordinates (y up).
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }

    // --- Scenes ---
    void runWithScene(Scene* scene);
    // A TransitionFade given here fades over to its scene.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Leaves the top scene for the one below; ignored (and logged) when only one is left.
    void popScene();
    Scene* getRunningScene() const;
    size_t getSceneStackSize() const { return _stack.size(); }
    bool isInTransition() const;
    // Told about every scene that becomes the one shown (for a fade: at the swap).
    void setSceneChangeListener(std::function<void(Scene*)> listener);
    // Milestones worth a line in an automation trace ("dialog OpenLevelDialog shown"); the host
    // decides where they go. Without a listener they cost nothing.
    void setTraceListener(std::function<void(const std::string&)> listener);
    void trace(const std::string& text) const;

    // --- Main loop ---
    // For the application in the background: timers, actions, transitions and drawing stand
    // still, while a step still runs the main-thread queue, applies scene changes and drains the
    // autorelease pool. A windowed host should not present frames while paused.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // Asks the host to leave its main loop once the current frame is over and to close the
    // application as on a window close. The frame itself runs to its end; reset() forgets it.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    // One frame: main-thread queue, scene changes, scheduler, actions, transition, autorelease
    // pool, drawing (if a renderer is attached).
    void step(float dt);
    // Steps counted since start (or reset); the first step is frame 1.
    unsigned getTotalFrames() const { return _totalFrames; }
    // Hurries time on: while keepGoing() holds, each step runs the scheduler and the actions
    // `updates` times with the same dt, so what follows is what would have followed, only sooner.
    // Input, scene changes, the main-thread queue, drawing and the frame count stay once a step.
    // It ends by itself once keepGoing() is false (checked before every update), at
    // setFastForward(1, {}) and at reset().
    void setFastForward(int updates, std::function<bool()> keepGoing);
    bool isFastForwarding() const { return bool(_fastForwardWhile); }
    // A clock that must count time exactly as the actions do (a game's rules) steps right after
    // them in every update, fast-forwarded ones included, in the order added. One per key; safe
    // to remove from inside a step. Cleared by reset().
    void addActionsFollower(const void* key, std::function<void(float)> step);
    void removeActionsFollower(const void* key);
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // No frame of this process is ever shown (the simulator): work that only changes what a frame
    // would show (particles' motion, the values layout timelines set) may be skipped, never its
    // timing. Kept through reset().
    void setUnseen(bool unseen) { _unseen = unseen; }
    bool isUnseen() const { return _unseen; }
    // Whether the host should overlay its frame statistics.
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actionManager; }
    EventDispatcher& getEventDispatcher() { return *_eventDispatcher; }

    // Ends every scene and clears timers, actions, listeners and counters (tests, shutdown).
    void reset();

    // Used by TransitionFade when it swaps its scenes.
    void notifySceneShown(Scene* scene);

private:
    Director();
    ~Director();

    enum class Op { Replace, Push, Pop };
    struct PendingOp {
        Op op;
        RefPtr<Scene> scene;
    };
    void applyPendingOps();
    void apply(const PendingOp& op);
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    void advanceTransition(float dt);
    void runFastForward(float dt);
    void updateActions(float dt);
    void finishTransition();
    TransitionFade* runningTransition() const;

    Size _frameSize{720.0f, 1280.0f};
    Size _designSize{720.0f, 1280.0f};
    float _animationInterval = 1.0f / 60.0f;
    std::vector<RefPtr<Scene>> _stack;
    std::deque<PendingOp> _pending;
    std::function<void(Scene*)> _sceneChangeListener;
    std::function<void(const std::string&)> _traceListener;
    bool _paused = false;
    bool _ending = false;
    bool _displayStats = false;
    bool _unseen = false;
    unsigned _totalFrames = 0;
    int _fastForwardUpdates = 1;
    std::function<bool()> _fastForwardWhile;
    struct Follower {
        const void* key;
        std::function<void(float)> step;
    };
    std::vector<Follower> _followers;
    Renderer* _renderer = nullptr;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
};

} // namespace engine
