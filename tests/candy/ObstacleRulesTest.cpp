// One-cell obstacles, collectibles and blockers: what hits each takes and from what, what each hit
// changes, what it refuses, and which goal counts it.
#include <vector>

#include "candy/ObstacleFixture.h"
#include "engine/render/Sprite.h"

namespace {

// Runs obstacles through tables of expected answers. For each row of kCases the first test builds
// a new board, puts the obstacle on (4, 4), sends the row's hits through apply in order, and then
// compares the cell, the obstacle's level, the first goal's count and the sound. The second test
// looks at the nodes of a collected object right after its hit. The third puts nothing on a board:
// it spawns candies from the factory, asks them what they can do and hands them back.
struct Case {
    const char* name;
    // Type, colour and starting level. For the boxes, bears, letters and buttons here the level is
    // the number of hits still needed: a wooden box of level 3 is at 1 after two hits and goes
    // with the third.
    CandyKind kind;
    int goal; // TargetId the level asks for
    // Applied in order with half a second of frames after each, so a later hit meets the state the
    // earlier one left.
    std::vector<Hit> hits;
    bool removed;
    // Not read when removed is true; those rows just carry 0.
    int levelAfter; // when it stays
    // Counts whole obstacles, not hits: the wooden box of level 3 that takes three hits still
    // counts 1.
    int counted;    // taken off the goal
    // An index into kSounds. With -1 the sound check is skipped, so such a row does not assert
    // silence.
    int sound;      // the sound number its hits play, -1 for none
};

const CandyColor kGreen = CandyColor::Green, kBlue = CandyColor::Blue, kRed = CandyColor::Red;

// clang-format off
// name, kind, goal, hits, removed, level after, counted, sound
const std::vector<Case> kCases = {
    {"colourless jar, any match beside it", {CandyType::Jar, CandyColor::None, 0}, 10, {besideMatch(kGreen)}, true, 0, 1, 10},
    {"blue jar, green match beside it", {CandyType::Jar, kBlue, 0}, 10, {besideMatch(kGreen)}, false, 0, 0, -1},
    {"blue jar, blue match beside it", {CandyType::Jar, kBlue, 0}, 10, {besideMatch(kBlue)}, true, 0, 1, 10},
    {"blue jar, line", {CandyType::Jar, kBlue, 0}, 10, {kLineHit}, true, 0, 1, 10},
    {"red colour box, green match beside it", {CandyType::ColorBox, kRed, 0}, 14, {besideMatch(kGreen)}, false, 0, 0, -1},
    {"red colour box, red match beside it", {CandyType::ColorBox, kRed, 0}, 14, {besideMatch(kRed)}, true, 0, 1, 4},
    {"red colour box, bomb", {CandyType::ColorBox, kRed, 0}, 14, {kLineHit}, true, 0, 1, 4},
    {"wooden box 3, two matches", {CandyType::WoodenBox, CandyColor::None, 3}, 13, {besideMatch(kGreen), besideMatch(kRed)}, false, 1, 0, 4},
    {"wooden box 3, three hits", {CandyType::WoodenBox, CandyColor::None, 3}, 13, {besideMatch(kGreen), kLineHit, kBoosterHit}, true, 0, 1, 4},
    {"fireplace, match", {CandyType::Fireplace, CandyColor::None, 5}, 15, {besideMatch(kBlue)}, true, 0, 1, 23},
    {"iron box, match beside it", {CandyType::IronBox, CandyColor::None, 0}, 21, {besideMatch(kGreen)}, false, 0, 0, -1},
    {"iron box, line", {CandyType::IronBox, CandyColor::None, 0}, 21, {kLineHit}, true, 0, 1, 15},
    {"iron box, rainbow", {CandyType::IronBox, CandyColor::None, 0}, 21, {kRainbowHit}, true, 0, 1, 15},
    {"lava, match", {CandyType::Lava, CandyColor::None, 0}, 22, {besideMatch(kGreen)}, true, 0, 1, 12},
    {"bear 2, one match", {CandyType::Bear, CandyColor::None, 2}, 23, {besideMatch(kGreen)}, false, 1, 0, 16},
    {"bear 2, two hits", {CandyType::Bear, CandyColor::None, 2}, 23, {besideMatch(kGreen), kLineHit}, true, 0, 1, 16},
    {"letter 2, one match", {CandyType::Letter, CandyColor::None, 2}, 19, {besideMatch(kGreen)}, false, 1, 0, 16},
    {"letter 2, two hits", {CandyType::Letter, CandyColor::None, 2}, 19, {besideMatch(kGreen), besideMatch(kRed)}, true, 0, 1, 16},
    {"letter 0, any hit", {CandyType::Letter, CandyColor::None, 0}, 19, {kLineHit}, true, 0, 1, -1},
    {"button 3, two hits", {CandyType::Button, CandyColor::None, 3}, 25, {besideMatch(kGreen), kLineHit}, false, 1, 0, 20},
    {"button 3, three hits", {CandyType::Button, CandyColor::None, 3}, 25, {besideMatch(kGreen), kLineHit, kLineHit}, true, 0, 1, 20},
    {"button 2, triggered", {CandyType::Button, CandyColor::None, 2}, 25, {kTriggerHit}, false, 2, 0, -1},
    {"shown crown, match", {CandyType::Crown, CandyColor::None, 0}, 18, {besideMatch(kGreen)}, true, 0, 1, 6},
    {"hidden crown, match", {CandyType::Crown, CandyColor::None, 1}, 18, {besideMatch(kGreen)}, false, 1, 0, -1},
    {"hidden crown, line", {CandyType::Crown, CandyColor::None, 1}, 18, {kLineHit}, false, 1, 0, -1},
    {"crystal, one hit lights it", {CandyType::Crystal, CandyColor::None, 0}, 20, {besideMatch(kGreen)}, false, 2, 0, -1},
    {"crystal, two hits in a turn", {CandyType::Crystal, CandyColor::None, 0}, 20, {besideMatch(kGreen), kLineHit}, true, 0, 1, 17},
    {"lamp, hit lights it", {CandyType::Lamp, CandyColor::None, 5}, 24, {besideMatch(kGreen), kLineHit}, false, 1, 0, -1},
    {"lamp, board trigger", {CandyType::Lamp, CandyColor::None, 0}, 24, {kBoardTriggerHit}, true, 0, 1, 23},
    {"stone, every hit", {CandyType::Stone, CandyColor::None, 0}, 9, {besideMatch(kGreen), kLineHit, kRainbowHit, kBoosterHit}, false, 0, 0, -1},
    {"drop, every hit", {CandyType::Drop, CandyColor::None, 1}, 11, {besideMatch(kGreen), kLineHit, kRainbowHit, kBoosterHit}, false, 1, 0, -1},
    {"keybag without a key goal", {CandyType::Keybag, CandyColor::None, 0}, 9, {besideMatch(kGreen), kLineHit}, false, 0, 0, 11},
    {"red padlock, green match", {CandyType::Padlock, kRed, 0}, 9, {besideMatch(kGreen)}, false, 0, 0, -1},
    {"red padlock, red match", {CandyType::Padlock, kRed, 0}, 9, {besideMatch(kRed)}, true, 0, 0, 18},
    {"red padlock, line", {CandyType::Padlock, kRed, 0}, 9, {kLineHit}, true, 0, 0, 18},
    {"mirror, line and booster", {CandyType::Mirror, CandyColor::None, 0}, 9, {kLineHit, kBoosterHit}, false, 0, 0, -1},
};
// clang-format on

} // namespace

