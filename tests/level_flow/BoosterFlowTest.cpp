/*
 * Uses the four boosters of the play scene's bar on level 1 and checks stock, selection, board and
 * shop together. A test writes its stock to the store first and then calls play(), which brings up
 * the scene that shows it. A tap on a bar button selects the booster and dims the scene, a tap on
 * a cell spends one, and selectedBooster returns to None once the board has finished. Bar slot n
 * belongs to index n + 1 of GameData's boosterCounts and boosterListeners.
 */
#include "FlowFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "level/LevelManager.h"
#include "meta/BoosterExplainDialog.h"

class BoosterFlowTest : public FlowFixture {
protected:
    // The test level's board: shipped level 1's grid.
    static constexpr int kRows = 10;
    // Both sizes bound the snapshot arrays and the loops over the board, so they must follow the
    // grid of the level file.
    static constexpr int kCols = 9;

    // Level 1 played straight from the map's start, up to the end of its goals dialog.
    GamePlayScene* play() {
        // Twenty moves and a goal of 99 red candies, more than the board's 90 cells, leave the
        // level far from decided while a booster is tried.
        GamePlayScene* scene = playLevelOne(20, 99);
        // An ASSERT cannot be used in a function that returns a value, so a null scene is reported
        // here and passed on to the caller.
        EXPECT_NE(scene, nullptr);
        step(60);
        return scene;
    }
    // The world centre of a cell of the current board.
    static engine::Vec2 cellPoint(GamePlayScene* scene, int row, int col) {
        return scene->matchLayer->getCellWorldPos(scene->matchLayer->controller().getCurrentBoard(),
                                                  {row, col});
    }
};

TEST_F(BoosterFlowTest, EachBoosterFromTheBarChangesTheBoardSpendsOneAndCostsNoMove) {
    // Index 0 only fills the place before the first booster: slot 0 uses keys[1], just as it uses
    // boosterCounts[1].
    const char* keys[] = {"", "boosterHammer", "boosterHV", "boosterBomb", "boosterRubic"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // With two in stock, a count of 1 afterwards shows that exactly one was spent.
        store().setIntegerForKey(keys[slot + 1], 2);
        GamePlayScene* scene = play();
        ASSERT_NE(scene, nullptr);
        BoosterItem& item = scene->boosterItems[slot];
        ASSERT_EQ(item.type, BoosterManager::getInstance()->getInGameItemType(slot));
        // The table's picture, whatever the layout's icon was.
        ASSERT_NE(item.icon, nullptr);
        EXPECT_EQ(item.icon->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                      BoosterManager::getInstance()->getItemImageFilename(item.type)));
        EXPECT_EQ(item.countLabel->getString(), "2");
        const int moves = scene->level->remainingMoves;
        const int turn = scene->matchLayer->controller().getTurnCount();

        tap(item.button);
        EXPECT_TRUE(item.isSelected());
        EXPECT_TRUE(scene->dimLayer->isVisible());
        EXPECT_EQ(scene->selectedBooster, item.type);
        EXPECT_NE(BoosterExplainDialog::_instance, nullptr);

        Board* board = scene->matchLayer->controller().getCurrentBoard();
        // Cell (4, 4) is far enough from the edges for the bomb's whole square, rows and columns 3
        // to 5, to lie on the board.
        CandySprite* picked = board->getCell(4, 4)->getCandy();
        ASSERT_NE(picked, nullptr);
        // The colour is copied now because the object may be in use as another candy by the time
        // it is compared.
        const CandyColor pickedColor = picked->kind.color;
        // A candy is the object and its use: the pool hands objects out again.
        CandySprite* before[kRows][kCols] = {};
        unsigned uses[kRows][kCols] = {};
        CandyColor colors[kRows][kCols] = {};
        // Cells that are missing or hold no candy keep a null entry in before.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (Cell* cell = board->getCell(r, c); cell && cell->getCandy()) {
                    before[r][c] = cell->getCandy();
                    uses[r][c] = before[r][c]->useCount;
                    colors[r][c] = before[r][c]->kind.color;
                }
        const unsigned pickedUse = picked->useCount;
        tapAt(cellPoint(scene, 4, 4));
        // One frame is enough for the stock to drop: the booster is paid for when the cell is
        // tapped, not when its effect ends.
        step(1);
        EXPECT_EQ(GameData::getInstance()->boosterCounts[slot + 1], 1);
        EXPECT_EQ(store().getIntegerForKey(keys[slot + 1], -1), 1);
        EXPECT_EQ(item.countLabel->getString(), "1");
        // The wait is bounded, so a booster that never finishes fails the checks below instead of
        // hanging the test.
        for (int wait = 0; wait < 600 && scene->selectedBooster != BoosterType::None; ++wait)
            step(1);
        // The board gets more time to drop and refill candies before its cells are compared.
        step(240);
        // True when the cell no longer holds the same use of the same candy. A candy that fell to
        // another cell counts as gone from here, and so does an object that came back from the
        // pool with a new useCount. A cell that was empty at the start counts too.
        auto gone = [&](int r, int c) {
            CandySprite* now = board->getCell(r, c)->getCandy();
            return !before[r][c] || now != before[r][c] || now->useCount != uses[r][c];
        };
        EXPECT_TRUE(gone(4, 4) || picked->useCount != pickedUse) << "the picked candy went";
        // What each booster clears around the picked candy: those candies are gone.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                // The cross covers row 4 and column 4, 9 + 10 - 1 = 18 cells, and the bomb the 9
                // cells around the pick. The first slot's booster sets nothing here, as it has
                // only the picked candy to remove, which is checked above.
                bool cleared = false;
                if (item.type == BoosterType::CrossLines) cleared = r == 4 || c == 4;
                if (item.type == BoosterType::Bomb) cleared = std::abs(r - 4) <= 1 && std::abs(c - 4) <= 1;
                // Cells without a candy have a zero-filled colour that could equal the picked one,
                // so before is tested first.
                if (item.type == BoosterType::Rainbow) cleared = before[r][c] && colors[r][c] == pickedColor;
                if (cleared) {
                    EXPECT_TRUE(gone(r, c)) << r << "," << c;
                }
            }
        EXPECT_FALSE(item.isSelected());
        EXPECT_FALSE(scene->dimLayer->isVisible());
        EXPECT_EQ(BoosterExplainDialog::_instance, nullptr);
        EXPECT_EQ(scene->level->remainingMoves, moves);
        EXPECT_EQ(scene->matchLayer->controller().getTurnCount(), turn);
        // Running the fixture's own pair by hand gives the next slot a fresh map and store. The
        // order keeps the calls balanced with the SetUp before the test and the TearDown after it.
        TearDown();
        SetUp();
    }
}

