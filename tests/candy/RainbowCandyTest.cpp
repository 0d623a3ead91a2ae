// Rainbows: the colour they clear, beams and timing, conversions, the hits they ignore, and two
// rainbows together.
#include <cstdlib>

#include "candy/CandyPatternFixture.h"
#include "candy/RainbowCandySprite.h"
#include "engine/base/RefPtr.h"
#include "pro/Math.h"

namespace {

// Follows a rainbow from its hit to the moment the board is free again. destroy starts a warming
// of 0.9 s plus 0.08 s per target and raises busyCount to 1; then the rainbow bursts and leaves,
// and its beams blast the targets half a second later, after which busyCount is back to 0. Two
// fields set before the hit steer this: targetColor names the colour to clear, and function turns
// the targets into specials first or takes in the whole board. The tests set them by hand and step
// frames to just before and just after each change.
class RainbowTest : public SpecialCandyTest {
protected:
    // Sets the target directly on the placed rainbow, as no swap is played here. With None the
    // rainbow has to choose a colour itself when it goes off.
    RainbowCandySprite* placeRainbow(int row, int col, CandyColor target) {
        auto* rainbow = dynamic_cast<RainbowCandySprite*>(place(row, col, kindOf(CandyType::Rainbow)));
        rainbow->targetColor = target;
        return rainbow;
    }
};

TEST_F(RainbowTest, ARainbowAimedAtRedHitsEveryMatchableRedCandyTogether) {
    random.seed(7);
    buildBoardWith({{2, 5}});
    RainbowCandySprite* rainbow = placeRainbow(4, 4, CandyColor::Red);
    // Comes after the rainbow, which keeps its own cell while the probes take the others.
    fillWithProbes();
    // Twelve red targets; a red one on a cell that blocks matches is left out.
    const Pos reds[] = {{0, 0}, {0, 8}, {9, 0}, {9, 8}, {4, 5}, {3, 3},
                        {1, 6}, {7, 2}, {8, 7}, {2, 1}, {6, 6}, {5, 0}};
    for (const Pos& p : reds)
        probeAt(p.first, p.second)->kind.color = CandyColor::Red;
    probeAt(2, 7)->kind.color = CandyColor::Red;
    // The probe here is red like the targets, so the block on its cell is the one thing that keeps
    // it out. A thirteenth hit would change the beams, the timing and the score.
    board->getCell(2, 7)->matchBlock = 1;

    rainbow->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(played("music/Break-Star.mp3"), 1);
    // One for the whole rainbow, not one per beam.
    EXPECT_EQ(board->busyCount, 1);
    // Twelve beams from the rainbow, each turned toward its target and starting at scale 0.
    const engine::Vec2 centre = board->getCellPos(4, 4);
    // Multisets, because targets can share a direction: (0, 0) and (3, 3) lie on the same diagonal
    // from (4, 4), and a plain set would lose one of their beams.
    std::multiset<int> turns, toTargets;
    for (const auto& s : view->shown)
        if (s.withAction && s.zOrder == 1) {
            // Whole degrees, so that small float differences do not matter.
            turns.insert(int(std::lround(s.rotation)));
            EXPECT_EQ(s.pos, centre);
            EXPECT_EQ(s.scale, 0.0f);
        }
    for (const Pos& p : reds)
        toTargets.insert(
            int(std::lround(pro::Math::getRotation(centre, board->getCellPos(p.first, p.second)) + 90.0f)));
    EXPECT_EQ(turns, toTargets);

    std::map<Pos, float> expected;
    for (const Pos& p : reds)
        expected[p] = 1.4f + 0.08f * 12;
    // The expected moment is 1.4 + 0.96 = 2.36 s for all twelve, so 3 s covers it. It depends on
    // the number of targets and not on their distance.
    const auto at = runAndTimeHits(3.0f);
    expectHits(at, expected);
    for (const Pos& p : reds)
        EXPECT_EQ(probeAt(p.first, p.second), nullptr);
    EXPECT_EQ(rainbow->getParent(), nullptr);
    EXPECT_EQ(board->busyCount, 0);
    // The warming sound stopped, the burst's sound played.
    EXPECT_EQ(audio().countCalls(engine::AudioOp::StopEffect), 1);
    EXPECT_EQ(played("music/Break-Bomb.mp3"), 1);
    EXPECT_EQ(view->countFile("effect/explode_rainbow_zoo.csb"), 1);
    // 600 for each target and nothing for the rainbow itself: 7200.
    EXPECT_EQ(level->score, 12 * 600);
}

TEST_F(RainbowTest, TheRainbowLeavesAfterItsWarmingAndTheTurnResumesOnceItsBeamsHaveLanded) {
    struct Case {
        const char* name;
        int targets;
    };
    for (const Case& c : {Case{"no target", 0}, Case{"twelve targets", 12}}) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        RainbowCandySprite* rainbow = placeRainbow(9, 0, CandyColor::Red);
        // Fills row 0 and then the first three cells of row 1, well away from the rainbow in the
        // bottom row.
        for (int i = 0; i < c.targets; ++i)
            placeProbe(i / 9, i % 9, kindOf(CandyType::Timebomb, CandyColor::Red));
        rainbow->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        const float warming = 0.9f + 0.08f * float(c.targets);
        // With twelve targets the warming is 1.86 s, or 111.6 frames. This stops at frame 110, and
        // the two frames stepped below go past the end to frame 112.
        step(int(warming * 60.0f) - 1);
        EXPECT_EQ(board->getCandy(9, 0), rainbow);
        EXPECT_EQ(board->busyCount, 1);
        EXPECT_EQ(view->countFile("effect/explode_rainbow_zoo.csb"), 0);
        step(2);
        EXPECT_EQ(rainbow->getParent(), nullptr);
        EXPECT_EQ(view->countFile("effect/explode_rainbow_zoo.csb"), 1);
        // The beams land half a second after the burst: the board stays busy until the last one has
        // blasted its target.
        const int landing = c.targets ? int((warming + 0.5f) * 60.0f) : int(warming * 60.0f) + 1;
        // With twelve targets the landing is at 2.36 s, or 141.6 frames. This goes on from frame
        // 112 to 140, where the beams are still flying, and the two frames after the checks bring
        // the hits.
        step(landing - int(warming * 60.0f) - 2);
        // With no target there is no beam to wait for, so the board is already free once the burst
        // has come.
        EXPECT_EQ(board->busyCount, c.targets ? 1 : 0);
        for (ProbeCandy* p : probes)
            EXPECT_EQ(p->hits, 0);
        step(2);
        EXPECT_EQ(board->busyCount, 0);
        for (ProbeCandy* p : probes)
            EXPECT_EQ(p->hits, 1);
        // The beams leave once they have blasted.
        step(30);
        TearDown();
        SetUp();
    }
}

