/*
 * Fades to opacity 255 from whatever opacity the node has at the start; the reverse is a FadeOut
 * of equal duration.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return autoreleaseIf(a, a->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return create(_duration);
}
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

} // namespace engine
