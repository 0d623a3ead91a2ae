#include <gtest/gtest.h>

#include "GlibcRandom.h"

#include <cstdint>
#include <cstdlib>

// The page's rand() must be the desktop's draw for draw, or a seed plays another game in the
// browser: here, next to GNU libc's own, for seeds at the edges and long enough to wrap the table
// many times.
TEST(GlibcRandomTest, DrawsWhatGnuLibcsRandDraws) {
    for (uint32_t seed : {0u, 1u, 2u, 42u, 127773u, 2147483647u, 2147483648u, 4294967295u}) {
        std::srand(seed);
        GlibcRandom generator(seed);
        for (int i = 0; i < 20000; ++i) {
            const int expected = std::rand();
            const int got = generator.next();
            ASSERT_EQ(got, expected) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(GlibcRandomTest, SeedingAgainRestartsTheSequence) {
    GlibcRandom generator(7);
    const int first = generator.next();
    generator.next();
    generator.seed(7);
    EXPECT_EQ(generator.next(), first);
    EXPECT_EQ(GlibcRandom(0).next(), GlibcRandom(1).next()) << "0 counts as 1";
}
