// Objects whose hits do more than break them: compass, keybag, mirror, buttons, lamps, crowns,
// crystals and the timebomb, and the per-turn rules the board runs on them.
#include "board/Cell.h"
#include "candy/ObstacleFixture.h"
#include "candy/TimebombCandySprite.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Text.h"

// Checks obstacles that react to a hit in some way besides breaking, and the turn rules that
// change them between hits. Each test builds a board with its goals, places objects on it, then
// drives them with hits and, for lamps, crowns, crystals, timebombs and lava, by calling the
// board's update or turn hooks by hand. Effects take time, so several tests step the clock before
// they read the result. What is checked is the cell's content, the object's level, the goal
// counter and sometimes sounds, effects or score.
TEST_F(ObstacleTest, ACompassIsCollectedByTheHitThatRemovesItsLastLayer) {
    buildBoardWith({{17, 3}, {2, 50}});
    CandySprite* compass = place(4, 4, kindOf(CandyType::Compass));
    // Without a layer over it, it ignores hits.
    apply(kLineHit, 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), compass);
    EXPECT_EQ(compass->state, CandySprite::Idle);
    // Strength 2 takes two hits: the match beside it strips the first layer and leaves the goal at
    // 3, then the line hit takes the last layer and the compass with it, leaving 2.
    addTop(4, 4, kindOf(CandyType::Frozen, CandyColor::None, 2));
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), compass);
    EXPECT_EQ(goalLeft(), 3);
    apply(kLineHit, 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(goalLeft(), 2);
}

TEST_F(ObstacleTest, AKeybagHandsOutAKeyPerHitWhileTheKeyGoalWantsThem) {
    buildBoardWith({{16, 2}, {2, 50}});
    CandySprite* bag = place(4, 4, kindOf(CandyType::Keybag));
    // Hits alternate beside match, line, beside match. The goal of 2 is used up by the second, so
    // the third shows that the counter stays at 0 while the bag remains and its sound still plays.
    for (int k = 0; k < 3; ++k)
        apply(k % 2 ? kLineHit : besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), bag);
    EXPECT_EQ(goalLeft(), 0);
    EXPECT_EQ(played("s11"), 3);
}

TEST_F(ObstacleTest, AMirrorTurnsIntoACandyOfTheColourMatchedBesideIt) {
    buildBoardWith({{3, 50}});
    CandySprite* mirror = place(4, 4, kindOf(CandyType::Mirror));
    apply(kLineHit, 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), mirror);
    // The line hit left the mirror alone because only a match beside it converts it. The result is
    // a different sprite in the same cell, so the old pointer must not be used as the cell's candy
    // afterwards.
    apply(besideMatch(CandyColor::Purple), 4, 4);
    CandySprite* now = board->getCandy(4, 4);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, mirror);
    EXPECT_EQ(now->kind.type, CandyType::Color);
    EXPECT_EQ(now->kind.color, CandyColor::Purple);
    EXPECT_EQ(view->countFile("effect/convert_special.csb"), 1);
    EXPECT_EQ(played("s42"), 1);
}

