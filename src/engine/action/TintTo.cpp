/*
 * Blends each channel from the colour found at the start to a fixed target colour.
 */
#include "engine/action/TintTo.h"

#include "engine/action/Lerp.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t channel(uint8_t from, uint8_t to, float t) {
    // Rounds to the nearest step, so 100 to 200 at t 0.25 gives 125. The clamp comes before the
    // cast, which would wrap values outside a byte.
    return static_cast<uint8_t>(std::clamp(std::lround(lerpExact(from, to, t)), 0L, 255L));
}
} // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return autoreleaseIf(a, a->initWithDuration(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, {r, g, b});
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun blends from the node's colour at that time.
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target)
        _target->setColor(
            {channel(_from.r, _to.r, t), channel(_from.g, _to.g, t), channel(_from.b, _to.b, t)});
}

TintTo* TintTo::clone() const {
    return create(_duration, _to);
}

} // namespace engine
