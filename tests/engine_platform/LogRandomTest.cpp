/*
 * Checks the log formatter through a captured sink, and the random source for repeatable
 * sequences, inclusive bounds and independence from rand().
 */
#include "engine/platform/Random.h"
#include "engine_platform/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using engine::Random;

TEST(Log, FormatsPrintfStyleIntoTheSink) {
    LogCapture capture;
    engine::log("level %d: %s", 12, "loaded");
    std::string longText(2000, 'z');
    engine::log("%s", longText.c_str());
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "level 12: loaded");
    EXPECT_EQ(capture.lines[1], longText) << "long lines are not cut";
}

TEST(Random, SeedRepeatsTheSequenceAndRangesHold) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::randomInt(0, 1000));
    // Seeding again must restart the sequence from its first value, whatever was drawn in between.
    Random::seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::randomInt(0, 1000), first[size_t(i)]);

    std::set<int> seen;
    // With five possible values, the chance of 500 even draws missing a given one is 0.8^500,
    // practically zero.
    for (int i = 0; i < 500; ++i) {
        int v = Random::randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
        float f = Random::randomFloat(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = Random::random01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 5u) << "both ends are reachable";
    EXPECT_EQ(Random::randomInt(3, 3), 3);
    // A reversed range gives its first argument.
    EXPECT_EQ(Random::randomInt(5, 1), 5);
}

TEST(Random, LeavesTheCLibraryGeneratorAlone) {
    srand(7);
    int expected = rand();
    // Rewinds rand() to the state that produced `expected`; any use of it by Random would shift
    // the next value.
    srand(7);
    Random::seed(1);
    Random::randomInt(0, 100);
    Random::random01();
    EXPECT_EQ(rand(), expected);
}
