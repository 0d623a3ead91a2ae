/*
 * Lays the actions end to end on one time line and turns overall progress into progress within the
 * current part. Initialising fixes where each part begins and ends; starting starts the first,
 * update finishes the parts that were passed and moves on, and stop ends the one still running.
 * _currentStarted tells whether the part at _current has been started and not yet ended.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// Tolerance in seconds, so float rounding of the progress does not hold a finished part back for
// another frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence();
    return autoreleaseIf(a, a->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _parts.clear();
    double time = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        const double begin = time;
        time += action->getDuration();
        _parts.push_back({action, begin, time});
    }
    return ActionInterval::initWithDuration(static_cast<float>(time));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    if (!_parts.empty()) {
        _parts.front().action->startWithTarget(target);
        _currentStarted = true;
    }
}

void Sequence::stop() {
    // Earlier parts were already stopped in update and later ones never started, so just the
    // running one is stopped.
    if (_currentStarted && _current < _parts.size()) _parts[_current].action->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const size_t count = _parts.size();
    const double time = static_cast<double>(t) * getDuration();
    // Every part the time has passed runs to its end, in order. The last part ends only with the
    // sequence, so eased progress that overshoots 1 on the way stays with it.
    while (_target && _current < count) {
        // With parts of 1 and 2 seconds, t 0.5 is time 1.5: the first is passed and the second
        // gets 0.25.
        const bool passed = _current + 1 < count ? time + kTimeSlack >= _parts[_current].end : t >= 1.0f;
        if (!passed) break;
        FiniteTimeAction* part = _parts[_current].action.get();
        if (!_currentStarted) part->startWithTarget(_target);
        // Moved on before the part runs, so a stop() of the sequence from inside update(1) does
        // not stop this part as well.
        _currentStarted = false;
        ++_current;
        part->update(1.0f);
        part->stop();
    }
    if (!_target || _current >= count) return;
    Part& part = _parts[_current];
    if (!_currentStarted) {
        part.action->startWithTarget(_target);
        _currentStarted = true;
    }
    const double length = part.end - part.begin;
    // A part of zero length has no fraction to show; it gets its one update of 1 in the loop
    // above.
    if (length > 0.0) part.action->update(static_cast<float>((time - part.begin) / length));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : _parts)
        copies.push_back(part.action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        FiniteTimeAction* r = it->action->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace engine
