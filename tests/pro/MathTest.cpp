/*
 * Checks the random, index and rotation helpers of pro::Math against values worked out by hand or
 * from the same rand() stream. The random tests seed, take the first draw through firstDraw, seed
 * again and only then call the helper, so both sides start from the same number. That stream is
 * process-wide state, so a stray draw between seeding and the call would spoil the comparison.
 */
#include "pro/Math.h"
#include "pro/ProLib.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using engine::Vec2;
using pro::Math;

namespace {

// The first draw after seeding, to compare a result with or to tell whether a call drew.
int firstDraw(unsigned seed) {
    srand(seed);
    return rand();
}

// Runs call right after seeding and tells whether it consumed a draw.
template <typename Call> bool draws(Call call) {
    // firstDraw itself draws, so the seed has to be set again before call runs. If call draws
    // nothing, the next rand() is still this value.
    int expected = firstDraw(11);
    srand(11);
    call();
    return rand() != expected;
}

} // namespace

TEST(Math, RandomFunctionsUseOneDrawAsTheFormulasSay) {
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        int r = firstDraw(seed);
        srand(seed);
        EXPECT_EQ(Math::random(), r % 2 == 0);
        srand(seed);
        EXPECT_EQ(Math::random(7), r % 7);
        srand(seed);
        // The int form leaves out its upper bound: r % 5 is 0 to 4, giving 10 to 14. The float
        // form divides by 4095, so it can reach both ends.
        EXPECT_EQ(Math::random(10, 15), 10 + r % 5);
        srand(seed);
        EXPECT_FLOAT_EQ(Math::random(2.0f, 6.0f), 2.0f + 4.0f * float(r % 4096) / 4095.0f);
    }
}

TEST(Math, DegenerateRangesGiveTheirLowEndWithoutDrawing) {
    int result = -1;
    EXPECT_FALSE(draws([&] { result = Math::random(0); }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(draws([&] { result = Math::random(-5); }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(draws([&] { result = Math::random(5, 5); }));
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(draws([&] { result = Math::random(5, 2); }));
    EXPECT_EQ(result, 5);
    // Counter-check that an ordinary range does draw, which gives the negative results above their
    // meaning.
    EXPECT_TRUE(draws([&] { Math::random(3); }));
}

TEST(Math, WeightedChoice) {
    const int zeros[] = {0, 0, 0};
    const int first[] = {5, 0, 0};
    const int one[] = {4};
    int result = -1;
    EXPECT_FALSE(draws([&] { result = Math::random(3, zeros); }));
    EXPECT_EQ(result, 2) << "all weights 0 fall back to the last index";
    EXPECT_EQ(Math::random(0, zeros), 0);
    EXPECT_TRUE(draws([&] { result = Math::random(1, one); }));
    EXPECT_EQ(result, 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Math::random(3, first), 0);

    // Draw r picks the index whose cumulative weight first exceeds r % total.
    const int weights[] = {1, 2, 3};
    // The cumulative weights are 1, 3 and 6: remainder 0 gives index 0, 1 and 2 give index 1, and
    // 3 to 5 give index 2.
    const int expected[] = {0, 1, 1, 2, 2, 2};
    for (unsigned seed = 1; seed < 40; ++seed) {
        int r = firstDraw(seed) % 6;
        srand(seed);
        EXPECT_EQ(Math::random(3, weights), expected[r]) << "seed " << seed;
    }
}

TEST(Math, MinAndMaxIndex) {
    const int ints[] = {4, 9, 9};
    EXPECT_EQ(Math::getMaxIndex(ints, 3), 1);
    EXPECT_EQ(Math::getMaxIndex(ints, 0), -1);
    const int lowest[] = {INT_MIN};
    EXPECT_EQ(Math::getMaxIndex(lowest, 1), -1) << "only a value above the smallest int counts";

    const float floats[] = {3.0f, -1.0f, 2.0f, -1.0f, -7.0f};
    int calls = 0;
    // The filter refuses -7, the smallest value, and of the two equal -1 entries the first wins.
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
    // Straight down may come out as 180 or -180, so only the size of the angle is compared.
    EXPECT_FLOAT_EQ(std::abs(Math::getRotation({0, -1})), 180.0f);
    EXPECT_FLOAT_EQ(Math::getRotation({10, 10}, {10, 20}), 0.0f);

    Vec2 right = Math::getVector(90);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    Vec2 v(-3, 4);
    Vec2 back = Math::getVector(Math::getRotation(v)) * v.length();
    EXPECT_NEAR(back.x, v.x, 1e-4f);
    EXPECT_NEAR(back.y, v.y, 1e-4f);
}

TEST(Math, InitializeSeedsFromTheClock) {
    srand(unsigned(time(nullptr)));
    int expected = rand();
    // Moves the stream away from the clock seed, so a match below can only come from
    // ProLib_Initialize seeding again.
    srand(12345);
    pro::ProLib_Initialize();
    // Seeded from the same second (or the next one, if the clock ticked in between).
    int actual = rand();
    EXPECT_TRUE(actual == expected || actual == firstDraw(unsigned(time(nullptr))));
}

TEST(MathRandomize, AFixedHostSeedReplacesTheClock) {
    engine::Application::setFixedSeed(1234u);
    pro::Math::randomize();
    int first[4] = {rand(), rand(), rand(), rand()};
    pro::Math::randomize();
    int second[4] = {rand(), rand(), rand(), rand()};
    // The fixed seed is shared by the whole process and would otherwise reach later tests.
    engine::Application::setFixedSeed(std::nullopt);
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(second)));
}
