/*
 * Checks the easing curves of tweenValue() against worked values, then their exact end points and
 * the pairing that mirroredTween() makes between them.
 */
#include "engine/action/Tween.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(TweenTest, CurvesHaveTheirKnownValues) {
    struct Case {
        TweenType type;
        float t, expected;
    };
    // Elastic and Back leave the range 0 to 1, so results must not be clamped. BounceIn at 0.5 is
    // 1 - 0.765625, the mirror of BounceOut.
    const Case cases[] = {
        {TweenType::Linear, 0.3f, 0.3f},
        {TweenType::SineOut, 0.5f, 0.7071068f},
        {TweenType::SineInOut, 0.5f, 0.5f},
        {TweenType::QuadIn, 0.5f, 0.25f},
        {TweenType::CubicOut, 0.5f, 0.875f},
        {TweenType::QuartInOut, 0.25f, 0.03125f},
        {TweenType::QuintIn, 0.5f, 0.03125f},
        {TweenType::ExpoIn, 0.5f, 0.03125f},
        {TweenType::ExpoOut, 0.5f, 0.96875f},
        {TweenType::CircInOut, 0.25f, 0.0669873f},
        {TweenType::ElasticIn, 0.5f, -0.015625f},
        {TweenType::ElasticOut, 0.5f, 1.015625f},
        {TweenType::BackIn, 0.5f, -0.0876975f},
        {TweenType::BackOut, 0.5f, 1.0876975f},
        {TweenType::BounceOut, 0.5f, 0.765625f},
        {TweenType::BounceIn, 0.5f, 0.234375f},
        {TweenType::BounceInOut, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tweenValue(c.type, c.t), c.expected, 1e-5f) << "type " << static_cast<int>(c.type);
}

TEST(TweenTest, EveryCurveStartsAndEndsExactlyAndMirrorsItsPartner) {
    for (int i = 0; i < kTweenTypeCount; ++i) {
        const auto type = static_cast<TweenType>(i);
        // Compared exactly, without a tolerance: a plain 2^(10(t - 1)) would start ExpoIn near
        // 0.001 instead of 0.
        EXPECT_EQ(tweenValue(type, 0.0f), 0.0f) << i;
        EXPECT_EQ(tweenValue(type, 1.0f), 1.0f) << i;
        // Played backwards in time, a curve is its mirror: m(t) = 1 - f(1 - t).
        for (float t : {0.1f, 0.35f, 0.8f})
            EXPECT_NEAR(tweenValue(mirroredTween(type), t), 1.0f - tweenValue(type, 1.0f - t), 1e-5f) << i;
    }
    // A number that names no curve gives t back, as Linear does.
    EXPECT_EQ(tweenValue(static_cast<TweenType>(99), 0.4f), 0.4f);
}

TEST(TweenTest, MirrorSwapsInAndOutAndKeepsTheRest) {
    // Written as raw enum numbers, so reordering TweenType breaks these pairs. -1 lies outside the
    // enum and comes back unchanged.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 2},   {2, 1},   {3, 3},   {4, 5},
                                         {26, 25}, {29, 28}, {30, 30}, {31, 31}, {-1, -1}};
    for (auto [in, out] : cases)
        EXPECT_EQ(static_cast<int>(mirroredTween(static_cast<TweenType>(in))), out) << in;
}
