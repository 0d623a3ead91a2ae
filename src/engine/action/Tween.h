#pragma once

namespace engine {

// The numbered easing types. Values are stable: callers and files store them as integers.
enum class TweenType : int {
    Linear = 0,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

inline constexpr int kTweenTypeCount = 31;

// The eased progress for t in 0..1. Every type maps 0 to 0 and 1 to 1; back and elastic overshoot
// in between. An unknown type behaves as linear.
float tweenValue(TweenType type, float t);

// The same curve played backwards in time: an "in" type becomes its "out" type and back;
// linear and in-out types are their own mirror.
TweenType mirroredTween(TweenType type);

} // namespace engine
