#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// The frame scheduler: per-frame updates and timers, each tied to a target (usually a node)
// that can be paused as a whole, plus a queue of functions any thread may post for the main
// thread.
//
// Timers keep their own clock and never drift: a timer that fires every 0.1 s fires ten times
// in one second whatever the frame lengths. A step longer than several intervals fires the timer
// once per interval passed (each call receives the interval as its dt), so slow frames do not
// lose ticks. An interval of 0 means every frame, with the frame's dt.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer under key for target: first call after delay (or after one interval when delay is
    // 0), then repeat further calls every interval. Scheduling the same key again replaces the
    // timer and restarts its clock.
    void schedule(Callback callback, void* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    // Repeats forever every interval.
    void schedule(Callback callback, void* target, const std::string& key, float interval, bool paused);
    void scheduleOnce(Callback callback, void* target, const std::string& key, float delay, bool paused);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update for target; lower priorities run first, equal ones in order scheduled.
    // Updates run before timers.
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    // Drops every timer and the update of target.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: runs fn on the main thread at the start of the next step.
    void performFunctionInMainThread(std::function<void()> fn);
    // Runs what was posted so far (functions posted meanwhile wait for the next call).
    void runFunctionsInMainThread();

    // Scales the dt given to updates and timers (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Advances updates, then timers, by dt.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    void setTargetPaused(const void* target, bool paused);
    bool isPausedTarget(const void* target) const { return _pausedTargets.count(target) != 0; }
    void advance(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    Update* findUpdate(const void* target) const;
    void compact();

    std::vector<std::unique_ptr<Update>> _updates;
    // Updates scheduled while updates run join the ordered list afterwards.
    std::vector<std::unique_ptr<Update>> _newUpdates;
    std::vector<std::unique_ptr<Timer>> _timers;
    std::unordered_set<const void*> _pausedTargets;
    bool _updating = false;
    float _timeScale = 1.0f;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
};

} // namespace engine