// Each booster of the bar without stock opens the shop for that booster, at its price for a pack of
// three; buying there pays that price and puts three on the bar.
TEST_F(BoosterFlowTest, ABoosterWithoutStockOpensItsOwnShop) {
    const struct {
        const char* key;
        const char* price;
        const char* text;
        // The same amount as in the price text, as a number for the balance check.
        int gold;
    } slots[] = {
        {"boosterHammer", "750 Buy", "The pickax can remove a block.", 750},
        {"boosterHV", "1050 Buy", "The Cross Bomb will remove the\n blocks on the line you choose.", 1050},
        {"boosterBomb", "1500 Buy", "The Bomb will remove neighbor\n blocks.", 1500},
        {"boosterRubic", "2100 Buy",
         "The Rainbow Bomb will remove\n all the blocks of the color\n you chosen from the field.", 2100},
    };
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slots[slot].key);
        store().setIntegerForKey(slots[slot].key, 0);
        // Enough for the dearest pack, which leaves 900 of the 3000.
        store().setIntegerForKey("TotalGold", 3000);
        GamePlayScene* scene = play();
        ASSERT_NE(scene, nullptr);
        BoosterItem& item = scene->boosterItems[slot];
        const int clicks = played(26), pops = played(35);
        tap(item.button);
        EXPECT_EQ(countTrace("dialog BoosterBuyDialog shown"), 1);
        // Without stock the tap must lead to the shop alone and start no selection.
        EXPECT_FALSE(item.isSelected());
        EXPECT_EQ(scene->selectedBooster, BoosterType::None);
        EXPECT_EQ(played(26) - clicks, 1);
        EXPECT_EQ(played(35) - pops, 1);
        auto* price = dynamic_cast<engine::Text*>(find("lbl_price"));
        auto* text = dynamic_cast<engine::Text*>(find("lbl_explain"));
        ASSERT_NE(price, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(price->getString(), slots[slot].price);
        EXPECT_EQ(text->getString(), slots[slot].text);

        tapNamed("btn_buy");
        step(30);
        // For the second slot this is 3000 - 1050 = 1950.
        EXPECT_EQ(GameData::getInstance()->getTotalGold(), 3000 - slots[slot].gold);
        EXPECT_EQ(store().getIntegerForKey(slots[slot].key, -1), 3);
        // The item belongs to the scene that was already open, so its label has to follow the
        // purchase without the level being started again.
        EXPECT_EQ(item.countLabel->getString(), "3");
        TearDown();
        SetUp();
    }
}

