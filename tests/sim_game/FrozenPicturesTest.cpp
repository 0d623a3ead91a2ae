// The rules keep their own time: with every candy's picture standing still (its moves, falls,
// flights and fades never stepped), a seeded game plays to the very same end.
#include "SimGameKit.h"

#include "candy/CandySprite.h"
#include "engine/action/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

namespace {

struct FrozenCandies {
    FrozenCandies() {
        engine::Director::getInstance().getActionManager().setFrozen([this](const engine::Node* node) {
            for (; node; node = node->getParent())
                if (dynamic_cast<const CandySprite*>(node)) {
                    ++held;
                    return true;
                }
            return false;
        });
    }
    ~FrozenCandies() { engine::Director::getInstance().getActionManager().setFrozen(nullptr); }
    int held = 0; // candy updates that did not step
};

} // namespace

TEST(FrozenPicturesTest, ASeededGamePlaysToTheSameEndWithItsCandiesPicturesFrozen) {
    const char* assets = builtAssets();
    if (!assets) GTEST_SKIP() << "the asset tree is not built";
    HeadlessGame game(assets);
    // Lost games: falls, cascades, specials and goal flights on every move, and no bonus phase
    // (whose conversions are still the playing layer's actions on the candies).
    for (const GameTask task : {GameTask{4, 4, PlayerKind::Greedy}, GameTask{7, 4, PlayerKind::Greedy}}) {
        SCOPED_TRACE(task.level);
        const GameResult shown = reached(game.play(task));
        GameResult frozen;
        {
            FrozenCandies freeze;
            frozen = reached(game.play(task));
            EXPECT_GT(freeze.held, 1000) << "the candies' pictures did move";
        }
        EXPECT_EQ(frozen, shown) << shown.toLine() << "\n" << frozen.toLine();
        EXPECT_EQ(shown.outcome, GameOutcome::Lost);
    }
}
