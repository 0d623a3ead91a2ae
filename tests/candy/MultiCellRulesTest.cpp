// The 2 x 2 objects: vault, bookshelf, umbrella and big cup, how hits on any of their cells reach
// them, what they hand out, and how they fall, ride belts and pass warps (they do neither).
#include "board/Cell.h"
#include "candy/BookshelfCandySprite.h"
#include "candy/ObstacleFixture.h"
#include "candy/UmbrellaCandySprite.h"
#include "candy/VaultCandySprite.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LayerColor.h"
#include "pro/Util.h"

#include <functional>

namespace {

const BigCandySprite* masterAt(const Board* board, int row, int col) {
    auto* part = dynamic_cast<const BigCandySprite*>(board->getCandy(row, col));
    return part ? part->getMaster() : nullptr;
}

} // namespace

TEST_F(ObstacleTest, AVaultHandsOutABarPerHitOnAnyOfItsCellsAndGoesAfterTheSixth) {
    buildBoardWith({{26, 10}, {2, 50}});
    auto* vault = dynamic_cast<VaultCandySprite*>(placeBlock(3, 3, CandyType::Vault));
    // A line along its top row hits both top cells: two bars.
    const int wave = ++uid;
    for (int c : {3, 4})
        board->getCandy(3, c)->destroy(wave, ExplosionReason::Blast, 600, false, CandyColor::None);
    EXPECT_EQ(vault->barsLeft, 4);
    EXPECT_EQ(goalLeft(), 8);
    if (pictures) {
        EXPECT_FALSE(pro::Util::getChildByName(vault->image, "6")->isVisible());
    }
    if (pictures) {
        EXPECT_FALSE(pro::Util::getChildByName(vault->image, "5")->isVisible());
    }
    if (pictures) {
        EXPECT_TRUE(pro::Util::getChildByName(vault->image, "4")->isVisible());
    }
    apply(besideMatch(CandyColor::Red), 4, 3); // a part beside the match passes it on
    apply(kLineHit, 3, 3);
    apply(kRainbowHit, 4, 4);
    EXPECT_FALSE(blockGone(3, 3));
    apply(kBoosterHit, 3, 4);
    EXPECT_TRUE(blockGone(3, 3));
    EXPECT_EQ(goalLeft(), 4);
}

TEST_F(ObstacleTest, DelayedHitsOnABlockLetItsPartsReturnToRest) {
    buildBoardWith({{26, 10}, {29, 1}, {2, 50}});
    placeBlock(1, 1, CandyType::Vault);
    placeBlock(5, 5, CandyType::Umbrella);
    for (const pro::IntVec2& p :
         {pro::IntVec2{2, 2}, pro::IntVec2{1, 1}, pro::IntVec2{6, 5}, pro::IntVec2{5, 5}})
        board->getCandy(p.row, p.col)
            ->destroyDelay(0.1f, ++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
    stepSeconds(0.3f);
    for (const pro::IntVec2& p :
         {pro::IntVec2{2, 2}, pro::IntVec2{1, 1}, pro::IntVec2{6, 5}, pro::IntVec2{5, 5}}) {
        EXPECT_EQ(board->getCandy(p.row, p.col)->state, CandySprite::Idle) << p.row << "," << p.col;
        EXPECT_EQ(board->getCandy(p.row, p.col)->pendingDestroys, 0);
    }
    EXPECT_TRUE(board->checkQuiet());
}

TEST_F(ObstacleTest, AVaultWhoseGoalIsMetStillEmptiesButNoBarFlies) {
    buildBoardWith({{26, 1}, {2, 50}});
    auto* vault = dynamic_cast<VaultCandySprite*>(placeBlock(3, 3, CandyType::Vault));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(vault->barsLeft, 6 - k);
        apply(kLineHit, 3 + k % 2, 3);
        if (k == 0)
            EXPECT_EQ(goalLeft(), 0);
        else
            EXPECT_EQ(board->sweepCount, 0) << "a bar flew after the goal was met, hit " << k;
    }
    EXPECT_TRUE(blockGone(3, 3));
    EXPECT_EQ(SpawnManager::getInstance()->getCandyPoolSize(CandyType::Goldbar), 1);
}

