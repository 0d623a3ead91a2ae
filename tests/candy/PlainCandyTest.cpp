// The plain candy's break, the factory's classes for the plain and special candies, and how the
// board puts a new special on a cell.
#include "candy/BombCandySprite.h"
#include "candy/CandyPatternFixture.h"
#include "candy/ColorCandySprite.h"
#include "candy/HorizontalCandySprite.h"
#include "candy/RainbowCandySprite.h"
#include "candy/VerticalCandySprite.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// Checks three things about ordinary candies: how one breaks, which class the factory gives each
// kind, and what convertCandy leaves on a cell. The tests act through destroy, spawnCandySprite or
// convertCandy and then read what was recorded in view->shown, the played sounds and the level's
// counters. The goal decides which way a destroyed red candy goes: with goal 2 it breaks into
// pieces, with goal 3 it flies to the goal and shows no break. Time moves only through step and
// stepSeconds, so the timing checks count frames of a sixtieth of a second.
TEST_F(SpecialCandyTest, APlainCandyBreaksIntoPiecesOfItsColourAndShrinksAway) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    buildBoardWith({{2, 5}});
    CandySprite* candy = place(6, 3, kindOf(CandyType::Color, CandyColor::Red));
    candy->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    EXPECT_EQ(played("music/Break-Block.mp3"), 1);
    // The order matters below: the flash is shown first and the pieces second. The assert also
    // guards the two index reads.
    ASSERT_EQ(view->shown.size(), 2u);
    const auto& flash = view->shown[0];
    // Held here to see it leave once its timeline ends.
    engine::RefPtr<engine::Node> keepFlash(flash.node);
    EXPECT_TRUE(flash.below);
    EXPECT_FALSE(flash.withAction);
    EXPECT_EQ(flash.node->getParent(), layer->belowEffectLayer);
    const auto& pieces = view->shown[1];
    EXPECT_FALSE(pieces.below);
    EXPECT_EQ(pieces.pos, board->getCellPos(6, 3));
    auto* particles = dynamic_cast<engine::ParticleSystem*>(pieces.node.get());
    ASSERT_NE(particles, nullptr);
    engine::SpriteFrame* red = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
        "images/particlePieces/mission - block_2.png");
    ASSERT_NE(red, nullptr);
    // Compares pointers, so the particles must use the very frame held by the cache.
    EXPECT_EQ(particles->getPicture(), red);
    step(7); // 0.117 s of the 0.13 s shrink
    // If the shrink is linear from 1, the scale is about 0.10 here.
    EXPECT_LT(candy->getScaleX(), 0.2f);
    // Nine frames in all, 0.15 s, which is past the end of the shrink.
    step(2);
    EXPECT_EQ(candy->getParent(), nullptr);
    // The pieces go back to their pool after a second; the flash leaves with its timeline.
    stepSeconds(1.0f);
    EXPECT_EQ(particles->getParent(), nullptr);
    // One entry: the pieces came back to the pool of their effect type and can be used again.
    EXPECT_EQ(SpawnManager::getInstance()->getEffectPoolSize(int(EffectType::CandyDie)), 1);
    stepSeconds(2.0f);
    EXPECT_EQ(flash.node->getParent(), nullptr);
}

TEST_F(SpecialCandyTest, APlainCandyAGoalTakesShowsNoBreak) {
    buildBoardWith({{3, 5}});
    CandySprite* candy = place(6, 3, kindOf(CandyType::Color, CandyColor::Red));
    candy->destroy(1, ExplosionReason::Match, 0, false, CandyColor::None);
    // Read before any frame is stepped, so neither flash nor pieces may come from destroy itself.
    EXPECT_TRUE(view->shown.empty());
    EXPECT_EQ(played("music/Break-Block.mp3"), 0);
    // The count falls when the flight arrives, not when the candy is hit; the extra 0.2 s is a
    // margin.
    stepSeconds(0.2f + CandySprite::kFlightTime);
    EXPECT_EQ(level->targets[0].remaining, 4);
}

