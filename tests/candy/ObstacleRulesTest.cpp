// One-cell obstacles, collectibles and blockers: what hits each takes and from what, what each hit
// changes, what it refuses, and which goal counts it.
#include <vector>

#include "candy/ObstacleFixture.h"
#include "engine/render/Sprite.h"

namespace {

struct Case {
    const char* name;
    CandyKind kind;
    int goal; // TargetId the level asks for
    std::vector<Hit> hits;
    bool removed;
    int levelAfter; // when it stays
    int counted;    // taken off the goal
};

const CandyColor kGreen = CandyColor::Green, kBlue = CandyColor::Blue, kRed = CandyColor::Red;

const std::vector<Case> kCases = {
    {"colourless jar, any match beside it",
     {CandyType::Jar, CandyColor::None, 0},
     10,
     {besideMatch(kGreen)},
     true,
     0,
     1},
    {"blue jar, green match beside it", {CandyType::Jar, kBlue, 0}, 10, {besideMatch(kGreen)}, false, 0, 0},
    {"blue jar, blue match beside it", {CandyType::Jar, kBlue, 0}, 10, {besideMatch(kBlue)}, true, 0, 1},
    {"blue jar, line", {CandyType::Jar, kBlue, 0}, 10, {kLine}, true, 0, 1},
    {"red colour box, green match beside it",
     {CandyType::ColorBox, kRed, 0},
     14,
     {besideMatch(kGreen)},
     false,
     0,
     0},
    {"red colour box, red match beside it",
     {CandyType::ColorBox, kRed, 0},
     14,
     {besideMatch(kRed)},
     true,
     0,
     1},
    {"red colour box, bomb", {CandyType::ColorBox, kRed, 0}, 14, {kLine}, true, 0, 1},
    {"wooden box 3, two matches",
     {CandyType::WoodenBox, CandyColor::None, 3},
     13,
     {besideMatch(kGreen), besideMatch(kRed)},
     false,
     1,
     0},
    {"wooden box 3, three hits",
     {CandyType::WoodenBox, CandyColor::None, 3},
     13,
     {besideMatch(kGreen), kLine, kBooster},
     true,
     0,
     1},
    {"fireplace, match", {CandyType::Fireplace, CandyColor::None, 5}, 15, {besideMatch(kBlue)}, true, 0, 1},
    {"iron box, match beside it",
     {CandyType::IronBox, CandyColor::None, 0},
     21,
     {besideMatch(kGreen)},
     false,
     0,
     0},
    {"iron box, line", {CandyType::IronBox, CandyColor::None, 0}, 21, {kLine}, true, 0, 1},
    {"iron box, rainbow", {CandyType::IronBox, CandyColor::None, 0}, 21, {kRainbow}, true, 0, 1},
    {"lava, match", {CandyType::Lava, CandyColor::None, 0}, 22, {besideMatch(kGreen)}, true, 0, 1},
    {"bear 2, one match", {CandyType::Bear, CandyColor::None, 2}, 23, {besideMatch(kGreen)}, false, 1, 0},
    {"bear 2, two hits",
     {CandyType::Bear, CandyColor::None, 2},
     23,
     {besideMatch(kGreen), kLine},
     true,
     0,
     1},
    {"letter 2, one match", {CandyType::Letter, CandyColor::None, 2}, 19, {besideMatch(kGreen)}, false, 1, 0},
    {"letter 2, two hits",
     {CandyType::Letter, CandyColor::None, 2},
     19,
     {besideMatch(kGreen), besideMatch(kRed)},
     true,
     0,
     1},
    {"letter 0, any hit", {CandyType::Letter, CandyColor::None, 0}, 19, {kLine}, true, 0, 1},
    {"button 3, two hits",
     {CandyType::Button, CandyColor::None, 3},
     25,
     {besideMatch(kGreen), kLine},
     false,
     1,
     0},
    {"button 3, three hits",
     {CandyType::Button, CandyColor::None, 3},
     25,
     {besideMatch(kGreen), kLine, kLine},
     true,
     0,
     1},
    {"button 2, triggered", {CandyType::Button, CandyColor::None, 2}, 25, {kTrigger}, false, 2, 0},
    {"shown crown, match", {CandyType::Crown, CandyColor::None, 0}, 18, {besideMatch(kGreen)}, true, 0, 1},
    {"hidden crown, match", {CandyType::Crown, CandyColor::None, 1}, 18, {besideMatch(kGreen)}, false, 1, 0},
    {"hidden crown, line", {CandyType::Crown, CandyColor::None, 1}, 18, {kLine}, false, 1, 0},
    {"crystal, one hit lights it",
     {CandyType::Crystal, CandyColor::None, 0},
     20,
     {besideMatch(kGreen)},
     false,
     2,
     0},
    {"crystal, two hits in a turn",
     {CandyType::Crystal, CandyColor::None, 0},
     20,
     {besideMatch(kGreen), kLine},
     true,
     0,
     1},
    {"lamp, hit lights it",
     {CandyType::Lamp, CandyColor::None, 0},
     24,
     {besideMatch(kGreen), kLine},
     false,
     1,
     0},
    {"lamp, board trigger", {CandyType::Lamp, CandyColor::None, 0}, 24, {kBoardTrigger}, true, 0, 1},
    {"stone, every hit",
     {CandyType::Stone, CandyColor::None, 0},
     9,
     {besideMatch(kGreen), kLine, kRainbow, kBooster},
     false,
     0,
     0},
    {"drop, every hit",
     {CandyType::Drop, CandyColor::None, 1},
     11,
     {besideMatch(kGreen), kLine, kRainbow, kBooster},
     false,
     1,
     0},
    {"keybag without a key goal",
     {CandyType::Keybag, CandyColor::None, 0},
     9,
     {besideMatch(kGreen), kLine},
     false,
     0,
     0},
    {"red padlock, green match", {CandyType::Padlock, kRed, 0}, 9, {besideMatch(kGreen)}, false, 0, 0},
    {"red padlock, red match", {CandyType::Padlock, kRed, 0}, 9, {besideMatch(kRed)}, true, 0, 0},
    {"red padlock, line", {CandyType::Padlock, kRed, 0}, 9, {kLine}, true, 0, 0},
    {"mirror, line", {CandyType::Mirror, CandyColor::None, 0}, 9, {kLine, kBooster}, false, 0, 0},
};

} // namespace

