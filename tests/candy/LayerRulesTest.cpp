// Top layers, floors and the ground, padlocks and their chains: the locks they hold, the hits
// they take, and what they count for.
#include "board/Cell.h"
#include "candy/GroundCandySprite.h"
#include "candy/ObstacleFixture.h"
#include "pro/Util.h"

TEST_F(ObstacleTest, IceTakesTheHitsMeantForItsCandyAndHoldsItsLocksUntilGone) {
    buildBoardWith({{34, 5}, {2, 50}});
    CandySprite* candy = place(4, 4, kindOf(CandyType::Color, CandyColor::Blue));
    CandySprite* ice = addTop(4, 4, kindOf(CandyType::Frozen, CandyColor::None, 2));
    // The three numbers are the cell's match lock and its move and swap locks. Ice adds its
    // strength to each, so a hit lowers them together: 2, 1, 0.
    expectBlocks(4, 4, 2, 2, 2);
    // A match of another colour beside it still reaches the ice.
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(ice->kind.level, 1);
    EXPECT_EQ(board->getCandy(4, 4), candy);
    expectBlocks(4, 4, 1, 1, 1);
    // Losing a strength does not count for the goal, only losing the last one does.
    EXPECT_EQ(goalLeft(), 5);
    // A line over the cell hits the candy, which passes the hit on: the ice goes, the candy stays.
    apply(kLineHit, 4, 4);
    EXPECT_EQ(board->getTopmostCandy(4, 4), nullptr);
    EXPECT_EQ(board->getCandy(4, 4), candy);
    expectBlocks(4, 4, 0, 0, 0);
    EXPECT_EQ(goalLeft(), 4);
}

TEST_F(ObstacleTest, RopesLetTheCandyMatchButNotMoveAndIgnoreMatchesBeside) {
    buildBoardWith({{33, 5}, {2, 50}});
    CandySprite* candy = place(4, 4, kindOf(CandyType::Color, CandyColor::Blue));
    CandySprite* rope = addTop(4, 4, kindOf(CandyType::Tied, CandyColor::None, 2));
    // Ropes leave the match lock at 0 and add their strength to the other two. That is why the
    // candy can still be part of a match but cannot be moved.
    expectBlocks(4, 4, 0, 2, 2);
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(rope->kind.level, 2);
    // The tied candy matched: the rope loses one, the candy stays.
    candy->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
    stepSeconds(0.5f);
    EXPECT_EQ(rope->kind.level, 1);
    EXPECT_EQ(board->getCandy(4, 4), candy);
    expectBlocks(4, 4, 0, 1, 1);
    candy->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
    stepSeconds(0.5f);
    EXPECT_EQ(board->getTopmostCandy(4, 4), nullptr);
    expectBlocks(4, 4, 0, 0, 0);
    EXPECT_EQ(goalLeft(), 4);
}

TEST_F(ObstacleTest, LayersTakeTheirLocksAlongWhenTheyLeaveAndJoinACell) {
    buildBoardWith({{3, 5}});
    for (CandyType type : {CandyType::Frozen, CandyType::Tied, CandyType::PadlockChain}) {
        // Names the layer type in a failure, since the same checks run for three of them.
        SCOPED_TRACE(int(type));
        const int level = type == CandyType::PadlockChain ? 1 : 2;
        // The match lock expected: none for ropes, the full strength for ice and chains. A chain
        // link has a strength of 1.
        const int match = type == CandyType::Tied ? 0 : level;
        CandySprite* top = addTop(2, 2, kindOf(type, CandyColor::None, level));
        expectBlocks(2, 2, match, level, level);
        // The locks belong to the cell as counters, so the layer has to take its share out of the
        // old cell and add it to the new one. A missed half would leave an empty cell blocked or a
        // covered one free.
        top->putOffBoard();
        expectBlocks(2, 2, 0, 0, 0);
        top->putOnBoard(2, 3);
        expectBlocks(2, 3, match, level, level);
        EXPECT_EQ(board->getTopmostCandy(2, 3), top);
        top->destroyImmediately(true, true);
        // The counters are set to zero by hand so that the next type starts from a free cell.
        board->getCell(2, 3)->matchBlock = board->getCell(2, 3)->moveBlock = board->getCell(2, 3)->swapBlock =
            0;
    }
}