// The row "bear 2, two hits" shows the course: the match beside it takes the level from 2 to 1,
// the line removes it, and the goal goes from 20 to 19, so counted is 1.
TEST_F(ObstacleTest, EachObstacleTakesTheHitsItsRulesSayAndCountsForItsGoal) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Tears the old board down and builds the next one, so a row starts with a full goal of 20
        // and without the obstacle or neighbours of the row before.
        freshBoard(c.goal);
        const int before = goalLeft();
        CandySprite* obstacle = place(4, 4, c.kind);
        ASSERT_NE(obstacle, nullptr);
        // A match is played by a plain candy put on (4, 3) and destroyed there; other reasons go
        // straight to whatever is on (4, 4), and apply skips them if that cell is already empty.
        for (const Hit& hit : c.hits)
            apply(hit, 4, 4);
        // One more second on top of the half second after each hit, so that a removal has ended
        // before the cell is read.
        stepSeconds(1.0f);
        // Only the address is compared, because a removed obstacle may no longer be on the board.
        // Its fields are read just in the rows that expect it to stay.
        EXPECT_EQ(board->getCandy(4, 4) == obstacle, !c.removed);
        if (!c.removed) {
            EXPECT_EQ(obstacle->kind.level, c.levelAfter);
            // A hit that was refused, or that took one level, must leave the obstacle at rest and
            // not stuck halfway through a reaction.
            EXPECT_EQ(obstacle->state, CandySprite::Idle);
        }
        // goalLeft steps further frames while something is still flying, so a late arrival is
        // included in the difference.
        EXPECT_EQ(before - goalLeft(), c.counted);
        if (c.sound >= 0) {
            // At least once and not an exact count, since a row with several hits may play the
            // sound for more than one of them.
            EXPECT_GT(played(kSounds[c.sound]), 0) << "sound " << c.sound;
        }
    }
}

