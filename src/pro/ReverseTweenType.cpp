#include "pro/ReverseTweenType.h"

namespace pro {

engine::TweenType reverseTweenType(engine::TweenType type) {
    const int value = int(type);
    if (value < 1 || value > 29) return type;
    // The types come in threes from 1: in, out, in-out.
    switch ((value - 1) % 3) {
    case 0:
        return engine::TweenType(value + 1);
    case 1:
        return engine::TweenType(value - 1);
    default:
        return type;
    }
}

} // namespace pro
