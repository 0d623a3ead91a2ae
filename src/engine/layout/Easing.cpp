/*
 * Maps curve names from layout files to plain function pointers that turn progress into an eased
 * value. Most entries are instances of one template that fixes the tween type at compile time, so
 * no state has to travel with the pointer. The lookup goes through a single table built on first
 * use.
 */
#include "engine/layout/Easing.h"

#include "engine/action/Tween.h"

#include <unordered_map>

namespace engine {

namespace {

template <TweenType type> float tween(float t) {
    return tweenValue(type, t);
}

float constant(float) {
    return 0.0f;
}

// Back in-out with the stronger overshoot (1.70158 x 1.525) our layout files are authored with.
float backInOut(float t) {
    // At t = 0.25 the first half gives 0.25 * (1.797 - 2.595) / 2, about -0.1, so the curve dips
    // below 0 before it rises. Both halves give 0.5 at t = 0.5, which keeps the join free of a
    // jump.
    constexpr float c = 2.5949095f;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

const std::unordered_map<std::string, Easing::Function>& table() {
    static const std::unordered_map<std::string, Easing::Function> curves = {
        {"linear", Easing::linear},
        {"constant", constant},
        {"sineIn", tween<TweenType::SineIn>},
        {"sineOut", tween<TweenType::SineOut>},
        {"sineInOut", tween<TweenType::SineInOut>},
        {"quadIn", tween<TweenType::QuadIn>},
        {"quadOut", tween<TweenType::QuadOut>},
        {"quadInOut", tween<TweenType::QuadInOut>},
        {"cubicIn", tween<TweenType::CubicIn>},
        {"cubicOut", tween<TweenType::CubicOut>},
        {"cubicInOut", tween<TweenType::CubicInOut>},
        {"expoIn", tween<TweenType::ExpoIn>},
        {"expoOut", tween<TweenType::ExpoOut>},
        {"expoInOut", tween<TweenType::ExpoInOut>},
        {"backIn", tween<TweenType::BackIn>},
        {"backOut", tween<TweenType::BackOut>},
        {"backInOut", backInOut},
        {"bounceIn", tween<TweenType::BounceIn>},
        {"bounceOut", tween<TweenType::BounceOut>},
        {"bounceInOut", tween<TweenType::BounceInOut>},
        {"elasticOut", tween<TweenType::ElasticOut>},
    };
    return curves;
}

} // namespace

Easing::Function Easing::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

} // namespace engine
