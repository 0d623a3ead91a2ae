// The expert's look-ahead inside a real game: its trials run in copies of this process, so the
// game it plays is the one it would have been without them.
#include "SimGameKit.h"

#include <gtest/gtest.h>

// A seeded game played with its trials, then again taking the same moves without any: the
// refills, cascades and the end are the same, so no trial saw or changed the game's own refill.
TEST(LookAheadTest, TrialsLeaveTheSeededGamesRefillAsItWas) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    HeadlessGame game(assets);
    // Shipped level 4 over its whole length: cascades and refills on every move.
    const GameTask task{4, 17, PlayerKind::Expert};
    const GameResult looked = game.play(task);
    const std::vector<size_t> choices = game.lookAhead().choices();
    ASSERT_GE(choices.size(), 5u);
    EXPECT_GT(looked.trials, choices.size()) << "the expert tried several moves at most turns";
    game.lookAhead().replay(choices);
    const GameResult replayed = game.play(task);
    EXPECT_EQ(replayed.trials, 0u);
    EXPECT_EQ(reached(replayed), reached(looked)) << looked.toLine() << "\n" << replayed.toLine();
    EXPECT_EQ(game.lookAhead().choices(), choices);
}
