// Bombs: the area they clear, priming and the board's second shot, two bombs together, and a bomb
// combined with a striped candy.
#include "candy/BombCandySprite.h"
#include "candy/CandyPatternFixture.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "pro/Util.h"

namespace {

// Every existing cell within radius of (row, col) but the centre, with its hit time by ring.
std::map<Pos, float> areaHits(int row, int col, int radius, float first, float perRing,
                              const std::set<Pos>& holes = {}) {
    // Maps each cell to its expected time, for comparison with the hits measured on the board.
    // With first 0.46 and perRing 0.06, the ring next to the centre is due at 0.46 s and the one
    // around it at 0.52 s.
    std::map<Pos, float> hits;
    for (int dr = -radius; dr <= radius; ++dr)
        for (int dc = -radius; dc <= radius; ++dc) {
            // The ring is the larger of the row and column distances, so diagonal neighbours
            // belong to ring 1 and the area is a square.
            const int r = row + dr, c = col + dc, ring = std::max(std::abs(dr), std::abs(dc));
            if (ring > 0 && Board::isOnGrid(r, c) && !holes.count({r, c}))
                hits[{r, c}] = first + perRing * float(ring - 1);
        }
    return hits;
}

TEST_F(SpecialCandyTest, ABombHitsItsEightNeighboursThenStaysPrimedUntilTheBoardFiresIt) {
    buildBoardWith({{2, 5}});
    auto* bomb = dynamic_cast<BombCandySprite*>(place(4, 4, kindOf(CandyType::Bomb, CandyColor::Red)));
    ASSERT_NE(bomb, nullptr);
    fillWithProbes();
    bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(played("music/Break-Bomb.mp3"), 1);
    // The first shot does not remove the bomb: it stays in its cell, idle and reserved, until the
    // board fires it.
    EXPECT_TRUE(bomb->isPrimed());
    EXPECT_TRUE(bomb->reserved);
    EXPECT_FALSE(bomb->destroyed);
    EXPECT_EQ(bomb->state, CandySprite::Idle);
    // The animation can be checked only when the fixture has pictures.
    if (pictures) {
        ASSERT_NE(bomb->timeline, nullptr);
        EXPECT_EQ(bomb->timeline->getCurrentAnimation(), "urgent");
    }
    // There is just one ring, so the eight neighbours are all due at 0.46 s and the time per ring
    // can be zero.
    expectHits(runAndTimeHits(1.0f), areaHits(4, 4, 1, 0.46f, 0.0f));

    // Matches, blasts, boosters and neighbours leave it alone.
    for (ExplosionReason reason : {ExplosionReason::Match, ExplosionReason::Blast, ExplosionReason::Booster,
                                   ExplosionReason::Neighbor, ExplosionReason::ColorBlast}) {
        // The delay is 0.1 s and the test runs 0.2 s, so the hit has come due by the time the bomb
        // is checked.
        bomb->destroyDelay(0.1f, 2, reason, 600, false, CandyColor::None);
        stepSeconds(0.2f);
        EXPECT_FALSE(bomb->destroyed) << int(reason);
        EXPECT_EQ(bomb->state, CandySprite::Idle);
    }
    // Still one sound after five further hits, so none of them set off another blast.
    EXPECT_EQ(played("music/Break-Bomb.mp3"), 1);

    // The board's shot: the same pattern again, and the bomb goes.
    fillWithProbes();
    // The first shot cleared the neighbours, so the probes were filled in again to give this one
    // something to hit.
    bomb->destroy(3, ExplosionReason::BoardTrigger, 0, false, CandyColor::None);
    EXPECT_TRUE(bomb->destroyed);
    EXPECT_EQ(played("music/Break-Bomb.mp3"), 2);
    // 25 frames are about 0.417 s, just past the removal at 0.4 s but before the blast lands at
    // 0.46 s. The hits must therefore arrive even though the bomb has already left the board.
    step(25);
    EXPECT_EQ(bomb->getParent(), nullptr); // 0.4 s
    EXPECT_EQ(board->getCandy(4, 4), nullptr);
    stepSeconds(0.3f);
    // Only the positions are used here; the times were checked on the first shot.
    for (const auto& [pos, time] : areaHits(4, 4, 1, 0.46f, 0.0f))
        EXPECT_EQ(probeAt(pos.first, pos.second), nullptr);
}

TEST_F(SpecialCandyTest, BombBlastsSkipTheEdgeAndHolesAndShowTheBombsColour) {
    // The corner bomb has three neighbours on the grid. The hole at (1, 0) takes one away, leaving
    // (0, 1) and (1, 1); the hole at (0, 2) is outside the radius.
    const std::set<Pos> holes = {{1, 0}, {0, 2}};
    buildBoardWith({{2, 5}}, holes);
    CandySprite* bomb = place(0, 0, kindOf(CandyType::Bomb, CandyColor::Yellow));
    fillWithProbes();
    bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    if (pictures) {
        ASSERT_EQ(view->shown.size(), 1u);
        const auto& blast = view->shown[0];
        EXPECT_EQ(blast.pos, board->getCellPos(0, 0));
        EXPECT_FALSE(blast.withAction);
        auto* candy = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(blast.node.get(), "candy"));
        ASSERT_NE(candy, nullptr);
        engine::SpriteFrame* shows = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
            "images/plist/img_candy/block_bomb_3.png");
        ASSERT_NE(shows, nullptr);
        // Compares the frame objects themselves, so the sprite must show the very frame held in
        // the cache.
        EXPECT_EQ(candy->getSpriteFrame(), shows);
    }
    expectHits(runAndTimeHits(1.0f), areaHits(0, 0, 1, 0.46f, 0.0f, holes));
    // Long enough for the blast effect to finish and return to its pool, where it is counted next.
    stepSeconds(3.0f);
    EXPECT_EQ(SpawnManager::getInstance()->getEffectPoolSize(int(EffectType::BombBlast)), 1);
}

