// The candy factory: pictures per kind, pools that hand objects back clean, effects and score labels.
#include <set>
#include <typeindex>

#include "board/BoardFixture.h"
#include "candy/BigCandySprite.h"
#include "candy/BottomCandySprite.h"
#include "candy/CandyPicture.h"
#include "candy/TopCandySprite.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "pro/Util.h"

namespace {

// Loads a small empty level after the base set-up but builds no board, so candies can be spawned
// with a null board. Tests that need a board make one themselves.
class SpawnManagerTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function alone. Without this check the
        // level would still be loaded on a fixture that was not fully set up.
        if (IsSkipped()) return;
        loadEmptyLevel({{3, 5}});
    }
    // Gives the shared factory. Checks such as a pool size of exactly 1 after one return hold only
    // if its pools were empty when the test began.
    static SpawnManager& factory() { return *SpawnManager::getInstance(); }
};

// The number in a coloured file name is the colour's value minus one: Yellow is 4 and gives `_3`,
// Red is 3 and gives `_2`. A level may pick the file, as drop 2 and ice 2 do, or leave the kind
// with no picture, as vault 1 does. Type 39 is past the last type and gets an empty name like
// None.
TEST(CandyPictureTest, EachKindHasItsPicture) {
    const struct {
        CandyKind kind;
        const char* name;
    } cases[] = {
        {{CandyType::Color, CandyColor::Green, 0}, "images/plist/img_candy/block_0.png"},
        {{CandyType::Horizontal, CandyColor::Orange, 0}, "effect/hori_5.csb"},
        {{CandyType::Bomb, CandyColor::Red, 0}, "effect/bomb_new.csb"},
        {{CandyType::Jar, CandyColor::None, 0}, "images/plist/img_candy/pot-normal.png"},
        {{CandyType::Jar, CandyColor::Blue, 0}, "images/plist/img_candy/pot-1.png"},
        {{CandyType::Drop, CandyColor::None, 2}, "images/plist/img_candy/drop_2.png"},
        {{CandyType::Letter, CandyColor::None, 0}, "images/plist/img_candy/letter0.png"},
        {{CandyType::Vault, CandyColor::None, 0}, "effect/vault.csb"},
        {{CandyType::Vault, CandyColor::None, 1}, ""},
        {{CandyType::Bigcup, CandyColor::None, 1}, ""},
        {{CandyType::Ground, CandyColor::None, 3}, "images/plist/img_candy/ground_1.png"},
        {{CandyType::Frozen, CandyColor::None, 2}, "images/plist/img_candy/ice_2.png"},
        {{CandyType::None, CandyColor::None, 0}, ""},
        {{CandyType(39), CandyColor::None, 0}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpawnManager::getCandySpriteFrameName(c.kind), c.name) << int(c.kind.type);
}

// Every picture the factory asks for, over the colours and levels the kinds take in play.
// Without the asset tree candies are still made: an empty node stands for the picture, and the
// log names each missing sheet or layout once, however many candies use it.
TEST(CandyPictureTest, AMissingSheetOrLayoutGivesEmptyNodesAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be taken out again before the
    // test ends.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    // Two different frames and one repeat, all from the same sheet: the log has to go by sheet and
    // not by frame, so three requests leave one line.
    for (const char* frame : {"test/no_sheet/a.png", "test/no_sheet/b.png", "test/no_sheet/a.png"}) {
        engine::RefPtr<engine::Node> still(CandyPicture::createStill(frame));
        ASSERT_NE(still.get(), nullptr);
        // The replacement is a plain node, so code that casts a picture to Sprite gets null here
        // and must cope with it.
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(still.get()), nullptr);
    }
    EXPECT_FALSE(CandyPicture::hasLayout("test/no_layout.csb"));
    EXPECT_FALSE(CandyPicture::hasLayout("test/no_layout.csb"));
    engine::setLogSink({});
    // Five requests, two lines: one for the sheet and one for the layout, in the order they were
    // first asked for. The assertion stops the test before the lines are indexed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'test/no_sheet'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'test/no_layout.csb'"), std::string::npos) << lines[1];
}

