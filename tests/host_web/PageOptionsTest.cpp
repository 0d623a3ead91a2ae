/*
 * Feeds a table of query strings to PageOptions::parse and compares the five option fields and the
 * returned rejection lines with each row's expectations. The checks do not stop the test, so one
 * wrong row leaves the later rows checked, and each failure prints its query.
 */
#include <gtest/gtest.h>

#include "PageOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Rows fill these fields by position, so their order matters. An empty optional means the option
// was absent or refused, which differs from a given 0.
struct Case {
    std::string query;
    std::optional<unsigned> level;
    bool autoplay;
    std::optional<uint32_t> seed;
    bool trace;
    bool stats;
    std::vector<std::string> rejected;
};

} // namespace

// What the address asks for, and what is left out (with the line the console shows) when a value
// does not fit or the name is unknown: the rest of the query still applies.
TEST(PageOptionsTest, TheQueryBecomesTheOptions) {
    // A repeated name takes its last value: trace=1 then trace=0 ends false. A bare name such as
    // autoplay switches it on. 4294967296 is one past the 32-bit range, so seed stays empty while
    // level=2 still applies.
    const std::vector<Case> cases = {
        {"", std::nullopt, false, std::nullopt, false, false, {}},
        {"?", std::nullopt, false, std::nullopt, false, false, {}},
        {"?level=3&autoplay=1&seed=42&trace=1", 3u, true, 42u, true, false, {}},
        {"level=12&stats=1", 12u, false, std::nullopt, false, true, {}},
        {"?autoplay&trace", std::nullopt, true, std::nullopt, true, false, {}},
        {"?trace=1&trace=0", std::nullopt, false, std::nullopt, false, false, {}},
        {"?seed=0&seed=4294967295", std::nullopt, false, 4294967295u, false, false, {}},
        {"?level=0&seed=1",
         std::nullopt,
         false,
         1u,
         false,
         false,
         {"level=0: a positive integer expected; left out"}},
        {"?seed=4294967296&level=2",
         2u,
         false,
         std::nullopt,
         false,
         false,
         {"seed=4294967296: an unsigned 32-bit integer expected; left out"}},
        {"?level=-1&seed=x&autoplay=yes",
         std::nullopt,
         false,
         std::nullopt,
         false,
         false,
         {"level=-1: a positive integer expected; left out",
          "seed=x: an unsigned 32-bit integer expected; left out",
          "autoplay=yes: 0 or 1 expected; left out"}},
        {"?trace=2&stats=on",
         std::nullopt,
         false,
         std::nullopt,
         false,
         false,
         {"trace=2: 0 or 1 expected; left out", "stats=on: 0 or 1 expected; left out"}},
        {"?fps=60&&level=1", 1u, false, std::nullopt, false, false, {"unknown parameter \"fps\" left out"}},
    };
    for (const Case& c : cases) {
        // A new object per row keeps one query's options out of the next.
        PageOptions options;
        const std::vector<std::string> rejected = options.parse(c.query);
        EXPECT_EQ(options.level, c.level) << c.query;
        EXPECT_EQ(options.autoplay, c.autoplay) << c.query;
        EXPECT_EQ(options.seed, c.seed) << c.query;
        EXPECT_EQ(options.trace, c.trace) << c.query;
        EXPECT_EQ(options.stats, c.stats) << c.query;
        // Comparing the vectors checks the order of the messages too, which follows the query.
        EXPECT_EQ(rejected, c.rejected) << c.query;
    }
}
