/*
 * Adds signed amounts to the colour the node had at the start, working from that colour each time
 * so that rounding does not build up.
 */
#include "engine/action/TintBy.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    auto* a = new TintBy();
    return autoreleaseIf(a, a->initWithDuration(duration, deltaR, deltaG, deltaB));
}

bool TintBy::initWithDuration(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB) {
    _delta[0] = deltaR;
    _delta[1] = deltaG;
    _delta[2] = deltaB;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    auto shifted = [t](uint8_t from, int16_t delta) {
        // Clamped before the cast, which would wrap: 200 with delta 100 gives 250 at t 0.5 and 255
        // at t 1.
        return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
    };
    _target->setColor(
        {shifted(_from.r, _delta[0]), shifted(_from.g, _delta[1]), shifted(_from.b, _delta[2])});
}

TintBy* TintBy::clone() const {
    return create(_duration, _delta[0], _delta[1], _delta[2]);
}

TintBy* TintBy::reverse() const {
    // Undoes the amount, not the clamping: a channel that went from 200 to 255 with delta 100
    // comes back to 155.
    return create(_duration, static_cast<int16_t>(-_delta[0]), static_cast<int16_t>(-_delta[1]),
                  static_cast<int16_t>(-_delta[2]));
}

} // namespace engine