TEST_F(BoosterFlowTest, TappingTheBoosterAgainLetsItGoAndAnotherReplacesIt) {
    store().setIntegerForKey("boosterHammer", 2);
    store().setIntegerForKey("boosterHV", 2);
    GamePlayScene* scene = play();
    BoosterItem& pickax = scene->boosterItems[0];
    BoosterItem& cross = scene->boosterItems[1];
    tap(pickax.button);
    tap(pickax.button);
    EXPECT_FALSE(pickax.isSelected());
    EXPECT_EQ(scene->selectedBooster, BoosterType::None);
    EXPECT_FALSE(scene->dimLayer->isVisible());
    // Selecting and letting go cost nothing; stock is spent only by a tap on the board.
    EXPECT_EQ(GameData::getInstance()->boosterCounts[1], 2);

    tap(pickax.button);
    tap(cross.button);
    EXPECT_FALSE(pickax.isSelected());
    EXPECT_TRUE(cross.isSelected());
    EXPECT_EQ(scene->selectedBooster, BoosterType::CrossLines);
    // The explanation on screen has to change along with the selection.
    EXPECT_EQ(BoosterExplainDialog::_instance->type, BoosterType::CrossLines);
    EXPECT_EQ(GameData::getInstance()->boosterCounts[1], 2);
    // Back leaves the aimed booster alone.
    backKey();
    EXPECT_TRUE(cross.isSelected());
    EXPECT_EQ(countTrace("dialog GamePauseDialog shown"), 0);
}

// A second candy tapped while the booster fires neither ends its use nor spends another; the use
// ends when the board is done with it.
TEST_F(BoosterFlowTest, ACandyTappedWhileTheBoosterFiresWaitsForIt) {
    store().setIntegerForKey("boosterBomb", 2);
    GamePlayScene* scene = play();
    tap(scene->boosterItems[2].button);
    ASSERT_EQ(scene->selectedBooster, BoosterType::Bomb);
    tapAt(cellPoint(scene, 4, 4));
    step(1);
    // Makes sure the second tap really lands while the bomb is at work.
    ASSERT_TRUE(scene->matchLayer->controller().isBoosterRunning());
    // Cell (7, 2) lies outside the bomb's square around (4, 4), so this would be a separate
    // target.
    tapAt(cellPoint(scene, 7, 2));
    step(1);
    EXPECT_EQ(scene->selectedBooster, BoosterType::Bomb);
    EXPECT_TRUE(scene->matchLayer->controller().isBoosterSelecting())
        << "touches still pick, so no swap starts";
    EXPECT_EQ(GameData::getInstance()->boosterCounts[int(BoosterType::Bomb)], 1);
    for (int wait = 0; wait < 600 && scene->selectedBooster != BoosterType::None; ++wait)
        step(1);
    EXPECT_EQ(scene->selectedBooster, BoosterType::None);
    EXPECT_FALSE(scene->matchLayer->controller().isBoosterRunning());
    // Checked again after the end, so a second tap that was merely held back and then spent would
    // show up as 0.
    EXPECT_EQ(GameData::getInstance()->boosterCounts[int(BoosterType::Bomb)], 1);
}

TEST_F(BoosterFlowTest, ATapWhileCandiesFallDoesNothing) {
    store().setIntegerForKey("boosterHammer", 2);
    GamePlayScene* scene = play();
    ASSERT_TRUE(dragAMove());
    // Long enough for the move to have begun and too short for the board to settle, which the next
    // check confirms.
    step(12);
    ASSERT_FALSE(scene->matchLayer->controller().canUseBooster(BoosterType::Breaker))
        << "the board is still moving";
    const int clicks = played(26);
    tapAt(engine::Vec2(scene->boosterItems[0].button->convertToWorldSpace(
        engine::Vec2(scene->boosterItems[0].button->getContentSize().width / 2,
                     scene->boosterItems[0].button->getContentSize().height / 2))));
    step(1);
    EXPECT_FALSE(scene->boosterItems[0].isSelected());
    EXPECT_EQ(scene->selectedBooster, BoosterType::None);
    // The tap is ignored altogether, without even the click that an accepted one gives.
    EXPECT_EQ(played(26) - clicks, 0);
}

TEST_F(BoosterFlowTest, StockChangesAfterTheSceneHasGoneReachNoButton) {
    play();
    // The scene goes without leaving the level (the application closing).
    director().reset();
    LevelSelectScene::destroyInstance();
    // GameData outlives the scene, so a listener left behind would call into a bar button that no
    // longer exists.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(GameData::getInstance()->boosterListeners[slot + 1]) << slot;
    GameData::getInstance()->addBoosterCount(BoosterType::Breaker, 3);
    // The test writes no stock of its own: the 3 added here come on top of 2 already held.
    EXPECT_EQ(GameData::getInstance()->boosterCounts[1], 5);
}
