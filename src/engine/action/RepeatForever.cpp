#include "engine/action/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever();
    return autoreleaseIf(a, a->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    _inner = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    _inner->step(dt);
    // A long step may cover several rounds: each ends, restarts and gets the time left over.
    while (_target && _inner->isDone()) {
        const float surplus = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // Zero-length rounds run once per frame rather than forever within one.
        if (_inner->getDuration() <= 0.0f || surplus <= 0.0f) break;
        _inner->step(surplus);
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

} // namespace engine
