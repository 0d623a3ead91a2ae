/*
 * Supplies 0 as the end opacity to FadeTo's setup; the reverse is a FadeIn of the same duration.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return autoreleaseIf(a, a->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

} // namespace engine