// Both goals of this board have id 3, while kCases counts these two kinds under 15 and 23, so the
// still picture is expected even without a goal for them.
TEST_F(ObstacleTest, ACollectedObjectFliesWithItsStillPicture) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    // The bear has level 1 so that the single blast finishes it; at level 2 it would stay, as
    // kCases shows.
    for (CandyKind kind : {kindOf(CandyType::Fireplace), kindOf(CandyType::Bear, CandyColor::None, 1)}) {
        freshBoard(3);
        CandySprite* candy = place(4, 4, kind);
        // No frame is stepped after this call, so the change of pictures has to happen inside
        // destroy itself.
        candy->destroy(++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
        ASSERT_NE(candy->image, nullptr);
        EXPECT_FALSE(candy->image->isVisible());
        // The cast gives null both for a missing child and for one that is not a sprite, and the
        // assert below catches either.
        auto* still = dynamic_cast<engine::Sprite*>(candy->getChildByName("still"));
        ASSERT_NE(still, nullptr);
        EXPECT_TRUE(still->isVisible());
    }
}

TEST_F(ObstacleTest, CapabilityAnswersFollowTheTable) {
    buildBoardWith({{3, 5}});
    SpawnManager* factory = SpawnManager::getInstance();
    struct Answers {
        CandyType type;
        // The last flag is compared with isBottomCoverable, the others with the methods of the
        // same name.
        bool explodable, matchable, movable, shieldsFloor;
        pro::IntVec2 size;
    };
    // The flags are independent of each other: a jar moves but does not match, a drop moves though
    // it cannot be exploded, and a keybag can be exploded yet shields the floor.
    const Answers table[] = {
        {CandyType::Jar, true, false, true, false, {1, 1}},
        {CandyType::ColorBox, true, false, false, false, {1, 1}},
        {CandyType::Padlock, true, false, false, false, {1, 1}},
        {CandyType::Timebomb, true, true, true, false, {1, 1}},
        {CandyType::Stone, false, false, false, true, {1, 1}},
        {CandyType::Drop, false, false, true, false, {1, 1}},
        {CandyType::WoodenBox, true, false, false, false, {1, 1}},
        {CandyType::Keybag, true, false, false, true, {1, 1}},
        {CandyType::Letter, true, false, true, false, {1, 1}},
        {CandyType::Crystal, true, false, true, false, {1, 1}},
        {CandyType::Mirror, true, false, true, false, {1, 1}},
        {CandyType::Vault, true, false, false, false, {2, 2}},
        {CandyType::Bigcup, false, false, true, false, {2, 2}},
        {CandyType::Tile, false, false, false, false, {1, 1}},
        {CandyType::Frozen, true, false, false, true, {1, 1}},
        {CandyType::Tied, true, false, false, false, {1, 1}},
        {CandyType::PadlockChain, true, false, false, true, {1, 1}},
    };
    for (const Answers& a : table) {
        SCOPED_TRACE(int(a.type));
        // Spawned red, at level 1 and without a board, so the answers have to come from the candy
        // alone.
        CandySprite* candy = factory->spawnCandySprite({a.type, CandyColor::Red, 1}, nullptr);
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(candy->isExplodable(), a.explodable);
        EXPECT_EQ(candy->isMatchable(), a.matchable);
        EXPECT_EQ(candy->isMovable(), a.movable);
        EXPECT_EQ(candy->isBottomCoverable(), a.shieldsFloor);
        EXPECT_EQ(candy->getCandySize(), a.size);
        // Not a column of the table because Stone is the one type here that differs.
        EXPECT_EQ(candy->isConveyable(), a.type != CandyType::Stone);
        factory->returnCandySprite(candy);
    }
    // Neighbour rules by colour.
    auto byNeighbour = [&](CandyKind kind, CandyColor c) {
        CandySprite* candy = factory->spawnCandySprite(kind, nullptr);
        // Asked before the candy is returned, since after that it belongs to the factory again.
        const bool answer = candy->isExplodableByNeighbor(c);
        factory->returnCandySprite(candy);
        return answer;
    };
    EXPECT_TRUE(byNeighbour({CandyType::Mirror, CandyColor::None, 0}, CandyColor::Red));
    // The same mirror refuses a neighbour without a colour, so the answer depends on the argument
    // and not just on the type.
    EXPECT_FALSE(byNeighbour({CandyType::Mirror, CandyColor::None, 0}, CandyColor::None));
    // Explodable in the table above, yet not from beside, even by its own colour: the two
    // questions are separate.
    EXPECT_FALSE(byNeighbour({CandyType::Timebomb, CandyColor::Red, 5}, CandyColor::Red));
    EXPECT_FALSE(byNeighbour({CandyType::Tied, CandyColor::None, 1}, CandyColor::Red));
    EXPECT_TRUE(byNeighbour({CandyType::Frozen, CandyColor::None, 1}, CandyColor::Orange));
    EXPECT_FALSE(byNeighbour({CandyType::Key, CandyColor::None, 0}, CandyColor::Red));
}