TEST_F(RainbowTest, OnlyAMatchOrABoosterSetsARainbowOff) {
    for (ExplosionReason reason :
         {ExplosionReason::Blast, ExplosionReason::Neighbor, ExplosionReason::ColorBlast,
          ExplosionReason::BoardTrigger, ExplosionReason::Triggered, ExplosionReason::Bonus,
          ExplosionReason::Booster}) {
        SCOPED_TRACE(int(reason));
        buildBoardWith({{2, 5}});
        RainbowCandySprite* rainbow = placeRainbow(3, 3, CandyColor::Green);
        placeProbe(5, 5, kindOf(CandyType::Timebomb, CandyColor::Green));
        // The hit comes after 0.1 s and the checks at 0.2 s. A rainbow that fires is then still
        // warming, for 0.98 s with its one target, which is why busyCount is expected to be 1.
        rainbow->destroyDelay(0.1f, 1, reason, 600, false, CandyColor::None);
        stepSeconds(0.2f);
        const bool fires = reason == ExplosionReason::Booster;
        EXPECT_EQ(rainbow->destroyed, fires);
        EXPECT_EQ(board->busyCount, fires ? 1 : 0);
        if (!fires) {
            // A refused hit must leave no trace: no state change, no effect, and no gold even when
            // the reason is Bonus.
            EXPECT_EQ(rainbow->state, CandySprite::Idle);
            EXPECT_TRUE(view->shown.empty());
            EXPECT_EQ(level->bonusGold, 0);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(RainbowTest, WithoutATargetColourTheRainbowPicksALevelColour) {
    random.seed(3);
    buildBoardWith({{2, 5}});
    RainbowCandySprite* rainbow = placeRainbow(0, 0, CandyColor::None);
    // The level's colours are green, blue, red and yellow: two of each.
    const CandyColor colors[] = {CandyColor::Green, CandyColor::Blue, CandyColor::Red, CandyColor::Yellow};
    for (int i = 0; i < 8; ++i)
        placeProbe(5, i, kindOf(CandyType::Timebomb, colors[i / 2]));
    rainbow->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    // Two targets are hit at 1.4 + 0.16 = 1.56 s, so the hits are over by now.
    stepSeconds(3.0f);
    int hit = 0;
    CandyColor color = CandyColor::None;
    for (ProbeCandy* p : probes)
        if (p->hits) {
            ++hit;
            // The first probe found hit sets the colour and the later ones are compared with it,
            // so the test holds whichever colour is picked.
            if (color == CandyColor::None) color = p->kind.color;
            EXPECT_EQ(p->kind.color, color);
        }
    // Both probes of the picked colour and none of the other six.
    EXPECT_EQ(hit, 2);
}

TEST_F(RainbowTest, ARainbowWithAStripeOrABombTurnsItsTargetsIntoThoseFirst) {
    struct Case {
        const char* name;
        CandyFunction function;
        // Both stripe directions are allowed whichever stripe the rainbow was joined with, so the
        // result need not follow the function's direction.
        std::set<CandyType> becomes;
    };
    const Case cases[] = {
        {"with a bomb", CandyFunction::BombPattern, {CandyType::Bomb}},
        {"with a striped candy", CandyFunction::HorizontalLine, {CandyType::Horizontal, CandyType::Vertical}},
        {"with a vertical striped candy",
         CandyFunction::VerticalLine,
         {CandyType::Horizontal, CandyType::Vertical}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random.seed(11);
        buildBoardWith({{2, 5}});
        RainbowCandySprite* rainbow = placeRainbow(0, 0, CandyColor::Yellow);
        rainbow->function = c.function;
        const Pos targets[] = {{2, 2}, {7, 6}};
        for (const Pos& p : targets)
            place(p.first, p.second, kindOf(CandyType::Color, CandyColor::Yellow));
        // A jelly under one target: the conversion hits the floor.
        board->addNewBottomCandy(7, 6, kindOf(CandyType::Jelly, CandyColor::None, 1));
        // The rainbow's own hit is an ordinary match; the function set above is what makes it
        // convert before it blasts.
        rainbow->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
        // Converted once the beam arrives (0.6 s for the first, 0.68 s for the second), silently.
        stepSeconds(0.8f);
        // One sound for each converted target.
        EXPECT_EQ(played("music/Change-Item.mp3"), 2);
        EXPECT_EQ(view->countFile("effect/convert_special.csb"), 0);
        // The jelly had one level, so the single hit from the conversion removes it.
        EXPECT_EQ(board->getBottomCandy(7, 6), nullptr);
        std::vector<CandySprite*> specials;
        for (const Pos& p : targets) {
            CandySprite* special = board->getCandy(p.first, p.second);
            ASSERT_NE(special, nullptr);
            EXPECT_TRUE(c.becomes.count(special->kind.type)) << int(special->kind.type);
            EXPECT_EQ(special->kind.color, CandyColor::Yellow);
            specials.push_back(special);
        }
        // Now at 1.0 s: the second target was converted at 0.68 s and its 0.3 s as a new special
        // ended at 0.98 s.
        stepSeconds(0.2f);
        for (CandySprite* special : specials)
            EXPECT_EQ(special->state, CandySprite::Idle); // after its 0.3 s as a new special
        // Blasted when the last beam arrives (1.56 s): each fires its own pattern.
        stepSeconds(0.9f);
        for (CandySprite* special : specials)
            if (special->kind.type == CandyType::Bomb) {
                EXPECT_EQ(special->kind.level, 1); // went off and is primed
            } else {
                EXPECT_TRUE(special->destroyed);
            }
        // With bombs the rainbow's own burst uses the same sound, so one burst and two bombs make
        // 3. With stripes that burst is not counted here, which leaves one line sound per target.
        EXPECT_EQ(played(c.function == CandyFunction::BombPattern ? "music/Break-Bomb.mp3"
                                                                  : "music/Break-Line.mp3"),
                  c.function == CandyFunction::BombPattern ? 3 : 2);
        TearDown();
        SetUp();
    }
}

TEST_F(RainbowTest, TwoRainbowsHitEveryExplodableCandyLaterTheFartherItIs) {
    buildBoardWith({{2, 5}}, {{9, 8}});
    // One rainbow stands for the pair: AllBoard, set below, makes it act as two, and it needs no
    // target colour.
    RainbowCandySprite* rainbow = placeRainbow(4, 4, CandyColor::None);
    rainbow->function = CandyFunction::AllBoard;
    fillWithProbes();
    ProbeCandy* wall = probeAt(0, 4);
    // Shows that the whole-board blast still asks each candy whether it can be exploded.
    wall->explodable = false;
    rainbow->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(played("music/Break-Star.mp3"), 1);
    EXPECT_EQ(board->busyCount, 1);
    EXPECT_EQ(wall->state, CandySprite::Idle); // not a target
    // The board darkens behind a 720 by 1280 layer for 3 s.
    ASSERT_FALSE(view->shown.empty());
    // Holds the node so that its parent can still be read after it has left the board.
    engine::RefPtr<engine::Node> dark(view->shown[0].node);
    EXPECT_EQ(view->shown[0].node->getContentSize(), engine::Size(720.0f, 1280.0f));
    EXPECT_EQ(view->shown[0].node->getOpacity(), 100);
    EXPECT_EQ(view->countFile(""), 2); // the dark layer and the burst

    std::map<Pos, float> expected;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (Pos{r, c} != Pos{4, 4} && Pos{r, c} != Pos{9, 8} && Pos{r, c} != Pos{0, 4})
                expected[{r, c}] = 2.6f + 0.06f * std::hypot(float(r - 4), float(c - 4));
    // Stops one frame short of 2.6 s, when the rainbow must still be on its cell. The hits then
    // spread outward: (4, 5) at 2.66 s and (0, 0), about 5.66 cells away, at 2.94 s.
    step(int(2.6f * 60.0f) - 1);
    EXPECT_EQ(board->busyCount, 1);
    EXPECT_EQ(board->getCandy(4, 4), rainbow);
    for (auto& [pos, time] : expected)
        time -= float(int(2.6f * 60.0f) - 1) * kFrame;
    // Times are counted from this call, which is why the frames already stepped were taken off the
    // expected ones. The farthest target, (9, 0), is due about 0.4 s from here.
    const auto at = runAndTimeHits(1.0f);
    expectHits(at, expected);
    EXPECT_EQ(rainbow->getParent(), nullptr);
    EXPECT_EQ(board->busyCount, 0);
    // The burst's sound comes with its picture, which lasts as long as its layout.
    if (pictures) {
        EXPECT_EQ(played("music/Break-BigStar.mp3"), 1);
        EXPECT_EQ(audio().countCalls(engine::AudioOp::StopEffect), 1);
    }
    // About 4.1 s have now passed since the hit, beyond the 3 s of the dark layer.
    stepSeconds(0.5f);
    EXPECT_EQ(dark->getParent(), nullptr);
}

} // namespace