TEST_F(ObstacleTest, EachObstacleTakesTheHitsItsRulesSayAndCountsForItsGoal) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        freshBoard(c.goal);
        const int before = goalLeft();
        CandySprite* obstacle = place(4, 4, c.kind);
        ASSERT_NE(obstacle, nullptr);
        for (const Hit& hit : c.hits)
            apply(hit, 4, 4);
        stepSeconds(1.0f);
        EXPECT_EQ(board->getCandy(4, 4) == obstacle, !c.removed);
        if (!c.removed) {
            EXPECT_EQ(obstacle->kind.level, c.levelAfter);
            EXPECT_EQ(obstacle->state, CandySprite::Idle);
        }
        EXPECT_EQ(before - goalLeft(), c.counted);
    }
}

TEST_F(ObstacleTest, CapabilityAnswersFollowTheTable) {
    buildBoardWith({{3, 5}});
    SpawnManager* factory = SpawnManager::getInstance();
    struct Answers {
        CandyType type;
        bool explodable, matchable, movable, shieldsFloor;
        pro::IntVec2 size;
    };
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
        CandySprite* candy = factory->spawnCandySprite({a.type, CandyColor::Red, 1}, nullptr);
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(candy->isExplodable(), a.explodable);
        EXPECT_EQ(candy->isMatchable(), a.matchable);
        EXPECT_EQ(candy->isMovable(), a.movable);
        EXPECT_EQ(candy->isBottomCoverable(), a.shieldsFloor);
        EXPECT_EQ(candy->getCandySize(), a.size);
        EXPECT_EQ(candy->isConveyable(), a.type != CandyType::Stone);
        factory->returnCandySprite(candy);
    }
    // Neighbour rules by colour.
    auto byNeighbour = [&](CandyKind kind, CandyColor c) {
        CandySprite* candy = factory->spawnCandySprite(kind, nullptr);
        const bool answer = candy->isExplodableByNeighbor(c);
        factory->returnCandySprite(candy);
        return answer;
    };
    EXPECT_TRUE(byNeighbour({CandyType::Mirror, CandyColor::None, 0}, CandyColor::Red));
    EXPECT_FALSE(byNeighbour({CandyType::Mirror, CandyColor::None, 0}, CandyColor::None));
    EXPECT_FALSE(byNeighbour({CandyType::Timebomb, CandyColor::Red, 5}, CandyColor::Red));
    EXPECT_FALSE(byNeighbour({CandyType::Tied, CandyColor::None, 1}, CandyColor::Red));
    EXPECT_TRUE(byNeighbour({CandyType::Frozen, CandyColor::None, 1}, CandyColor::Orange));
    EXPECT_FALSE(byNeighbour({CandyType::Key, CandyColor::None, 0}, CandyColor::Red));
}