TEST_F(ObstacleTest, APadlockOpensOnlyToItsColourOrABlastAndBreaksItsChainOutward) {
    buildBoardWith({{3, 5}});
    CandySprite* padlock = place(4, 2, kindOf(CandyType::Padlock, CandyColor::Blue));
    std::vector<CandySprite*> links;
    for (int c = 3; c <= 5; ++c) {
        place(4, c, kindOf(CandyType::Color, CandyColor::Yellow));
        links.push_back(addTop(4, c, kindOf(CandyType::PadlockChain, CandyColor::None, 1)));
    }
    board->enterCandies();
    // The drawn chain reaches the padlock and the links beside each link, and no further.
    auto piece = [&](int link, const char* side) {
        return pro::Util::getChildByName(links[link]->image, side)->isVisible();
    };
    if (pictures) {
        EXPECT_TRUE(piece(0, "left"));
        EXPECT_TRUE(piece(0, "right"));
        EXPECT_TRUE(piece(2, "left"));
        EXPECT_FALSE(piece(2, "right"));
    }
    // A line over a chained candy: the chain ignores it, the candy stays.
    board->getCandy(4, 4)->destroy(++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
    stepSeconds(0.3f);
    EXPECT_EQ(board->getTopmostCandy(4, 4), links[1]);
    EXPECT_NE(board->getCandy(4, 4), nullptr);
    // A green match beside the blue padlock: nothing.
    apply(besideMatch(CandyColor::Green), 4, 2);
    EXPECT_EQ(board->getCandy(4, 2), padlock);
    apply(besideMatch(CandyColor::Blue), 4, 2);
    EXPECT_NE(board->getCandy(4, 2), padlock);
    // Links broke at 0.19 s, then every 0.06 s; by now (0.5 s) all are gone and the cells free.
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(board->getTopmostCandy(4, c), nullptr) << c;
        expectBlocks(4, c, 0, 0, 0);
    }
}

