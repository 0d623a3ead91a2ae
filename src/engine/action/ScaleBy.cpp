/*
 * Turns the factors into end scales when the action starts and leaves the blending to ScaleTo's
 * update.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    return autoreleaseIf(a, a->initWithDuration(duration, factorX, factorY));
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, because it reads the start scale the ends are multiplied from: 2 with
    // factor 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    // Copies the factors, as the end scales belong to one run on one node.
    return create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor cannot be undone.
    if (_factorX == 0.0f || _factorY == 0.0f) return nullptr;
    // A factor of 4 becomes 0.25.
    return create(_duration, 1.0f / _factorX, 1.0f / _factorY);
}

} // namespace engine
