/*
 * Blends both axes from the scale found at the start to the stored end scale; ScaleBy reuses it
 * with ends of its own.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return autoreleaseIf(a, a->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here rather than at creation, so changes made to the node before the start are taken
    // in.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerpExact(_startX, _endX, t), lerpExact(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const {
    // The start scale is left out, as the copy reads its own when it starts.
    return create(_duration, _endX, _endY);
}

} // namespace engine