// Walks type, colour and level, asks the factory for each name and looks it up where that sort of
// picture lives. A renamed or missing asset therefore fails here, with its name in the message.
TEST_F(SpawnManagerTest, EveryPictureTheFactoryNamesIsInTheAssetTree) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    // First and last level to try for a type, both included. The default {0, 0} still gives one
    // pass, at level 0.
    auto levels = [](CandyType t) -> std::pair<int, int> {
        switch (t) {
        case CandyType::Drop:
            return {1, 2};
        case CandyType::WoodenBox:
        case CandyType::Bear:
        case CandyType::Button:
        case CandyType::Jelly:
        case CandyType::IceCookie:
        case CandyType::Frozen:
        case CandyType::Tied:
            return {1, 3};
        case CandyType::Letter:
            return {0, 5};
        case CandyType::Vault:
        case CandyType::Bigcup:
        case CandyType::Bookshelf:
        case CandyType::Umbrella:
            return {0, 1};
        default:
            return {0, 0};
        }
    };
    int checked = 0;
    // Types run from 1 to 38; 0 is None and 39 is already out of range.
    for (int t = 1; t <= 38; ++t) {
        const auto [first, last] = levels(CandyType(t));
        for (int color = 0; color <= 6; ++color)
            for (int lv = first; lv <= last; ++lv) {
                const std::string name =
                    SpawnManager::getCandySpriteFrameName({CandyType(t), CandyColor(color), lv});
                // No name means the kind draws nothing at this level, such as a vault at level 1,
                // and is not an error.
                if (name.empty()) continue;
                // Kinds drawn by colour are always made with one (colourable kinds take a level colour).
                if (color == 0 && name.find("_-1") != std::string::npos) continue;
                // The length test comes first because `size() - 4` is unsigned: for a three-letter
                // name it would wrap round and substr would throw.
                const bool isLayout = name.size() > 4 && name.substr(name.size() - 4) == ".csb";
                // A layout is a file of its own on disk, while a still picture is a frame inside a
                // loaded sheet, so each is looked up in a different place.
                const bool found = isLayout ? std::filesystem::exists(assetRoot + name)
                                            : engine::SpriteFrameCache::getInstance().hasSpriteFrame(name);
                EXPECT_TRUE(found) << name;
                ++checked;
            }
    }
    // Keeps the sweep from passing on nothing, for example if names came back empty. The ranges
    // above give 62 type and level pairs, times 7 colours, so at most 434 names are checked.
    EXPECT_GT(checked, 100);
    // The pictures obstacles show themselves: grounds by shape, the still pictures collected objects
    // fly with, and the effects and particle pieces of their hits.
    for (const char* frame :
         {"images/plist/img_candy/ground_2.png", "images/plist/img_candy/ground_3.png",
          "images/plist/img_candy/ground_4.png", "images/plist/img_candy/fire_flame.png",
          "images/plist/img_candy/bear.png", "images/plist/img_candy/button.png",
          "images/plist/img_candy/crown.png", "images/plist/img_candy/Oven_ball.png",
          "images/plist/img_candy/book_4.png", "images/particlePieces/ice_oven.png",
          "images/particlePieces/wired.png", "images/particlePieces/padlock_chain.png",
          "images/particlePieces/pot_Break_01.png", "images/particlePieces/box_nomal_splinter_02.png",
          "images/particlePieces/Par_Lava_break.png", "images/particlePieces/crown.png",
          "images/particlePieces/letter1.png", "images/particlePieces/letter5.png"})
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance().hasSpriteFrame(frame)) << frame;
    for (const char* file : {"effect/timeBomb_bang.csb", "effect/convert_special.csb",
                             "effect/explode_bookshelf.csb", "effect/explode_umbrella.csb"})
        EXPECT_TRUE(std::filesystem::exists(assetRoot + file)) << file;
}

// Creates one candy per type and compares dynamic classes. A new type fails here if it falls back
// to a bare layer class or shares a class with another type.
TEST_F(SpawnManagerTest, EveryTypeHasAClassOfItsOwn) {
    std::set<std::type_index> classes;
    for (int t = 1; t <= 38; ++t) {
        CandySprite* candy = factory().createCandySprite(CandyType(t));
        ASSERT_NE(candy, nullptr) << t;
        // typeid on the dereferenced pointer gives the class of the object itself, not the
        // declared CandySprite.
        const std::type_index made(typeid(*candy));
        for (const std::type_index base :
             {std::type_index(typeid(CandySprite)), std::type_index(typeid(BigCandySprite)),
              std::type_index(typeid(TopCandySprite)), std::type_index(typeid(BottomCandySprite))})
            EXPECT_NE(made, base) << t;
        // insert reports false when the class is already in the set, which means an earlier type
        // uses it too.
        EXPECT_TRUE(classes.insert(made).second) << t;
    }
}