TEST_F(SpecialCandyTest, TheFactoryMakesEachCandysOwnClassAndTheyAllMatchMoveAndHitNeighbours) {
    buildBoardWith({{2, 5}});
    SpawnManager* factory = SpawnManager::getInstance();
    // Lambdas without captures convert to plain function pointers, which lets each row carry its
    // own cast. A cast also accepts a subclass of the named class.
    const std::pair<CandyType, bool (*)(CandySprite*)> cases[] = {
        {CandyType::Color, [](CandySprite* c) { return dynamic_cast<ColorCandySprite*>(c) != nullptr; }},
        {CandyType::Horizontal,
         [](CandySprite* c) { return dynamic_cast<HorizontalCandySprite*>(c) != nullptr; }},
        {CandyType::Vertical,
         [](CandySprite* c) { return dynamic_cast<VerticalCandySprite*>(c) != nullptr; }},
        {CandyType::Bomb, [](CandySprite* c) { return dynamic_cast<BombCandySprite*>(c) != nullptr; }},
        {CandyType::Rainbow, [](CandySprite* c) { return dynamic_cast<RainbowCandySprite*>(c) != nullptr; }},
    };
    for (const auto& [type, isOwnClass] : cases) {
        SCOPED_TRACE(int(type));
        CandySprite* candy = factory->spawnCandySprite(kindOf(type, CandyColor::Blue), board);
        ASSERT_NE(candy, nullptr);
        EXPECT_TRUE(isOwnClass(candy));
        EXPECT_TRUE(candy->isMatchable());
        EXPECT_TRUE(candy->isMovable());
        EXPECT_TRUE(candy->isEffectiveToNeighbors());
        EXPECT_TRUE(candy->isExplodable());
        // A match must not set off the plain or special candies beside it, even those of its own
        // colour.
        EXPECT_FALSE(candy->isExplodableByNeighbor(CandyColor::Blue));
        EXPECT_FALSE(candy->isBottomCoverable());
        factory->returnCandySprite(candy);
    }
    // A rainbow aimed at a colour forgets it when it is used again.
    CandySprite* rainbow = factory->spawnCandySprite(kindOf(CandyType::Rainbow), board);
    rainbow->targetColor = CandyColor::Red;
    // The next spawn can hand out this same object, so state left on it would show up in a new
    // candy.
    factory->returnCandySprite(rainbow);
    EXPECT_EQ(factory->spawnCandySprite(kindOf(CandyType::Rainbow), board)->targetColor, CandyColor::None);
}

TEST_F(SpecialCandyTest, ConvertingACellReplacesItsCandyWithTheNewSpecial) {
    struct Case {
        const char* name;
        ConvertType type;
        CandyKind made;
        // Null means that no effect sound at all may play, not just that none is named.
        const char* sound;
        bool flash;
    };
    // The last row casts a number to ConvertType to reach the case where the old candy goes,
    // nothing replaces it and no score is given.
    const Case cases[] = {
        {"horizontal", ConvertType::ToHorizontal, kindOf(CandyType::Horizontal, CandyColor::Red),
         "music/Change-Item.mp3", true},
        {"vertical", ConvertType::ToVertical, kindOf(CandyType::Vertical, CandyColor::Red),
         "music/Change-Item.mp3", true},
        {"bomb", ConvertType::ToBomb, kindOf(CandyType::Bomb, CandyColor::Red), "music/Change-Item.mp3",
         true},
        {"rainbow, colourless", ConvertType::ToRainbow, kindOf(CandyType::Rainbow), "music/Change-Star.mp3",
         true},
        {"lava, quietly", ConvertType::ToLava, kindOf(CandyType::Lava), nullptr, false},
        {"nothing", ConvertType(6), kindOf(CandyType::None), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildBoardWith({{2, 5}});
        CandySprite* old = place(3, 5, kindOf(CandyType::Color, CandyColor::Red));
        CandySprite* made = board->convertCandy({3, 5}, CandyColor::Red, c.type, 300, false);
        EXPECT_TRUE(old->destroyed);
        EXPECT_EQ(level->score, c.made.type == CandyType::None ? 0 : 300);
        EXPECT_EQ(view->countFile("effect/convert_special.csb"), c.flash ? 1 : 0);
        // Counts all effect sounds, so the replaced candy must not add a break sound of its own to
        // that of the conversion.
        EXPECT_EQ(audio().countCalls(engine::AudioOp::PlayEffect), c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), 1);
        }
        if (c.made.type == CandyType::None) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(board->getCandy(3, 5), nullptr);
        } else {
            ASSERT_NE(made, nullptr);
            // Compares the whole kind. Rainbow and lava come out colourless although red was
            // passed in.
            EXPECT_EQ(made->kind, c.made);
            EXPECT_EQ(board->getCandy(3, 5), made);
            // New: quiet at once, idle after 0.3 s.
            EXPECT_EQ(made->state, CandySprite::Converted);
            // 17 frames are 0.283 s, just short of the change; the next two reach 0.317 s.
            step(17);
            EXPECT_EQ(made->state, CandySprite::Converted);
            step(2);
            EXPECT_EQ(made->state, CandySprite::Idle);
        }
        // The counts of sounds and effects must start from zero in each row. Ending on SetUp
        // leaves a live fixture for the TearDown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

} // namespace
