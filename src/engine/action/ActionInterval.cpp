#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are not exact in binary: three steps of 0.1 s must finish a 0.3 s action.
constexpr double kTimeSlack = 1e-6;
} // namespace

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0.0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    update(isDone() ? 1.0f : static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return _elapsed + kTimeSlack >= _duration;
}

} // namespace engine