TEST_F(ObstacleTest, LastStrengthButtonsGoOffTogetherAndLeaveStrongerOnes) {
    buildBoardWith({{25, 5}, {2, 50}});
    CandySprite* a = place(4, 4, kindOf(CandyType::Button, CandyColor::None, 1));
    CandySprite* b = place(4, 5, kindOf(CandyType::Button, CandyColor::None, 1));
    CandySprite* c = place(5, 4, kindOf(CandyType::Button, CandyColor::None, 2));
    // Hit directly instead of through apply, so that the test controls the clock and can look at
    // the neighbour during its short delay.
    a->destroy(++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
    step(2);
    EXPECT_EQ(board->getCandy(4, 5), b); // still waiting its 0.06 s
    stepSeconds(0.5f);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(board->getCandy(4, 5), nullptr);
    EXPECT_EQ(board->getCandy(5, 4), c);
    // The stronger button is not even weakened by its neighbour going off, and only the two that
    // went count: 5 - 2 = 3.
    EXPECT_EQ(c->kind.level, 2);
    EXPECT_EQ(goalLeft(), 3);
}

TEST_F(ObstacleTest, LampsGoOnlyOnceEveryLampIsLit) {
    buildBoardWith({{24, 3}, {2, 50}});
    CandySprite* lamps[3] = {place(2, 2, kindOf(CandyType::Lamp)), place(5, 5, kindOf(CandyType::Lamp)),
                             place(7, 1, kindOf(CandyType::Lamp))};
    apply(kLineHit, 2, 2);
    apply(besideMatch(CandyColor::Red), 5, 5);
    // The removal is decided in the board's update, not in the hit itself. With two of three lamps
    // lit, this update must leave them all standing.
    board->onUpdate();
    stepSeconds(0.5f);
    for (CandySprite* lamp : lamps)
        EXPECT_FALSE(lamp->destroyed);
    EXPECT_EQ(lamps[0]->kind.level, 1);
    // Taken before the last lamp is hit, so the difference covers that hit and the removal of all
    // three: 600 for each lamp, 1800 together.
    const int score = level->score;
    apply(kLineHit, 7, 1);
    board->onUpdate();
    stepSeconds(0.5f);
    for (CandySprite* lamp : lamps)
        EXPECT_TRUE(lamp->destroyed);
    EXPECT_EQ(level->score - score, 3 * 600);
    EXPECT_EQ(goalLeft(), 0);
}

TEST_F(ObstacleTest, CrownsShowAndHideByTurnsAndCanOnlyBeHitWhenShown) {
    buildBoardWith({{18, 5}, {2, 50}});
    // Level 1 is a hidden crown and level 0 a shown one, so the two crowns start in opposite
    // phases.
    CandySprite* crown = place(4, 4, kindOf(CandyType::Crown, CandyColor::None, 1));
    CandySprite* shown = place(0, 0, kindOf(CandyType::Crown, CandyColor::None, 0));
    // Each appears as it stands.
    if (pictures) {
        EXPECT_EQ(crown->timeline->getCurrentAnimation(), "hide");
    }
    if (pictures) {
        EXPECT_EQ(shown->timeline->getCurrentAnimation(), "show");
    }
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), crown);
    board->onNewTurnStart();
    EXPECT_EQ(crown->kind.level, 0);
    if (pictures) {
        EXPECT_EQ(crown->timeline->getCurrentAnimation(), "show");
    }
    board->onNewTurnStart();
    EXPECT_EQ(crown->kind.level, 1);
    if (pictures) {
        EXPECT_EQ(crown->timeline->getCurrentAnimation(), "hide");
    }
    // The third flip takes the level from 1 back to 0. The same kind of hit that was ignored while
    // the crown was hidden now collects it.
    board->onNewTurnStart();
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(goalLeft(), 4);
}

TEST_F(ObstacleTest, ALitCrystalGoesDarkAtTheSecondTurnStartUnlessHitAgain) {
    buildBoardWith({{20, 5}, {2, 50}});
    // The level asked for is not kept: a crystal starts dark at 0 even when 7 is passed in.
    CandySprite* crystal = place(4, 4, kindOf(CandyType::Crystal, CandyColor::None, 7));
    EXPECT_EQ(crystal->kind.level, 0);
    apply(kLineHit, 4, 4);
    // The level of a lit crystal is the number of turn starts it has left: 2, then 1, then dark at
    // 0. It therefore stays lit through the whole turn after the hit.
    EXPECT_EQ(crystal->kind.level, 2);
    board->onNewTurnStart();
    EXPECT_EQ(crystal->kind.level, 1);
    board->onNewTurnStart();
    EXPECT_EQ(crystal->kind.level, 0);
    if (pictures) {
        EXPECT_EQ(crystal->timeline->getCurrentAnimation(), "hide");
    }
    // Lit again, then hit in the next turn: collected.
    apply(kLineHit, 4, 4);
    board->onNewTurnStart();
    // One turn start has brought the relit crystal down to 1, which still counts as lit, so this
    // hit collects it.
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(goalLeft(), 4);
}