TEST_F(SpecialCandyTest, TwoBombsClearTheFiveByFiveAreaRingByRing) {
    buildBoardWith({{2, 5}});
    CandySprite* bomb = place(2, 6, kindOf(CandyType::Bomb, CandyColor::Green));
    // The test sets the combined function directly instead of swapping two bombs.
    bomb->function = CandyFunction::BigBomb;
    fillWithProbes();
    bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(view->countFile("effect/explode_bigbomb_new.csb"), 1);
    EXPECT_EQ(played("music/Break-Bomb.mp3"), 1);
    // It primes like a single bomb.
    EXPECT_EQ(bomb->kind.level, 1);
    // Radius 2 gives two rings, the inner one at 0.46 s and the outer one at 0.52 s.
    expectHits(runAndTimeHits(1.0f), areaHits(2, 6, 2, 0.46f, 0.06f));
}

TEST_F(SpecialCandyTest, ABombThatIsAbsorbedOrPlacedByABoosterIsRemovedAfterOneShot) {
    struct Case {
        const char* name;
        CandyFunction function;
        bool placedOutside;
        float removal;
        int blasts;
    };
    // An absorbed bomb vanishes at once and silently; a booster's bomb fires once and goes after
    // 0.4 s. Neither reaches level 1, the primed state.
    const Case cases[] = {
        {"absorbed", CandyFunction::Absorbed, false, 0.0f, 0},
        {"from a booster", CandyFunction::Default, true, 0.4f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* bomb = place(5, 5, kindOf(CandyType::Bomb, CandyColor::Blue));
        bomb->function = c.function;
        // A booster's one-shot bomb stands in no layer of the board.
        bomb->placedOutside = c.placedOutside;
        // Takes the bomb out of its cell, so the board no longer holds it while it explodes.
        if (c.placedOutside) board->setCandy(5, 5, nullptr);
        bomb->destroy(1, ExplosionReason::Booster, 0, false, CandyColor::None);
        EXPECT_TRUE(bomb->destroyed);
        EXPECT_EQ(bomb->kind.level, 0);
        EXPECT_EQ(played("music/Break-Bomb.mp3"), c.blasts);
        // One frame past the removal time: 1 frame for the absorbed bomb, and 24 + 1 for the one
        // removed after 0.4 s.
        step(int(c.removal * 60.0f) + 1);
        EXPECT_EQ(bomb->getParent(), nullptr);
        // Rebuilds the fixture between cases, so sounds and effects are counted from zero. The
        // last SetUp leaves a live fixture for the test's regular TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialCandyTest, BombWithStripeInTheTopRowSweepsRowsThenColumnsAndHoldsTheGameOpen) {
    struct Case {
        const char* name;
        CandyFunction function;
        const char* effect;
    };
    const Case cases[] = {
        {"along a row", CandyFunction::BombLineH, "effect/explode_bomb_hori_new.csb"},
        {"along a column", CandyFunction::BombLineV, "effect/explode_bomb_vert_new.csb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* bomb = place(0, 4, kindOf(CandyType::Bomb, CandyColor::Red));
        bomb->function = c.function;
        fillWithProbes();
        bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        EXPECT_EQ(played("music/Break-Line3.mp3"), 1);
        EXPECT_EQ(view->countFile(c.effect), 1);
        EXPECT_EQ(view->shown[0].zOrder, 1);
        // The count stays at 1 while lines are still to be launched and drops to 0 once the second
        // three are out.
        EXPECT_EQ(board->sweepCount, 1);

        // Rows 0 and 1 and columns 3 to 5 (the lines of row -1 and of the bomb's cell spare it).
        std::set<Pos> expected;
        for (int r : {0, 1})
            for (int col = 0; col < kBoardCols; ++col)
                expected.insert({r, col});
        // Starts at row 1 because the row loop above has already added the whole of row 0.
        for (int col : {3, 4, 5})
            for (int r = 1; r < kBoardRows; ++r)
                expected.insert({r, col});
        expected.erase({0, 4});
        // The first three lines start at 0.4 s, the others at 0.8 s.
        step(47); // 0.78 s: the first three lines are out, the second three not yet
        // The bomb's own effect plus three lines.
        EXPECT_EQ(view->shown.size(), 1u + 3u);
        EXPECT_EQ(board->sweepCount, 1);
        // 49 frames in total are about 0.817 s, just past the second start at 0.8 s.
        step(2);
        // All six lines show an effect, including the one for row -1, which lies off the board.
        EXPECT_EQ(view->shown.size(), 1u + 6u);
        EXPECT_EQ(board->sweepCount, 0);
        stepSeconds(1.5f);
        // Exactly those cells were hit; the line of row -1 hit nothing.
        for (int r = 0; r < kBoardRows; ++r)
            for (int col = 0; col < kBoardCols; ++col)
                if (Pos{r, col} != Pos{0, 4}) {
                    // Checks both directions at once: an expected cell must have lost its probe,
                    // and any other cell must still have it.
                    EXPECT_EQ(probeAt(r, col) == nullptr, expected.count({r, col}) == 1) << r << "," << col;
                }
        // Removed after 1.1 s, not primed.
        EXPECT_EQ(bomb->getParent(), nullptr);
        EXPECT_EQ(bomb->kind.level, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(SpecialCandyTest, BombLinesHitExactlyTheirCellsAtTheirTimes) {
    // In the middle of the board, with nothing hit before the sweeps start.
    buildBoardWith({{2, 5}});
    CandySprite* bomb = place(5, 4, kindOf(CandyType::Bomb, CandyColor::Red));
    bomb->function = CandyFunction::BombLineV;
    fillWithProbes();
    bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    std::map<Pos, float> expected;
    // A probe can be hit once, so where lines cross the earlier time counts. Cell (4, 3) is
    // offered 0.46 s by its column and 0.86 s by its row, each plus kLine, and keeps 0.46 s.
    auto offer = [&expected](Pos pos, float time) {
        auto [it, fresh] = expected.insert({pos, time});
        if (!fresh) it->second = std::min(it->second, time);
    };
    // With BombLineV the columns go first, at 0.4 s, and spread from the bomb's row by 0.06 s a
    // cell. Row 2 is three cells away and so is due at 0.58 s plus kLine.
    for (int col : {4, 3, 5})
        for (int r = 0; r < kBoardRows; ++r)
            if (r != 5) offer({r, col}, 0.4f + kLine + 0.06f * float(std::abs(r - 5)));
    // The rows follow at 0.8 s. The columns skip row 5, so (5, 3) and (5, 5) are hit only now, at
    // 0.86 s plus kLine.
    for (int r : {5, 4, 6})
        for (int col = 0; col < kBoardCols; ++col)
            if (col != 4) offer({r, col}, 0.8f + kLine + 0.06f * float(std::abs(col - 4)));
    expected.erase({5, 4});
    expectHits(runAndTimeHits(2.0f), expected);
}

TEST_F(SpecialCandyTest, APooledBombComesBackFreshWithItsColourOnThePicture) {
    buildBoardWith({{2, 5}});
    CandySprite* bomb = place(3, 3, kindOf(CandyType::Bomb, CandyColor::Red));
    bomb->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    // Makes sure the bomb is primed before it goes to the pool, so there is old state to clear.
    ASSERT_EQ(bomb->kind.level, 1);
    bomb->destroyImmediately(true, false);
    // Asks for level 1 on purpose: the bomb must still come back at level 0, not already primed.
    CandySprite* again = place(3, 3, kindOf(CandyType::Bomb, CandyColor::Purple, 1));
    // The pool must hand out the same object; with a new one the checks below would say nothing
    // about reuse.
    ASSERT_EQ(again, bomb);
    EXPECT_EQ(again->kind.level, 0);
    EXPECT_FALSE(again->reserved);
    if (!pictures) return;
    auto* candy = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(again->image, "candy"));
    ASSERT_NE(candy, nullptr);
    engine::SpriteFrame* shows = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        "images/plist/img_candy/block_bomb_4.png");
    ASSERT_NE(shows, nullptr);
    // The bomb was red in its first life, so a picture kept from then would not match the purple
    // frame.
    EXPECT_EQ(candy->getSpriteFrame(), shows);
}

} // namespace
