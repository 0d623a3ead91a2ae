/*
 * Drives per-frame updates and interval timers from one step call, and separately runs functions
 * that other threads have posted. Removal has two stages: during a step entries are only marked,
 * and compact sweeps them afterwards, so a callback can unschedule itself or others without
 * disturbing the running loops. Pausing is kept per target in a set apart from the entries. The
 * mutex guards the posted functions alone, not the timers, updates or paused set.
 */
#include "engine/platform/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times like 1/60 s are not exact in binary; without slack a 0.3 s timer fed 0.1 s steps
// would fire a frame late.
constexpr double kTimeSlack = 1e-6;
} // namespace

// Until the first call elapsed counts from scheduling, afterwards from the last due moment; fired
// tells whether delay still applies.
struct Scheduler::Timer {
    Callback callback;
    void* target;
    std::string key;
    double interval;
    unsigned remaining; // further calls after the next one, or REPEAT_FOREVER
    double delay;
    double elapsed = 0.0;
    bool fired = false;
    bool removed = false;
};

struct Scheduler::Update {
    Callback callback;
    void* target;
    int priority;
    bool removed = false;
};

// Defined here because destroying the unique_ptr lists needs the complete Timer and Update types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    unschedule(key, target);
    _timers.push_back(std::make_unique<Timer>(
        Timer{std::move(callback), target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay)}));
    // Pausing belongs to the target, so this also pauses or resumes its other timers and its
    // update.
    setTargetPaused(target, paused);
}

void Scheduler::schedule(Callback callback, void* target, const std::string& key, float interval,
                         bool paused) {
    schedule(std::move(callback), target, key, interval, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::scheduleOnce(Callback callback, void* target, const std::string& key, float delay,
                             bool paused) {
    schedule(std::move(callback), target, key, 0.0f, 0, delay, paused);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& t : _timers)
        if (t->target == target && t->key == key) t->removed = true;
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

// Looks in both lists because an update scheduled during a step waits in _newUpdates.
// scheduleUpdate retires the old entry first, so a target has at most one live update.
Scheduler::Update* Scheduler::findUpdate(const void* target) const {
    for (const auto* list : {&_updates, &_newUpdates})
        for (const auto& u : *list)
            if (!u->removed && u->target == target) return u.get();
    return nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    _newUpdates.push_back(std::make_unique<Update>(Update{std::move(callback), target, priority}));
    setTargetPaused(target, paused);
    if (!_updating) compact();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Update* u = findUpdate(target)) u->removed = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : _timers)
        if (t->target == target) t->removed = true;
    // Outside a step this call also compacts, sweeping the timers marked above.
    unscheduleUpdate(target);
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers)
        t->removed = true;
    for (const auto* list : {&_updates, &_newUpdates})
        for (const auto& u : *list)
            u->removed = true;
    _pausedTargets.clear();
    if (!_updating) compact();
}

void Scheduler::setTargetPaused(const void* target, bool paused) {
    if (paused) {
        _pausedTargets.insert(target);
    } else {
        _pausedTargets.erase(target);
    }
}

void Scheduler::pauseTarget(void* target) {
    setTargetPaused(target, true);
}
void Scheduler::resumeTarget(void* target) {
    setTargetPaused(target, false);
}
bool Scheduler::isTargetPaused(const void* target) const {
    return isPausedTarget(target);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Scheduler::runFunctionsInMainThread() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Taking the whole queue lets the functions run without the lock, so one of them can post
        // another without deadlocking.
        ready.swap(_queue);
    }
    for (auto& fn : ready)
        fn();
}

void Scheduler::update(float dt) {
    // Delays and intervals stretch too: at scale 0.5 a 1 s timer needs 2 s of frame time.
    dt *= _timeScale;
    _updating = true;
    compact();
    // Indexes, not iterators: callbacks may schedule more, which waits for the next frame.
    const size_t updateCount = _updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Update& u = *_updates[i];
        if (!u.removed && !isPausedTarget(u.target)) u.callback(dt);
    }
    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = *_timers[i];
        if (!t.removed && !isPausedTarget(t.target)) advance(t, dt);
    }
    _updating = false;
    compact();
}

void Scheduler::advance(Timer& t, float dt) {
    t.elapsed += dt;
    bool firedThisStep = false;
    while (!t.removed) {
        // Once per frame, and not in the frame whose time was used up by the delay.
        if (t.interval <= 0.0 && (t.fired || t.delay <= 0.0)) {
            if (!firedThisStep) {
                t.elapsed = 0.0;
                fire(t, dt);
            }
            return;
        }
        // With delay 0.5, interval 0.2 and a step of 0.95, the timer fires at 0.5, then twice at
        // 0.2, and carries 0.05 into the next step. Subtracting due instead of zeroing elapsed
        // keeps that remainder.
        const double due = !t.fired && t.delay > 0.0 ? t.delay : t.interval;
        if (t.elapsed + kTimeSlack < due) return;
        t.elapsed -= due;
        fire(t, static_cast<float>(due));
        firedThisStep = true;
    }
}

void Scheduler::fire(Timer& t, float dt) {
    t.fired = true;
    // Counted before the callback runs, so on its last call the timer is already unscheduled and
    // the callback can reuse the key. A repeat of 2 gives three calls: remaining goes 2, 1, 0,
    // then removed.
    if (t.remaining == 0) {
        t.removed = true;
    } else if (t.remaining != REPEAT_FOREVER) {
        --t.remaining;
    }
    // Safe even if the callback unschedules this timer: removal waits until the update ends.
    t.callback(dt);
}

void Scheduler::compact() {
    auto dead = [](const auto& entry) { return entry->removed; };
    std::erase_if(_timers, dead);
    std::erase_if(_updates, dead);
    std::erase_if(_newUpdates, dead);
    if (_newUpdates.empty()) return;
    for (auto& u : _newUpdates) {
        // upper_bound places a newcomer after its equals: priority 0 joining 0, 0, 5 lands at
        // index 2, which keeps scheduling order.
        auto at = std::upper_bound(_updates.begin(), _updates.end(), u->priority,
                                   [](int p, const auto& other) { return p < other->priority; });
        _updates.insert(at, std::move(u));
    }
    _newUpdates.clear();
}

} // namespace engine
