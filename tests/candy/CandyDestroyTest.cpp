// The destroy protocol: who takes a hit, delays and refusals, removal, goal counting and the flight.
#include <vector>

#include "board/BoardFixture.h"
#include "board/Cell.h"

namespace {

constexpr CandyKind kRed{CandyType::Color, CandyColor::Red, 0};

class CandyDestroyTest : public BoardFixture {
protected:
    // Candies of this type waiting for reuse. The tests use it to see that a removed candy was
    // really given back.
    int pooled(CandyType t) const { return SpawnManager::getInstance()->getCandyPoolSize(t); }
};

// A game's sound effects go to the sink of its context; a candy off any board plays none.
TEST_F(CandyDestroyTest, SoundsGoToTheSinkOfTheCandysGame) {
    struct NotedSounds : pro::SoundSink {
        unsigned playEffect(int n) override {
            played.push_back(n);
            return 7;
        }
        void stopEffect(unsigned) override {}
        std::vector<int> played;
    } notes;
    game.sound = &notes;
    buildEmptyBoard({{3, 5}});
    // Blue: no goal takes it, so it breaks (a red one would fly to the goal instead).
    place(4, 4, kindOf(CandyType::Color, CandyColor::Blue))
        ->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    constexpr int kBreakBlockSound = 1;
    EXPECT_EQ(notes.played, std::vector<int>{kBreakBlockSound});

    CandySprite* loose = SpawnManager::getInstance()->spawnCandySprite(kRed, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->playSound(kBreakBlockSound), pro::SoundManager::kNoSound);
    EXPECT_EQ(notes.played.size(), 1u);
    SpawnManager::getInstance()->returnCandySprite(loose);
}

TEST_F(CandyDestroyTest, FrozenLayerTakesTheHitAndTheCandyUnderItStays) {
    buildEmptyBoard({{34, 1}});
    CandySprite* candy = place(3, 3, kRed);
    CandySprite* ice = board->addNewTopCandy(3, 3, kindOf(CandyType::Frozen, CandyColor::None, 1));

    candy->destroy(1, ExplosionReason::Match, 60, false, CandyColor::None);

    EXPECT_FALSE(candy->destroyed);
    EXPECT_EQ(candy->state, CandySprite::Idle);
    EXPECT_EQ(board->getCandy(3, 3), candy);
    EXPECT_TRUE(ice->destroyed);
    EXPECT_EQ(board->topCandies[3][3].count, 0);
    // A layer object counts for its goal at once, and the hit's points are its own.
    EXPECT_EQ(level->targets[0].remaining, 0);
    EXPECT_EQ(level->score, 60);
}

TEST_F(CandyDestroyTest, SecondHitOfTheSameBlastFindsTheCandyDestroyed) {
    buildEmptyBoard({{1, 5}});
    CandySprite* candy = place(3, 3, kRed);
    candy->destroy(7, ExplosionReason::Blast, 50, false, CandyColor::None);
    // Both hits carry the id 7. The first has already marked the candy destroyed, so the second
    // adds nothing and the score stays at 50 instead of 100.
    candy->destroy(7, ExplosionReason::Blast, 50, false, CandyColor::None);
    EXPECT_EQ(level->score, 50);
    // A hit takes effect in two steps: the state changes at once, but the candy keeps its cell
    // until the delay is over, and then leaves the board and its parent and enters the pool.
    EXPECT_EQ(candy->state, CandySprite::Destroying);
    EXPECT_EQ(board->getCandy(3, 3), candy); // removed after its delay
    stepSeconds(0.2f);
    EXPECT_EQ(board->getCandy(3, 3), nullptr);
    EXPECT_EQ(candy->getParent(), nullptr);
    EXPECT_EQ(pooled(CandyType::Color), 1);
}

TEST_F(CandyDestroyTest, DelayedHitOnACandyThatStartedFallingOnlyLowersTheCounter) {
    buildEmptyBoard({{3, 5}});
    CandySprite* candy = place(3, 3, kRed);
    // A delayed hit is counted in pendingDestroys and puts the candy into Destroying before it
    // lands.
    candy->destroyDelay(0.1f, 1, ExplosionReason::Blast, 0, false, CandyColor::None);
    EXPECT_EQ(candy->state, CandySprite::Destroying);
    EXPECT_EQ(candy->pendingDestroys, 1);
    // Sends the candy one row down, from (3, 3) to (4, 3), before the hit is due at 0.1 s.
    ASSERT_TRUE(candy->addNextMovePos(4, 3, 0.0f));
    candy->startMoving();
    stepSeconds(0.5f);
    EXPECT_FALSE(candy->destroyed);
    // The counter must drop even though the hit has no effect; a count left above zero would keep
    // the candy marked as awaiting a hit.
    EXPECT_EQ(candy->pendingDestroys, 0);
    EXPECT_EQ(candy->state, CandySprite::Idle);
    EXPECT_EQ(board->getCandy(4, 3), candy);
}

TEST_F(CandyDestroyTest, ARefusedHitLeavesTheCandyIdleOnceNoDelayedHitIsPending) {
    buildEmptyBoard({{3, 5}});
    ProbeCandy* wall = placeProbe(3, 3, kindOf(CandyType::ColorBox, CandyColor::Red));
    // A negative delay is how a candy class refuses a hit.
    wall->delay = -1.0f;
    wall->destroyDelay(0.1f, 1, ExplosionReason::Booster, 90, false, CandyColor::None);
    stepSeconds(0.2f);
    // The candy was asked once and refused, so the 90 points are not given and it returns to Idle.
    EXPECT_EQ(wall->hits, 1);
    EXPECT_FALSE(wall->destroyed);
    EXPECT_EQ(wall->state, CandySprite::Idle);
    EXPECT_EQ(wall->pendingDestroys, 0);
    EXPECT_EQ(level->score, 0);

    // With explodable off the hit is stopped before the class is asked, unlike the refusal above.
    wall->explodable = false;
    wall->destroy(2, ExplosionReason::Match, 90, false, CandyColor::None);
    EXPECT_EQ(wall->hits, 1); // not asked at all
    EXPECT_EQ(board->getCandy(3, 3), wall);
}

TEST_F(CandyDestroyTest, AMatchedCandyHitsTheNeighboursTheirClassesAccept) {
    struct Case {
        const char* name;
        CandyType type;
        CandyColor color;
        bool hit;
    };
    // Jars take any match when colourless, otherwise their own colour; colour boxes only their own.
    auto jarRule = [](CandyColor own, CandyColor hit) { return own == CandyColor::None || own == hit; };
    // Each rule gets the neighbour's own colour first and then the colour of the matched candy,
    // green in all the cases here.
    auto boxRule = [](CandyColor own, CandyColor hit) { return own == hit; };
    const Case cases[] = {
        {"colourless jar", CandyType::Jar, CandyColor::None, true},
        {"green jar", CandyType::Jar, CandyColor::Green, true},
        {"red jar", CandyType::Jar, CandyColor::Red, false},
        {"green box", CandyType::ColorBox, CandyColor::Green, true},
        {"colourless box", CandyType::ColorBox, CandyColor::None, false},
    };
    buildEmptyBoard({{3, 5}});
    // Raised for each case, so that no hit looks like a repeat of an earlier blast.
    int uid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeCandy* matched = placeProbe(4, 4, kindOf(CandyType::Timebomb, CandyColor::Green));
        matched->effective = true;
        matched->delay = 0.0f;
        ProbeCandy* neighbor = placeProbe(4, 5, kindOf(c.type, c.color));
        // The two lambdas have different types, so both are wrapped in std::function to give the
        // conditional one common type.
        neighbor->neighborRule = c.type == CandyType::Jar ? std::function(jarRule) : std::function(boxRule);
        // Colourable probes take a level colour when made without one; keep the case's colour.
        neighbor->kind.color = c.color;
        // The level is shared by all the cases and its score keeps growing, so the difference is
        // checked.
        const int scoreBefore = level->score;
        matched->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
        EXPECT_EQ(neighbor->hits, c.hit ? 1 : 0);
        // A neighbour hit is worth 600.
        EXPECT_EQ(level->score - scoreBefore, c.hit ? 600 : 0);
        if (c.hit) {
            EXPECT_EQ(neighbor->lastReason, ExplosionReason::Neighbor);
            EXPECT_EQ(neighbor->lastHitColor, CandyColor::Green);
        }
        // Lets the matched candy be removed; the neighbour's cell is then cleared by hand, because
        // a neighbour that was not hit would still stand there in the next case.
        stepSeconds(0.2f);
        board->setCandy(4, 5, nullptr);
    }
}