// The layer of a type shows in its base class: jelly lies at the bottom, the padlock chain on top,
// and the umbrella is a big candy.
TEST_F(SpawnManagerTest, ClassesFollowTheLayerOfTheirType) {
    EXPECT_EQ(factory().createCandySprite(CandyType::None), nullptr);
    EXPECT_EQ(factory().createCandySprite(CandyType(39)), nullptr);
    EXPECT_NE(dynamic_cast<BottomCandySprite*>(factory().createCandySprite(CandyType::Jelly)), nullptr);
    EXPECT_NE(dynamic_cast<TopCandySprite*>(factory().createCandySprite(CandyType::PadlockChain)), nullptr);
    EXPECT_NE(dynamic_cast<BigCandySprite*>(factory().createCandySprite(CandyType::Umbrella)), nullptr);
    // Spawning has to pass on the null that creation gives for None rather than try to initialise
    // it.
    EXPECT_EQ(factory().spawnCandySprite({CandyType::None, CandyColor::None, 0}, nullptr), nullptr);
}

// Spawns a candy, changes its state, returns it and spawns again. The pool must hand out the same
// object with nothing left from its first use, since a stale function or path would act on the
// next board.
TEST_F(SpawnManagerTest, AReturnedCandyComesBackFullyReinitialised) {
    CandySprite* candy = factory().spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, nullptr);
    ASSERT_NE(candy, nullptr);
    engine::Node* firstPicture = candy->image;
    ASSERT_NE(firstPicture, nullptr);
    // Dirty every field a use on the board touches.
    candy->row = 3;
    candy->col = 4;
    candy->state = CandySprite::Destroying;
    candy->destroyed = candy->reserved = candy->placedOutside = true;
    candy->pendingDestroys = 2;
    candy->function = CandyFunction::Cross;
    candy->targetColor = CandyColor::Blue;
    candy->path.addMove(1, 0, 0);
    candy->setRotation(30.0f);
    candy->setVisible(false);
    factory().returnCandySprite(candy);
    EXPECT_EQ(factory().getCandyPoolSize(CandyType::Color), 1);

    // Handed out to a board of the level this time.
    makeLayer();
    buildBoard();
    // The colour is left as None on purpose, so that the spawn has to pick one from the board's
    // level. The pool holds one candy, so it must be the one handed out.
    CandySprite* again = factory().spawnCandySprite({CandyType::Color, CandyColor::None, 0}, board);
    EXPECT_EQ(again, candy);
    EXPECT_EQ(factory().getCandyPoolSize(CandyType::Color), 0);
    // Row and column -1 mark a candy that has no cell.
    EXPECT_EQ(again->row, -1);
    EXPECT_EQ(again->col, -1);
    EXPECT_EQ(again->state, CandySprite::OffBoard);
    EXPECT_FALSE(again->destroyed || again->reserved || again->placedOutside);
    EXPECT_EQ(again->pendingDestroys, 0);
    EXPECT_EQ(again->function, CandyFunction::Default);
    EXPECT_EQ(again->path.getCount(), 0);
    EXPECT_FLOAT_EQ(again->getRotation(), 0.0f);
    EXPECT_TRUE(again->isVisible());
    // A colourless colourable kind takes one of the level's colours and its picture.
    EXPECT_GE(int(again->kind.color), 1);
    EXPECT_LE(int(again->kind.color), 4);
    EXPECT_EQ(again->frameName, SpawnManager::getCandySpriteFrameName(again->kind));
    // One child means the first picture was removed when the second was made, not left underneath
    // it.
    EXPECT_EQ(again->getChildrenCount(), 1u);
    // Without the asset tree the picture is an empty node, so the sprite cast below would give
    // null.
    if (!pictures) return;
    auto* sprite = dynamic_cast<engine::Sprite*>(again->image);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName(again->frameName));
    factory().returnCandySprite(again);
}

// A game with a factory of its own shares no pools: its candies go back to the factory that made
// them, however they leave the board.
TEST_F(SpawnManagerTest, ACandyGoesBackToTheFactoryThatMadeIt) {
    SpawnManager own;
    CandySprite* candy = own.spawnCandySprite({CandyType::Color, CandyColor::Red, 0}, nullptr);
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->factory, &own);
    // Ends the candy's use without a board. It must go through the candy's own factory pointer;
    // going through the shared instance would raise the other count to 1.
    candy->abandonFlight();
    EXPECT_EQ(own.getCandyPoolSize(CandyType::Color), 1);
    EXPECT_EQ(factory().getCandyPoolSize(CandyType::Color), 0);
}