TEST_F(ObstacleTest, OneExplosionWaveTakesOneBookHoweverManyShelfCellsItHits) {
    buildBoardWith({{28, 10}, {2, 50}});
    auto* shelf = dynamic_cast<BookshelfCandySprite*>(placeBlock(3, 3, CandyType::Bookshelf));
    // A colourless shelf holds one book of each of the colours 1 to 5.
    for (int i = 0; i < BookshelfCandySprite::kBooks; ++i)
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(shelf->books[i])->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                      "images/plist/img_candy/book_" + std::to_string(i) + ".png"))
            << i;
    const int wave = ++uid;
    for (int k = 0; k < 4; ++k)
        board->getCandy(3 + k / 2, 3 + k % 2)
            ->destroy(wave, ExplosionReason::ColorBlast, 600, false, CandyColor::None);
    EXPECT_EQ(shelf->booksLeft, 4);
    EXPECT_EQ(goalLeft(), 9);
    // A colourless shelf: the red match beside it takes the red book, a second red match nothing.
    apply(besideMatch(CandyColor::Red), 3, 3);
    EXPECT_FALSE(shelf->books[int(CandyColor::Red) - 1]->isVisible());
    const int left = shelf->booksLeft;
    EXPECT_FALSE(board->getCandy(4, 4)->isExplodableByNeighbor(CandyColor::Red));
    apply(besideMatch(CandyColor::Red), 3, 3);
    EXPECT_EQ(shelf->booksLeft, left);
    // A neighbour hit of a colour the shelf no longer holds is refused even when it reaches it.
    shelf->destroy(++uid, ExplosionReason::Neighbor, 600, false, CandyColor::Red);
    EXPECT_EQ(shelf->booksLeft, left);
    EXPECT_FALSE(shelf->isExplodableByNeighbor(CandyColor::Orange));
    EXPECT_FALSE(shelf->isExplodableByNeighbor(CandyColor::None));
    auto shown = [&] {
        int n = 0;
        for (engine::Node* book : shelf->books)
            n += book->isVisible();
        return n;
    };
    while (!blockGone(3, 3) && uid < 200) {
        EXPECT_EQ(shown(), shelf->booksLeft);
        apply(kLineHit, 3, 3);
    }
    EXPECT_TRUE(blockGone(3, 3)) << "the emptied shelf leaves its cells";
    EXPECT_EQ(goalLeft(), 5);
    EXPECT_EQ(view->countFile("effect/explode_bookshelf.csb"), 1);
}

// A colourless shelf gives each matching colour beside it that colour's book, the fifth too.
TEST_F(ObstacleTest, AColourlessShelfGivesEachColourItsOwnBook) {
    for (int color = 1; color <= BookshelfCandySprite::kBooks; ++color) {
        SCOPED_TRACE(color);
        freshBoard(28);
        auto* shelf = dynamic_cast<BookshelfCandySprite*>(placeBlock(3, 3, CandyType::Bookshelf));
        apply(besideMatch(CandyColor(color)), 3, 3);
        EXPECT_EQ(shelf->booksLeft, 4);
        for (int i = 0; i < BookshelfCandySprite::kBooks; ++i)
            EXPECT_EQ(shelf->books[i]->isVisible(), i != color - 1) << i;
    }
}

