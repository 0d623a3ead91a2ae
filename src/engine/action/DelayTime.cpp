/*
 * Creates delays that wait out their duration through ActionInterval; reversing one gives a delay
 * of equal length.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return autoreleaseIf(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    return create(_duration);
}

} // namespace engine
