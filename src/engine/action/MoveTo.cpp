/*
 * Turns the destination into a MoveBy offset at each start, so one action can run again from
 * different positions.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return autoreleaseIf(a, a->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _destination = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    _delta = _destination - target->getPosition();
    MoveBy::startWithTarget(target);
    // Set after the base start, whose origin + delta may round slightly off the destination.
    _endPosition = _destination;
}

MoveTo* MoveTo::clone() const {
    return create(_duration, _destination);
}

} // namespace engine