// Follows one candy through three kinds: vertical, horizontal and plain. The object stays the same
// while its picture and timeline are replaced.
TEST_F(SpawnManagerTest, AnimatedPicturesComeFromTheirLayoutWithATimeline) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    CandySprite* striped = factory().spawnCandySprite({CandyType::Vertical, CandyColor::Yellow, 0}, nullptr);
    EXPECT_EQ(striped->frameName, "effect/vert_3.csb");
    EXPECT_NE(striped->image, nullptr);
    ASSERT_NE(striped->timeline, nullptr);
    // Shown, it plays its spawn animation once and then idles; so does a picture made while shown.
    scene->addChild(striped);
    EXPECT_EQ(striped->timeline->getCurrentAnimation(), "spawn");
    // One second is longer than the spawn animation, so by now the timeline must have moved on to
    // its idle one.
    stepSeconds(1.0f);
    EXPECT_EQ(striped->timeline->getCurrentAnimation(), "normal");
    EXPECT_TRUE(striped->timeline->isPlaying());
    // The candy is already in the scene and does not enter it again, so making the picture has to
    // start the spawn animation itself.
    striped->initWithKind({CandyType::Horizontal, CandyColor::Red, 0}, nullptr);
    EXPECT_EQ(striped->frameName, "effect/hori_2.csb");
    EXPECT_EQ(striped->timeline->getCurrentAnimation(), "spawn");
    // Made again as a plain candy, it drops the animation for a sprite.
    striped->initWithKind({CandyType::Color, CandyColor::Green, 0}, nullptr);
    // The pointer must be cleared along with the layout, or later code would drive an animation
    // whose picture is gone.
    EXPECT_EQ(striped->timeline, nullptr);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(striped->image), nullptr);
    EXPECT_EQ(striped->getChildrenCount(), 1u);
    striped->removeFromParent();
}

// Line effects have a pool per colour, at the type's index plus the colour: LineV 9 plus Yellow 4
// is 13, LineH 2 plus Red 3 is 5. The blast stays at 16 and the candy's death at 0 whatever the
// colour.
TEST_F(SpawnManagerTest, EffectsUseThePoolOfTheirColouredVariant) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    EXPECT_EQ(factory().spawnEffect(EffectType(17), CandyColor::None), nullptr);
    EXPECT_EQ(factory().createEffect(EffectType(17), true), nullptr);

    const struct {
        EffectType type;
        CandyColor color;
        int pool;
    } cases[] = {{EffectType::LineV, CandyColor::None, 9},
                 {EffectType::LineV, CandyColor::Yellow, 13},
                 {EffectType::LineH, CandyColor::Red, 5},
                 {EffectType::BombBlast, CandyColor::Yellow, 16},
                 {EffectType::CandyDie, CandyColor::Blue, 0}};
    for (const auto& c : cases) {
        engine::Node* node = factory().spawnEffect(c.type, c.color);
        ASSERT_NE(node, nullptr) << c.pool;
        // The node alone is passed back, so the factory must know by itself which pool it came
        // from.
        factory().returnEffect(node);
        EXPECT_EQ(factory().getEffectPoolSize(c.pool), 1) << c.pool;
        // The same node must come out again, which shows that spawning and returning agree on the
        // index.
        EXPECT_EQ(factory().spawnEffect(c.type, c.color), node) << c.pool;
        EXPECT_EQ(factory().getEffectPoolSize(c.pool), 0);
        factory().returnEffect(node);
    }
    // The blast shows the bomb's colour.
    engine::Node* blast = factory().spawnEffect(EffectType::BombBlast, CandyColor::Yellow);
    // The bomb's picture is a named child inside the blast, recoloured at spawn. This node was
    // pooled by the loop above, so the colour has to be set on reuse too.
    auto* candy = dynamic_cast<engine::Sprite*>(pro::Util::getChildByName(blast, "candy"));
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->getSpriteFrame(), engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                           "images/plist/img_candy/block_bomb_3.png"));
    factory().returnEffect(blast);
    // A node the factory did not make for a pool is not taken.
    factory().returnEffect(engine::Node::create());
    factory().returnEffect(nullptr);
    // The one node here is the CandyDie effect from the loop. A stray node wrongly filed under
    // index 0 would make it 2.
    EXPECT_EQ(factory().getEffectPoolSize(0), 1);
}

// Even a name with no matching animation must end: the callback runs once, the node leaves the
// scene and its pool gets it back. Otherwise one wrong name would leave an effect on screen for
// good.
TEST_F(SpawnManagerTest, AnEffectPlayedOnceGoesBackToItsPool) {
    int finished = 0;
    engine::Node* node = factory().spawnEffect(EffectType::BombBlast, CandyColor::Red, "no such animation",
                                               [&](engine::Node*) { ++finished; });
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    stepSeconds(5.0f);
    EXPECT_EQ(finished, 1);
    // The node can still be read after leaving its parent because the pool now keeps it.
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(factory().getEffectPoolSize(16), 1);
}

