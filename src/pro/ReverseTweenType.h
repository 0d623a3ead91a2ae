#pragma once

#include "engine/action/Tween.h"

namespace pro {

// The mirror image of an easing type: each "in" type of 1 .. 29 becomes its "out" type and back;
// linear, the in-out types and anything outside 1 .. 29 are returned unchanged.
engine::TweenType reverseTweenType(engine::TweenType type);

} // namespace pro