TEST_F(ObstacleTest, ATimebombCountsDownEachTurnAndLosesTheLevelAfterItsBang) {
    buildBoardWith({{2, 50}});
    auto* bomb =
        dynamic_cast<TimebombCandySprite*>(place(4, 4, kindOf(CandyType::Timebomb, CandyColor::Red, 2)));
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->timeLabel, nullptr);
    EXPECT_EQ(bomb->timeLabel->getString(), "2");
    board->onBeforeNewTurn();
    EXPECT_EQ(bomb->kind.level, 1);
    EXPECT_EQ(bomb->timeLabel->getString(), "1");
    // An ordinary tick leaves nothing running, so the board is not held up until the count reaches
    // zero.
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_FALSE(level->forcedFailure);
    board->onBeforeNewTurn();
    EXPECT_EQ(bomb->timeLabel->getString(), "0");
    // The bang holds one busy count while it plays. It must be given back when the bang ends,
    // which is also when the failure is set.
    EXPECT_EQ(board->busyCount, 1);
    EXPECT_EQ(view->countFile("effect/timeBomb_bang.csb"), 1);
    EXPECT_FALSE(level->forcedFailure); // not before the bang has played
    stepSeconds(3.0f);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_TRUE(level->forcedFailure);
    // A timebomb at zero counts no further.
    EXPECT_FALSE(bomb->updateTime());
    EXPECT_EQ(bomb->kind.level, 0);
}

TEST_F(ObstacleTest, ATimebombMatchesLikeAPlainCandyAndIsNotHitByMatchesBeside) {
    buildBoardWith({{3, 50}});
    CandySprite* bomb = place(4, 4, kindOf(CandyType::Timebomb, CandyColor::Red, 5));
    apply(besideMatch(CandyColor::Red), 4, 4);
    EXPECT_EQ(board->getCandy(4, 4), bomb);
    place(4, 5, kindOf(CandyType::Color, CandyColor::Red));
    place(4, 6, kindOf(CandyType::Color, CandyColor::Red));
    // The bomb counts in the run by its colour: itself plus the two red candies to its right make
    // 3.
    EXPECT_EQ(board->canBeBroken(4, 4), 3);
    // The level of 5 is a countdown, not a strength, so a single match removes the bomb.
    bomb->destroy(++uid, ExplosionReason::Match, 0, false, CandyColor::None);
    stepSeconds(0.5f);
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    EXPECT_EQ(played("s22"), 1);
}

TEST_F(ObstacleTest, LavaSpreadsOnlyInTurnsInWhichNoLavaBroke) {
    buildBoardWith({{22, 5}, {2, 50}});
    place(4, 4, kindOf(CandyType::Lava));
    place(6, 6, kindOf(CandyType::Lava));
    // The green candy is the only one beside a lava, so exactly one cell can be taken.
    place(4, 5, kindOf(CandyType::Color, CandyColor::Green));
    auto lavaCount = [&] {
        int n = 0;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                n += board->getCandy(r, c) && board->getCandy(r, c)->kind.type == CandyType::Lava;
        return n;
    };
    board->onNewTurnStart();
    stepSeconds(0.5f);
    EXPECT_EQ(lavaCount(), 3);
    EXPECT_EQ(board->getCandy(4, 5)->kind.type, CandyType::Lava);
    // Spreading raises the goal: the new lava turns 5 into 6, and breaking one later brings it
    // back to 5.
    EXPECT_EQ(goalLeft(), 6);
    // A turn in which a lava broke: nothing spreads, and the next turn may spread again.
    place(6, 7, kindOf(CandyType::Color, CandyColor::Green));
    apply(kLineHit, 6, 6);
    EXPECT_EQ(goalLeft(), 5);
    board->onNewTurnStart();
    stepSeconds(0.5f);
    EXPECT_EQ(lavaCount(), 2);
    // This candy lies directly above the lava at (4,4). No lava broke since the last turn start,
    // so it is taken and the count goes from 2 to 3.
    place(3, 4, kindOf(CandyType::Color, CandyColor::Green));
    board->onNewTurnStart();
    stepSeconds(0.5f);
    EXPECT_EQ(lavaCount(), 3);
}
