/*
 * Finds the key ruling at a frame, blends it with the next one, and looks up animations by name.
 */
#include "engine/layout/TimelineData.h"

#include <algorithm>

namespace engine {

// Needs keys sorted by frame. With keys at 0, 10 and 20, frame 10 gives 1 and frame 25 gives 2.
size_t TimelineData::Track::keyAt(float f) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), f,
                                  [](float x, const Key& k) { return x < float(k.frame); });
    return after == keys.begin() ? 0 : size_t(after - keys.begin()) - 1;
}

std::array<float, 3> TimelineData::Track::valueAt(float f, size_t i) const {
    const Key& a = keys[i];
    if (holds() || i + 1 >= keys.size() || f <= float(a.frame)) return a.value;
    const Key& b = keys[i + 1];
    // Here a.frame < f < b.frame, so the divisor is positive: frame 15 between 10 and 20 eases
    // 0.5.
    const float e = a.ease((f - float(a.frame)) / float(b.frame - a.frame));
    std::array<float, 3> out;
    for (size_t c = 0; c < out.size(); ++c)
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * e;
    return out;
}

const TimelineData::Animation* TimelineData::findAnimation(const std::string& name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace engine