// A padlock beside a chain of three links, opened: the links break one after another, the nearest
// first, whichever side the padlock is on. Ice on its other side is no chain and stays.
TEST_F(ObstacleTest, ChainLinksBreakOneAfterAnotherFromThePadlock) {
    struct Case {
        const char* side;
        int padlockCol;
        float expected[3]; // when the links at columns 3, 4, 5 go
    };
    for (const Case& c : {Case{"left", 2, {0.19f, 0.25f, 0.31f}}, Case{"right", 6, {0.31f, 0.25f, 0.19f}}}) {
        SCOPED_TRACE(c.side);
        buildBoardWith({{3, 5}});
        CandySprite* padlock = place(4, c.padlockCol, kindOf(CandyType::Padlock, CandyColor::Blue));
        for (int col = 3; col <= 5; ++col)
            addTop(4, col, kindOf(CandyType::PadlockChain, CandyColor::None, 1));
        const int iceCol = c.padlockCol == 2 ? 1 : 7;
        place(4, iceCol, kindOf(CandyType::Color, CandyColor::Red));
        CandySprite* ice = addTop(4, iceCol, kindOf(CandyType::Frozen, CandyColor::None, 2));
        board->enterCandies();
        const int opened = played("s18"), broken = played("s20");
        padlock->destroy(++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
        std::map<int, float> goneAt;
        for (int f = 1; f <= 30; ++f) {
            step();
            for (int col = 3; col <= 5; ++col)
                if (!board->getTopmostCandy(4, col) && !goneAt.count(col)) goneAt[col] = float(f) * kFrame;
        }
        EXPECT_EQ(played("s18") - opened, 1); // the padlock opens
        EXPECT_EQ(played("s20") - broken, 3); // each link breaks
        for (int col = 3; col <= 5; ++col) {
            ASSERT_TRUE(goneAt.count(col)) << col;
            EXPECT_NEAR(goneAt[col], c.expected[col - 3], 1.5f * kFrame) << col;
        }
        EXPECT_EQ(board->getTopmostCandy(4, iceCol), ice);
        EXPECT_EQ(ice->kind.level, 2);
        expectBlocks(4, iceCol, 2, 2, 2);
        TearDown();
        SetUp();
    }
}

TEST_F(ObstacleTest, JellyLosesOneStrengthPerFloorHitUnlessIceShieldsIt) {
    buildBoardWith({{32, 5}, {2, 50}});
    CandySprite* jelly = board->addNewBottomCandy(4, 4, kindOf(CandyType::Jelly, CandyColor::None, 3));
    place(4, 4, kindOf(CandyType::Color, CandyColor::Blue));
    CandySprite* ice = addTop(4, 4, kindOf(CandyType::Frozen, CandyColor::None, 2));
    apply(kLineHit, 4, 4);
    EXPECT_EQ(ice->kind.level, 1);
    EXPECT_EQ(jelly->kind.level, 3);
    // Without the ice, three matches on the cell clear it.
    ice->destroyImmediately(true, true);
    board->getCell(4, 4)->matchBlock = board->getCell(4, 4)->moveBlock = board->getCell(4, 4)->swapBlock = 0;
    for (int k = 0; k < 3; ++k) {
        if (!board->getCandy(4, 4)) place(4, 4, kindOf(CandyType::Color, CandyColor::Blue));
        board->getCandy(4, 4)->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
        stepSeconds(0.5f);
    }
    EXPECT_EQ(board->getBottomCandy(4, 4), nullptr);
    EXPECT_EQ(goalLeft(), 4);
    EXPECT_EQ(played("s5"), 3);
}

TEST_F(ObstacleTest, AFloorHitAfterADelayReturnsToRestWhenItSurvives) {
    buildBoardWith({{32, 5}});
    CandySprite* jelly = board->addNewBottomCandy(4, 4, kindOf(CandyType::Jelly, CandyColor::None, 3));
    jelly->destroyDelay(0.1f, ++uid, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(jelly->state, CandySprite::Destroying);
    stepSeconds(0.3f);
    EXPECT_EQ(jelly->kind.level, 2);
    EXPECT_EQ(jelly->state, CandySprite::Idle);
}

TEST_F(ObstacleTest, AGroundIsDugOutWhenTheLastCookieOverItBreaks) {
    buildBoardWith({{30, 2}, {2, 50}});
    const int levels[4] = {1, 1, 2, 3};
    for (int k = 0; k < 4; ++k)
        board->addNewBottomCandy(3 + k / 2, 3 + k % 2,
                                 kindOf(CandyType::IceCookie, CandyColor::None, levels[k]));
    auto* ground = dynamic_cast<GroundCandySprite*>(
        board->addNewGroundCandy(3, 3, kindOf(CandyType::Ground, CandyColor::None, 3)));
    ASSERT_NE(ground, nullptr);
    // Cookies outside the ground's 2 x 2 are not linked.
    board->addNewBottomCandy(5, 3, kindOf(CandyType::IceCookie, CandyColor::None, 1));
    board->addNewBottomCandy(3, 5, kindOf(CandyType::IceCookie, CandyColor::None, 1));
    board->enterCandies();
    EXPECT_EQ(ground->coverCount, 4);
    int floorHits = 0;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < levels[k]; ++n) {
            EXPECT_EQ(board->getGroundCandy(3, 3), ground) << "after " << floorHits << " hits";
            board->getCell(3 + k / 2, 3 + k % 2)->destroyBottom(++uid, false);
            ++floorHits;
        }
    EXPECT_EQ(floorHits, 7);
    EXPECT_EQ(board->getGroundCandy(3, 3), nullptr);
    EXPECT_EQ(goalLeft(), 1);
}

TEST_F(ObstacleTest, GroundShapesFollowTheirLevel) {
    buildBoardWith({{3, 5}});
    const pro::IntVec2 sizes[] = {{0, 0}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}, {3, 3}, {0, 0}};
    const float turns[] = {0, 0, -90, 0, 0, -90, 0, 0};
    for (int lv = 0; lv <= 7; ++lv) {
        CandySprite* ground = SpawnManager::getInstance()->spawnCandySprite(
            kindOf(CandyType::Ground, CandyColor::None, lv), nullptr);
        EXPECT_EQ(ground->getCandySize(), sizes[lv]) << lv;
        if (pictures) {
            ASSERT_NE(ground->image, nullptr);
        }
        if (pictures) {
            EXPECT_FLOAT_EQ(ground->image->getRotation(), turns[lv]) << lv;
        }
        SpawnManager::getInstance()->returnCandySprite(ground);
    }
}
