/*
 * Checks the index searches, the conversions between angles and vectors, and the seeding of the
 * session generator. The searches and conversions are plain calls compared with fixed results. The
 * seeding tests share the generator behind Math::sessionRandom(), and compare its draws with those
 * of a separate RulesRandom given the expected seed.
 */
#include "pro/Math.h"
#include "pro/ProLib.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

using engine::Vec2;
using pro::Math;

TEST(Math, MinAndMaxIndex) {
    const int ints[] = {4, 9, 9};
    EXPECT_EQ(Math::getMaxIndex(ints, 3), 1);
    EXPECT_EQ(Math::getMaxIndex(ints, 0), -1);
    const int lowest[] = {INT_MIN};
    EXPECT_EQ(Math::getMaxIndex(lowest, 1), -1) << "only a value above the smallest int counts";

    const float floats[] = {3.0f, -1.0f, 2.0f, -1.0f, -7.0f};
    int calls = 0;
    // The predicate runs once per element, five calls here, and rejects -7. Of the two equal -1
    // values left, the first wins, so the result is 1 and not 3.
    EXPECT_EQ(Math::getMinIndex(floats, 5, [&](float v) { return ++calls, v > -5.0f; }), 1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Math::getMinIndex(floats, 5, [](float) { return false; }), -1);
    EXPECT_EQ(Math::getMinIndex(floats, 0, [](float) { return true; }), -1);
}

TEST(Math, RotationsFollowNodeRotation) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{-1, 0}, -90}, {{1, 1}, 45}, {{-1, -1}, -135}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Math::getRotation(c.v), c.degrees) << c.v.x << "," << c.v.y;
    EXPECT_FLOAT_EQ(std::abs(Math::getRotation({0, -1})), 180.0f);
    EXPECT_FLOAT_EQ(Math::getRotation({10, 10}, {10, 20}), 0.0f);

    Vec2 right = Math::getVector(90);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    Vec2 v(-3, 4);
    // The vector has length 5, so the unit vector (-0.6, 0.8) times 5 must give (-3, 4) back.
    Vec2 back = Math::getVector(Math::getRotation(v)) * v.length();
    EXPECT_NEAR(back.x, v.x, 1e-4f);
    EXPECT_NEAR(back.y, v.y, 1e-4f);
}

TEST(Math, InitializeSeedsTheSessionFromTheClock) {
    const int expected = pro::RulesRandom(unsigned(time(nullptr))).next();
    // A known other seed first, so a match below can only come from the seeding in
    // ProLib_Initialize.
    Math::sessionRandom().seed(12345);
    pro::ProLib_Initialize();
    // Seeded from the same second (or the next one, if the clock ticked in between).
    const int actual = Math::sessionRandom().next();
    EXPECT_TRUE(actual == expected || actual == pro::RulesRandom(unsigned(time(nullptr))).next());
}

TEST(MathRandomize, AFixedHostSeedReplacesTheClock) {
    engine::Application::setFixedSeed(1234u);
    Math::randomize();
    pro::RulesRandom& session = Math::sessionRandom();
    const int first[4] = {session.next(), session.next(), session.next(), session.next()};
    Math::randomize();
    const int second[4] = {session.next(), session.next(), session.next(), session.next()};
    // Cleared before the checks, so the fixed seed does not carry over into tests that expect the
    // clock.
    engine::Application::setFixedSeed(std::nullopt);
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(second)));
    EXPECT_EQ(first[0], pro::RulesRandom(1234u).next());
}