TEST_F(SpawnManagerTest, ScoreLabelsGroupThousandsAndComeBackReset) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    engine::Label* label = factory().spawnScoreLabel(1234567, CandyColor::Red);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1,234,567");
    EXPECT_EQ(label->getColor(), gCandyColors[int(CandyColor::Red)]);
    // Stands for a label that has faded out. If the reset missed opacity, the next score would be
    // invisible.
    label->setOpacity(0);
    factory().returnScoreLabel(label);
    engine::Label* again = factory().spawnScoreLabel(80, CandyColor::Green);
    EXPECT_EQ(again, label);
    EXPECT_EQ(again->getString(), "80");
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(again->getColor(), gCandyColors[int(CandyColor::Green)]);
    factory().returnScoreLabel(again);
}

// Labels float over neighbouring cells at once: a run's three-digit scores must not touch.
TEST_F(SpawnManagerTest, AThreeDigitScoreFitsInsideOneCell) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    engine::Label* label = factory().spawnScoreLabel(620, CandyColor::Blue);
    ASSERT_NE(label, nullptr);
    // The content size is before scaling, so it takes the scale to get the width on screen. For a
    // cell 100 wide it must lie between 50 and 90: large enough to read, with a gap to the next
    // label.
    const float shown = label->getContentSize().width * label->getScaleX();
    EXPECT_GT(shown, 0.5f * gMatchDefCellSize.width);
    EXPECT_LT(shown, 0.9f * gMatchDefCellSize.width);
    factory().returnScoreLabel(label);
}

// What a scene left out when it went away comes back; what is still held stays out.
TEST_F(SpawnManagerTest, ObjectsNobodyHoldsAnyMoreAreReclaimedIntoTheirPools) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    engine::Label* abandonedLabel = factory().spawnScoreLabel(610, CandyColor::Red);
    engine::Node* abandonedEffect = factory().spawnEffect(EffectType::BombBlast, CandyColor::Red);
    CandySprite* abandonedCandy = factory().spawnCandySprite({CandyType::Color, CandyColor::Blue, 0}, board);
    engine::Label* shownLabel = factory().spawnScoreLabel(620, CandyColor::Green);
    scene->addChild(shownLabel);
    // Of the same type as the abandoned blast, so the two differ only in who holds them.
    engine::RefPtr<engine::Node> heldEffect(factory().spawnEffect(EffectType::BombBlast, CandyColor::Red));
    ASSERT_TRUE(abandonedLabel && abandonedEffect && abandonedCandy && shownLabel && heldEffect);
    // Sizes are read after the spawns, so the checks below measure what reclaiming alone adds.
    const int candies = factory().getCandyPoolSize(CandyType::Color);
    const int labels = factory().getLabelPoolSize();
    const int effects = factory().getEffectPoolSize(16);
    step(); // the new objects leave the autorelease pool

    // Label, effect and candy make three. Without the step above, the autorelease pool would still
    // hold new objects and they would seem to be in use.
    EXPECT_EQ(factory().reclaimAbandoned(), 3);
    EXPECT_EQ(factory().getLabelPoolSize(), labels + 1);
    EXPECT_EQ(factory().getEffectPoolSize(16), effects + 1);
    EXPECT_EQ(factory().getCandyPoolSize(CandyType::Color), candies + 1);
    EXPECT_EQ(factory().spawnScoreLabel(1, CandyColor::Red), abandonedLabel);
    // Pooled objects are not taken twice.
    factory().returnScoreLabel(abandonedLabel);
    // A pooled object has no outside holder either, so reclaiming must tell it from an abandoned
    // one, or it would enter its pool twice and be handed to two users.
    EXPECT_EQ(factory().reclaimAbandoned(), 0);
}

TEST_F(SpawnManagerTest, PreloadFillsThePoolsTheFirstCascadesNeed) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    factory().preloadResources();
    for (CandyType t : {CandyType::Horizontal, CandyType::Vertical, CandyType::Bomb})
        EXPECT_EQ(factory().getCandyPoolSize(t), 20);
    // Pairs of pool index and size. Plain lines, 2 and 9, get none, while the coloured ones are
    // sampled at both ends of their ranges, 3 and 8, then 10 and 15.
    const std::pair<int, int> effects[] = {{0, 90}, {1, 30},  {2, 0},   {3, 30}, {8, 30},
                                           {9, 0},  {10, 30}, {15, 30}, {16, 90}};
    for (const auto& [index, size] : effects)
        EXPECT_EQ(factory().getEffectPoolSize(index), size) << index;
    factory().clear();
    EXPECT_EQ(factory().getCandyPoolSize(CandyType::Bomb), 0);
}

} // namespace