TEST_F(CandyDestroyTest, NeighbourHitsFollowTheReason) {
    // Only a match or a colour blast reaches the neighbours.
    const std::pair<ExplosionReason, bool> cases[] = {{ExplosionReason::Match, true},
                                                      {ExplosionReason::ColorBlast, true},
                                                      {ExplosionReason::Blast, false},
                                                      {ExplosionReason::Booster, false}};
    buildEmptyBoard({{3, 5}});
    int uid = 0;
    for (const auto& [reason, reaches] : cases) {
        ProbeCandy* matched = placeProbe(2, 2, kindOf(CandyType::Timebomb, CandyColor::Blue));
        matched->effective = true;
        ProbeCandy* neighbor = placeProbe(3, 2, kindOf(CandyType::Jar));
        // Accepts any colour, so the reason alone decides whether the neighbour is reached.
        neighbor->neighborRule = [](CandyColor, CandyColor) { return true; };
        // Refuses the hit after counting it, so the neighbour stays and hits can be read.
        neighbor->delay = -1.0f;
        matched->destroy(++uid, reason, 0, false, CandyColor::None);
        EXPECT_EQ(neighbor->hits, reaches ? 1 : 0) << int(reason);
        stepSeconds(0.2f);
        board->setCandy(3, 2, nullptr);
    }
}

