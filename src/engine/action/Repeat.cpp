/*
 * Runs an inner action several times by mapping its own progress onto rounds. _completed counts
 * the finished rounds; each one gets update(1) and stop() before the next is started.
 */
#include "engine/action/Repeat.h"

namespace engine {

namespace {
// Lets a round end on the step that falls only a rounding error short of it.
constexpr double kTimeSlack = 1e-6;
} // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* a = new Repeat();
    return autoreleaseIf(a, a->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    _inner = action;
    _times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action, so it is not stopped
    // twice.
    if (_completed < _times) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const bool timed = _inner->getDuration() > 0.0f;
    // With 3 rounds, t = 0.5 gives 1.5: one round is finished and the second stands at 0.5. An
    // inner action without duration has no such fraction, so its rounds all run together at t = 1.
    const double rounds = timed ? static_cast<double>(t) * _times : (t >= 1.0f ? _times : 0);
    // Every round the time has passed runs to its end before the next one starts; the last round
    // ends only with the repeat itself.
    while (_target && _completed < _times) {
        const bool passed = _completed + 1 < _times ? rounds + kTimeSlack >= _completed + 1 : t >= 1.0f;
        if (!passed) break;
        ++_completed;
        _inner->update(1.0f);
        _inner->stop();
        if (_target && _completed < _times) _inner->startWithTarget(_target);
    }
    if (_target && _completed < _times && timed) _inner->update(static_cast<float>(rounds - _completed));
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

} // namespace engine
