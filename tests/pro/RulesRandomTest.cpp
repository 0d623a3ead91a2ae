#include "pro/RulesRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

using pro::RulesRandom;

namespace {

// The first raw draw after seeding, to compare a result with or to tell whether a call drew.
int firstDraw(uint32_t seed) {
    return RulesRandom(seed).next();
}

// Runs call on a generator right after seeding and tells whether it consumed a draw.
template <typename Call> bool draws(Call call) {
    RulesRandom generator(11);
    call(generator);
    return generator.next() != firstDraw(11);
}

} // namespace

// Seeds recorded when the rules drew from the C library's rand() must play as they did: draw for
// draw what GNU libc gives (these tests run on it), at the seeds' edges and long enough to wrap the
// table many times.
TEST(RulesRandomTest, DrawsWhatGnuLibcsRandDraws) {
    for (uint32_t seed : {0u, 1u, 2u, 42u, 127773u, 2147483647u, 2147483648u, 4294967295u}) {
        std::srand(seed);
        RulesRandom generator(seed);
        for (int i = 0; i < 20000; ++i) {
            const int expected = std::rand();
            const int got = generator.next();
            ASSERT_EQ(got, expected) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(RulesRandomTest, SeedingAgainRestartsTheSequence) {
    RulesRandom generator(7);
    const int first = generator.next();
    generator.next();
    generator.seed(7);
    EXPECT_EQ(generator.next(), first);
    EXPECT_EQ(RulesRandom(0).next(), RulesRandom(1).next()) << "0 counts as 1";
    EXPECT_EQ(RulesRandom().next(), RulesRandom(1).next()) << "unseeded, as rand() before any srand()";
}

TEST(RulesRandomTest, TwoGeneratorsKeepTheirOwnSequences) {
    RulesRandom a(5), b(5);
    const int firstOfA = a.next();
    a.next();
    EXPECT_EQ(b.next(), firstOfA) << "drawing from one leaves the other where it was";
}

TEST(RulesRandomTest, DrawsUseOneRawDrawAsTheFormulasSay) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        const int r = firstDraw(seed);
        EXPECT_EQ(RulesRandom(seed).random(), r % 2 == 0);
        EXPECT_EQ(RulesRandom(seed).random(7), r % 7);
        EXPECT_EQ(RulesRandom(seed).random(10, 15), 10 + r % 5);
        EXPECT_FLOAT_EQ(RulesRandom(seed).random(2.0f, 6.0f), 2.0f + 4.0f * float(r % 4096) / 4095.0f);
    }
}

TEST(RulesRandomTest, DegenerateRangesGiveTheirLowEndWithoutDrawing) {
    int result = -1;
    EXPECT_FALSE(draws([&](RulesRandom& g) { result = g.random(0); }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(draws([&](RulesRandom& g) { result = g.random(-5); }));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(draws([&](RulesRandom& g) { result = g.random(5, 5); }));
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(draws([&](RulesRandom& g) { result = g.random(5, 2); }));
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(draws([&](RulesRandom& g) { g.random(3); }));
}

TEST(RulesRandomTest, WeightedChoice) {
    const int zeros[] = {0, 0, 0};
    const int first[] = {5, 0, 0};
    const int one[] = {4};
    int result = -1;
    EXPECT_FALSE(draws([&](RulesRandom& g) { result = g.random(3, zeros); }));
    EXPECT_EQ(result, 2) << "all weights 0 fall back to the last index";
    EXPECT_EQ(RulesRandom().random(0, zeros), 0);
    EXPECT_TRUE(draws([&](RulesRandom& g) { result = g.random(1, one); }));
    EXPECT_EQ(result, 0);
    const int totalOne[] = {0, 1, 0};
    EXPECT_TRUE(draws([&](RulesRandom& g) { result = g.random(3, totalOne); })) << "a total of 1 still draws";
    EXPECT_EQ(result, 1);
    RulesRandom generator(3);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(generator.random(3, first), 0);

    // Draw r picks the index whose cumulative weight first exceeds r % total.
    const int weights[] = {1, 2, 3};
    const int expected[] = {0, 1, 1, 2, 2, 2};
    for (uint32_t seed = 1; seed < 40; ++seed)
        EXPECT_EQ(RulesRandom(seed).random(3, weights), expected[firstDraw(seed) % 6]) << "seed " << seed;
}