// One delayed wave reaching the shelf more than once: a striped candy's line over two of its cells,
// or two patterns of one combination crossing over one cell. It takes one book, and every cell is
// at rest again afterwards, so the board can settle.
TEST_F(ObstacleTest, ADelayedWaveOverTheShelfTwiceTakesOneBookAndLetsItRest) {
    const struct {
        const char* what;
        std::function<void(int wave)> fire;
    } cases[] = {
        {"a row line",
         [this](int wave) {
             place(3, 0, kindOf(CandyType::Horizontal, CandyColor::Red))
                 ->destroy(wave, ExplosionReason::Match, 600, false, CandyColor::None);
         }},
        {"a column line",
         [this](int wave) {
             place(0, 4, kindOf(CandyType::Vertical, CandyColor::Red))
                 ->destroy(wave, ExplosionReason::Match, 600, false, CandyColor::None);
         }},
        {"two patterns over one cell",
         [this](int wave) {
             for (float delay : {0.1f, 0.2f})
                 board->getCandy(3, 3)->destroyDelay(delay, wave, ExplosionReason::Blast, 600, false,
                                                     CandyColor::None);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshBoard(28);
        auto* shelf = dynamic_cast<BookshelfCandySprite*>(placeBlock(3, 3, CandyType::Bookshelf));
        c.fire(++uid);
        stepSeconds(1.0f);
        EXPECT_EQ(shelf->booksLeft, 4);
        EXPECT_EQ(goalLeft(), 19);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(board->getCandy(3 + k / 2, 3 + k % 2)->state, CandySprite::Idle) << k;
        EXPECT_TRUE(board->checkQuiet());
    }
}

TEST_F(ObstacleTest, AColouredShelfAnswersOnlyToItsColour) {
    buildBoardWith({{28, 10}, {2, 50}});
    auto* shelf =
        dynamic_cast<BookshelfCandySprite*>(placeBlock(3, 3, CandyType::Bookshelf, CandyColor::Blue));
    apply(besideMatch(CandyColor::Red), 3, 3);
    EXPECT_EQ(shelf->booksLeft, 5);
    apply(besideMatch(CandyColor::Blue), 4, 3);
    EXPECT_EQ(shelf->booksLeft, 4);
    EXPECT_FALSE(shelf->books[4]->isVisible()); // from the fifth to the first
    EXPECT_TRUE(shelf->books[3]->isVisible());
}

TEST_F(ObstacleTest, AnUmbrellaFillsOnePiecePerNewColourAndThenHitsTheWholeBoard) {
    buildBoardWith({{29, 1}, {2, 50}});
    auto* umbrella = dynamic_cast<UmbrellaCandySprite*>(placeBlock(3, 3, CandyType::Umbrella));
    apply(besideMatch(CandyColor::Green), 3, 3);
    EXPECT_TRUE(umbrella->pieces[0]->isVisible());
    EXPECT_EQ(umbrella->piecesLeft, 4);
    for (Hit hit : {besideMatch(CandyColor::Green), besideMatch(CandyColor::Orange), kLineHit}) {
        apply(hit, 3, 3);
        EXPECT_EQ(umbrella->piecesLeft, 4);
        if (pictures) {
            EXPECT_EQ(umbrella->timeline->getCurrentAnimation(), "hit");
        }
    }
    CandySprite* far = place(8, 8, kindOf(CandyType::Color, CandyColor::Yellow));
    CandySprite* stone = place(0, 8, kindOf(CandyType::Stone));
    for (CandyColor c : {CandyColor::Blue, CandyColor::Red, CandyColor::Yellow}) {
        apply(besideMatch(c), 4, 4);
        EXPECT_FALSE(umbrella->destroyed);
    }
    matchBeside(3, 3, CandyColor::Purple);
    step();
    EXPECT_TRUE(umbrella->destroyed);
    EXPECT_EQ(board->busyCount, 1);
    stepSeconds(0.6f); // the shake plays out, then it goes off
    EXPECT_EQ(view->countFile("effect/explode_umbrella.csb"), 1);
    // A shade dims the whole design area while the burst builds.
    engine::LayerColor* shade = nullptr;
    // (Only nodes still shown: effects that ended are gone.)
    for (engine::Node* node : view->effectLayer->getChildren())
        if (auto* s = dynamic_cast<engine::LayerColor*>(node)) shade = s;
    ASSERT_NE(shade, nullptr);
    const engine::Vec2 low = shade->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 high =
        shade->convertToWorldSpace({shade->getContentSize().width, shade->getContentSize().height});
    EXPECT_NEAR(low.x, 0.0f, 0.5f);
    EXPECT_NEAR(low.y, 0.0f, 0.5f);
    EXPECT_NEAR(high.x, 720.0f, 0.5f);
    EXPECT_NEAR(high.y, 1280.0f, 0.5f);
    stepSeconds(1.4f);
    EXPECT_TRUE(blockGone(3, 3));
    EXPECT_EQ(goalLeft(), 0);
    EXPECT_EQ(stone->state, CandySprite::Idle); // nothing to hit in a stone
    EXPECT_FALSE(far->destroyed);               // 2.625 s + 0.06 per cell of distance
    stepSeconds(3.0f);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_EQ(board->getCandy(8, 8), nullptr);
    EXPECT_EQ(board->getCandy(0, 8), stone);
    EXPECT_EQ(played("music/Break-BigStar.mp3"), 1);
}

namespace {

// Row 9 is a drop exit; the map word's bit 3.
long long exitRowMap(int r, int) {
    return r == 9 ? 1 + 8 : 1;
}

} // namespace

TEST_F(ObstacleTest, ABigCupIsUnbreakableFallsAsABlockAndLeavesThroughADropExit) {
    buildMapBoard({{27, 3}, {2, 50}}, exitRowMap);
    BigCandySprite* cup = placeBlock(5, 3, CandyType::Bigcup);
    apply(kLineHit, 5, 3);
    apply(kRainbowHit, 6, 4);
    apply(besideMatch(CandyColor::Red), 5, 3);
    EXPECT_EQ(board->getCandy(5, 3), cup);
    EXPECT_EQ(cup->state, CandySprite::Idle);
    // The rows under it are empty: it comes down as one block, all four parts together, to the
    // bottom rows in one refill.
    EXPECT_TRUE(board->dropCandies());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(masterAt(board, 8 + k / 2, 3 + k % 2), cup) << k;
    EXPECT_EQ(board->getCandy(5, 3), nullptr);
    EXPECT_EQ(board->getCandy(6, 4), nullptr);
    EXPECT_EQ(cup->state, CandySprite::Moving);
    EXPECT_FALSE(board->onUpdate()); // not while it falls
    stepSeconds(1.0f);
    EXPECT_EQ(cup->getPosition(), board->getCellPos(8.5f, 3.5f));
    EXPECT_TRUE(board->onUpdate());
    stepSeconds(0.5f);
    EXPECT_TRUE(blockGone(8, 3));
    EXPECT_EQ(goalLeft(), 2); // one cup, not its four cells
}

TEST_F(ObstacleTest, ACupWithOneHalfHeldStaysWholeAndNothingSlidesInUnderIt) {
    buildBoardWith({{27, 1}, {2, 50}});
    BigCandySprite* cup = placeBlock(5, 3, CandyType::Bigcup);
    addTop(6, 4, kindOf(CandyType::Frozen, CandyColor::None, 1));
    // Candies beside the cup's column that could slide diagonally.
    place(6, 2, kindOf(CandyType::Color, CandyColor::Green));
    place(6, 5, kindOf(CandyType::Color, CandyColor::Blue));
    for (int c = 0; c < kBoardCols; ++c)
        for (int r = 7; r < kBoardRows; ++r)
            ASSERT_EQ(board->getCandy(r, c), nullptr);
    board->dropCandies();
    stepSeconds(1.0f);
    EXPECT_EQ(board->getCandy(5, 3), cup);
    EXPECT_EQ(masterAt(board, 6, 4), cup);
    EXPECT_EQ(board->getCandy(7, 3), nullptr);
    EXPECT_EQ(board->getCandy(7, 4), nullptr);
}

namespace {

// A closed belt of four cells, (5,1) -> (5,4) left to right, closing back to its first cell.
constexpr long long kBelt = 1 + (1ll << 28);
long long beltMap(int r, int c) {
    return r == 5 && c >= 1 && c <= 4 ? kBelt : 1;
}

} // namespace

TEST_F(ObstacleTest, BeltsCarryCandiesWithTheirLayersAndLocks) {
    buildMapBoard({{3, 50}}, beltMap);
    CandySprite* iced = place(5, 1, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* ice = addTop(5, 1, kindOf(CandyType::Frozen, CandyColor::None, 2));
    CandySprite* jelly = board->addNewBottomCandy(5, 2, kindOf(CandyType::Jelly, CandyColor::None, 1));
    CandySprite* jar = place(5, 2, kindOf(CandyType::Jar));
    board->onBeforeNewTurn();
    EXPECT_GT(board->busyCount, 0);
    stepSeconds(1.0f);
    EXPECT_EQ(board->busyCount, 0);
    EXPECT_EQ(board->getCandy(5, 2), iced);
    EXPECT_EQ(board->getTopmostCandy(5, 2), ice);
    EXPECT_EQ(board->getCandy(5, 3), jar);
    EXPECT_EQ(board->getBottomCandy(5, 3), jelly);
    // The locks went with the ice: the cell it left is free, the iced candy cannot be swapped.
    expectBlocks(5, 1, 0, 0, 0);
    expectBlocks(5, 2, 2, 2, 2);
    EXPECT_EQ(board->canSwapCandies({5, 2}, pro::Direction::Up, nullptr, false, false, nullptr),
              Board::kSwapRefused);
}

TEST_F(ObstacleTest, ABeltHoldingAStoneOrAPartOfABlockStandsStill) {
    for (bool withStone : {true, false}) {
        SCOPED_TRACE(withStone ? "stone" : "vault");
        TearDown();
        probes.clear();
        SetUp();
        buildMapBoard({{3, 50}}, beltMap);
        CandySprite* candy = place(5, 1, kindOf(CandyType::Color, CandyColor::Red));
        if (withStone)
            place(5, 3, kindOf(CandyType::Stone));
        else
            placeBlock(4, 3, CandyType::Vault);
        board->onBeforeNewTurn();
        stepSeconds(1.0f);
        EXPECT_EQ(board->getCandy(5, 1), candy);
        EXPECT_EQ(board->getCandy(5, 3)->kind.type, withStone ? CandyType::Stone : CandyType::Vault);
    }
}

namespace {

// A warp from (4,3) (under the cup's left half) to (8,7).
long long warpMap(int r, int c) {
    if (r == 4 && c == 3) return 1 + (1ll << 8);
    if (r == 8 && c == 7) return 1 + (1ll << 14);
    return 1;
}

} // namespace

TEST_F(ObstacleTest, AWarpDoesNotTakeAPartOfABlock) {
    buildMapBoard({{27, 1}, {2, 50}}, warpMap);
    BigCandySprite* cup = placeBlock(3, 3, CandyType::Bigcup);
    for (int r = 5; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (!(r == 8 && c == 7)) place(r, c, kindOf(CandyType::Stone));
    board->dropCandies();
    stepSeconds(1.0f);
    EXPECT_EQ(board->getCandy(3, 3), cup);
    EXPECT_EQ(masterAt(board, 4, 3), cup);
    EXPECT_EQ(board->getCandy(8, 7), nullptr);
}

TEST_F(ObstacleTest, ACupStepsDownOnlyOntoOpenCellsFedFromAbove) {
    struct Case {
        const char* name;
        int col;                         // the cup's left column
        long long underLeft, underRight; // map words of the two cells under the cup
        bool icedBelow, candyBelowRight, opens;
    };
    const Case cases[] = {
        {"a hole under its left half", 3, 0, 1, false, false, false},
        {"a hole under its right half", 3, 1, 0, false, false, false},
        {"a cell fed from the left", 3, 1 + (2ll << 20), 1, false, false, false},
        {"a locked cell", 3, 1, 1, true, false, false},
        {"a candy under its right half", 3, 1, 1, false, true, false},
        {"open cells", 3, 1, 1, false, false, true},
        {"open cells at the right edge", 7, 1, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        probes.clear();
        SetUp();
        buildMapBoard({{27, 1}, {2, 50}}, [&](int r, int col) -> long long {
            if (r == 7 && col == c.col) return c.underLeft;
            if (r == 7 && col == c.col + 1) return c.underRight;
            return 1;
        });
        BigCandySprite* cup = placeBlock(5, c.col, CandyType::Bigcup);
        // Everything under row 7 is taken, so only the cup's own step is in question.
        for (int r = 8; r < kBoardRows; ++r)
            for (int col = 0; col < kBoardCols; ++col)
                place(r, col, kindOf(CandyType::Stone));
        if (c.icedBelow) addTop(7, c.col, kindOf(CandyType::Frozen, CandyColor::None, 1));
        if (c.candyBelowRight) place(7, c.col + 1, kindOf(CandyType::Stone));
        board->dropCandies();
        EXPECT_EQ(board->getCandy(c.opens ? 6 : 5, c.col), cup);
    }
}

TEST_F(ObstacleTest, AChainCarriedAwayFromItsPadlockIsNoLongerOpenedByIt) {
    buildMapBoard({{3, 50}}, beltMap);
    CandySprite* padlock = place(5, 0, kindOf(CandyType::Padlock, CandyColor::Blue));
    place(5, 1, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* link = addTop(5, 1, kindOf(CandyType::PadlockChain, CandyColor::None, 1));
    // A link riding the belt towards a link beside it that stays where it is.
    place(5, 3, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* rider = addTop(5, 3, kindOf(CandyType::PadlockChain, CandyColor::None, 1));
    CandySprite* beside = addTop(5, 5, kindOf(CandyType::PadlockChain, CandyColor::None, 1));
    board->enterCandies();
    auto drawn = [](CandySprite* c, const char* side) {
        return pro::Util::getChildByName(c->image, side)->isVisible();
    };
    if (pictures) {
        ASSERT_TRUE(drawn(link, "left"));
    }
    if (pictures) {
        ASSERT_FALSE(drawn(beside, "left"));
    }
    board->onBeforeNewTurn();
    stepSeconds(1.0f);
    ASSERT_EQ(board->getTopmostCandy(5, 2), link);
    ASSERT_EQ(board->getTopmostCandy(5, 4), rider);
    // The chain is drawn between the links that are beside each other now, and nowhere else.
    if (pictures) {
        EXPECT_FALSE(drawn(link, "left"));
    }
    if (pictures) {
        EXPECT_FALSE(drawn(rider, "left"));
    }
    if (pictures) {
        EXPECT_TRUE(drawn(rider, "right"));
    }
    if (pictures) {
        EXPECT_TRUE(drawn(beside, "left"));
    }
    padlock->destroy(++uid, ExplosionReason::Blast, 600, false, CandyColor::None);
    stepSeconds(0.5f);
    EXPECT_EQ(board->getTopmostCandy(5, 2), link);
    expectBlocks(5, 2, 1, 1, 1);
}

TEST_F(ObstacleTest, AGroundCountsTheCookiesLyingOnItAfterABeltMovedThem) {
    buildMapBoard({{30, 1}, {3, 50}}, beltMap);
    // A ground of two rows whose lower cell is on the belt; a cookie on each of its cells.
    CandySprite* ground = board->addNewGroundCandy(4, 1, kindOf(CandyType::Ground, CandyColor::None, 1));
    CandySprite* upper = board->addNewBottomCandy(4, 1, kindOf(CandyType::IceCookie, CandyColor::None, 1));
    CandySprite* carried = board->addNewBottomCandy(5, 1, kindOf(CandyType::IceCookie, CandyColor::None, 1));
    board->enterCandies();
    board->onBeforeNewTurn();
    stepSeconds(1.0f);
    ASSERT_EQ(board->getBottomCandy(5, 2), carried);
    EXPECT_EQ(board->getGroundCandy(4, 1), ground); // the ground stays where it is
    // The last cookie still lying on it breaks: it is dug out.
    ASSERT_EQ(board->getBottomCandy(4, 1), upper);
    board->getCell(4, 1)->destroyBottom(++uid, false);
    EXPECT_EQ(board->getGroundCandy(4, 1), nullptr);
    EXPECT_EQ(goalLeft(), 0);
    // The cookie carried off breaks later and changes nothing.
    board->getCell(5, 2)->destroyBottom(++uid, false);
    EXPECT_EQ(board->getBottomCandy(5, 2), nullptr);
    EXPECT_EQ(goalLeft(), 0);
}
