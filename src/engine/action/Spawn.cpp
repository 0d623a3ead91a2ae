/*
 * Drives several actions from one clock. Initialising takes the longest duration as its own,
 * starting starts them all, and update hands each unfinished one its own progress. _finished runs
 * parallel to _actions, so an action that has ended is neither updated nor stopped again.
 */
#include "engine/action/Spawn.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace engine {

namespace {
// Tolerance in seconds, so rounding does not delay the end of a shorter action by a frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn();
    return autoreleaseIf(a, a->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _actions.clear();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        _actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto& action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    // _finished is empty before the first start, hence the size check: nothing is stopped then.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * getDuration();
    // _target is tested again for each action, because an update may stop the whole spawn.
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i].get();
        const float length = action->getDuration();
        // The longest ones follow t itself (overshoot included); shorter ones end on their own.
        const bool longest = length >= getDuration();
        // With lengths 1 and 4, t 0.125 is time 0.5 and gives progress 0.5 and 0.125; at t 0.25
        // the short one ends.
        if (t >= 1.0f || (!longest && time + kTimeSlack >= length)) {
            // Marked before the update, so a stop() from inside it does not stop this action
            // twice.
            _finished[i] = true;
            action->update(1.0f);
            action->stop();
        } else {
            action->update(longest ? t : static_cast<float>(time / length));
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : _actions)
        copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    // Shorter parts ended early going forwards, so backwards they start late.
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : _actions) {
        FiniteTimeAction* r = action->reverse();
        if (!r) return nullptr;
        // With lengths 1 and 3, the short one's reverse waits 2 seconds, so both end together.
        const float wait = getDuration() - action->getDuration();
        reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), r) : r);
    }
    return create(reversed);
}

} // namespace engine
