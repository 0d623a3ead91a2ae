/*
 * Reads the node's opacity at the start and writes a rounded blend towards the end value on each
 * update.
 */
#include "engine/action/FadeTo.h"

#include "engine/action/Lerp.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return autoreleaseIf(a, a->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _to = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float value = lerpExact(_from, _to, t);
    // Eased progress can pass 1: fading 0 to 255 at t = 1.2 gives 306, which would wrap to 50
    // without the clamp.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}

} // namespace engine