TEST_F(CandyDestroyTest, GoalCountingAndTheFlightToTheGoalBar) {
    struct Case {
        const char* name;
        std::pair<int, int> goal;
        CandyKind kind;
        bool flies;
        int remainingAfter;
    };
    const Case cases[] = {
        {"red candy, red goal", {3, 5}, kRed, true, 4},
        {"red candy, blue goal", {2, 5}, kRed, false, 5},
        {"striped candy, line goal", {7, 5}, kindOf(CandyType::Horizontal, CandyColor::Red), false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildEmptyBoard({c.goal}, true);
        CandySprite* candy = place(5, 2, c.kind);
        candy->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        // Past the striped candy's removal delay, the plain one is on its way.
        stepSeconds(0.4f);
        EXPECT_EQ(board->getCandy(5, 2), nullptr);
        if (c.flies) {
            EXPECT_EQ(candy->getParent(), layer->flightLayer);
            EXPECT_EQ(board->sweepCount, 1);
            EXPECT_EQ(level->targets[0].remaining, 5);
            stepSeconds(1.0f);
            EXPECT_NEAR(candy->getPositionX(), layer->iconPos.x, 0.5f);
            EXPECT_NEAR(candy->getPositionY(), layer->iconPos.y, 0.5f);
            // Shrunk to the icon: 60 / 75.
            EXPECT_NEAR(candy->getScaleX(), 0.8f, 0.01f);
        }
        EXPECT_EQ(board->sweepCount, 0);
        EXPECT_EQ(candy->getParent(), nullptr);
        EXPECT_EQ(level->targets[0].remaining, c.remainingAfter);
        EXPECT_EQ(pooled(c.kind.type), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(CandyDestroyTest, WithoutAGoalBarACollectedCandyStillCountsWhenItsFlightWouldEnd) {
    // The level decides that it flies; the view only fails to show it, so the play stays the same.
    buildEmptyBoard({{3, 5}});
    CandySprite* candy = place(5, 2, kRed);
    candy->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    stepSeconds(0.2f);
    EXPECT_EQ(level->targets[0].remaining, 5);
    EXPECT_EQ(board->sweepCount, 1);
    EXPECT_FALSE(candy->isVisible());
    stepSeconds(CandySprite::kFlightTime);
    EXPECT_EQ(level->targets[0].remaining, 4);
    EXPECT_EQ(board->sweepCount, 0);
    EXPECT_EQ(candy->getParent(), nullptr) << "back in its pool";
    // A candy of no board is not counted at all.
    SpawnManager::getInstance()->spawnCandySprite(kRed, nullptr)->destroyImmediately(false, true);
    EXPECT_EQ(level->targets[0].remaining, 4);
}

TEST_F(CandyDestroyTest, ACandyDrawnIntoANewSpecialMovesToItsCellAndIsRemoved) {
    buildEmptyBoard({{2, 5}});
    CandySprite* candy = place(4, 2, kRed);
    const float startX = candy->getPositionX();
    // From column 2 to column 4 in the same row: two cell widths to the right.
    const float dx = 2 * gMatchDefCellSize.width;
    // This overload takes a target cell in place of a colour. The candy is pending like one with a
    // delayed hit, and is removed when it gets there.
    candy->destroy(3, ExplosionReason::Match, 0, false, pro::IntVec2{4, 4});
    EXPECT_EQ(candy->pendingDestroys, 1);
    EXPECT_EQ(candy->state, CandySprite::Destroying);
    // 14 frames are about 0.233 s.
    step(14); // just before the wind-up of 0.24 s ends
    // The wind-up first pulls the candy away from its target, by a fifth of the distance.
    EXPECT_NEAR(candy->getPositionX(), startX - 0.2f * dx, 2.0f);
    stepSeconds(0.2f);
    EXPECT_EQ(candy->getParent(), nullptr);
    EXPECT_NEAR(candy->getPositionX(), startX + dx, 2.0f);
    EXPECT_EQ(board->getCandy(4, 2), nullptr);
}

TEST_F(CandyDestroyTest, BonusHitsShowACoinAndCountBonusGold) {
    buildEmptyBoard({{2, 5}});
    const size_t effectsBefore = layer->effectLayer->getChildrenCount();
    place(6, 6, kRed)->destroy(1, ExplosionReason::Bonus, 0, false, CandyColor::None);
    EXPECT_EQ(level->bonusGold, 1);
    // The coin, besides the pieces the candy breaks into.
    if (pictures) {
        EXPECT_EQ(layer->effectLayer->getChildrenCount(), effectsBefore + 2);
    }
}

TEST_F(CandyDestroyTest, AHitOnATiledCellLaysNoSecondTileAndAMatchOnPlainFloorLaysNone) {
    buildEmptyBoard({{31, 3}});
    CandySprite* candy = place(2, 2, kRed);
    // The fourth argument, withTile, is false and the cell has no tile, so the floor stays bare.
    candy->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(board->getBottomCandy(2, 2), nullptr);
    // A run that touched a tile spreads one under each of its candies, counted for the tile goal.
    place(2, 3, kRed)->destroy(2, ExplosionReason::Match, 0, true, CandyColor::None);
    // With withTile true the same kind of hit lays a tile in the bottom layer, and the goal drops
    // from 3 to 2.
    ASSERT_NE(board->getBottomCandy(2, 3), nullptr);
    EXPECT_EQ(board->getBottomCandy(2, 3)->kind.type, CandyType::Tile);
    EXPECT_EQ(level->targets[0].remaining, 2);
    // A candy over a tile passes withTile on by itself.
    place(2, 3, kRed)->destroy(3, ExplosionReason::Match, 0, false, CandyColor::None);
    // The tile from the hit before is still there, so no second one is laid or counted and the
    // goal stays at 2.
    EXPECT_EQ(level->targets[0].remaining, 2);
}

} // namespace
