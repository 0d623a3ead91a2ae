/*
 * Checks the booster table through its shared instance: which booster sits in which slot, and what
 * a row holds. Lookups outside the table must give the None row or type, so callers get an answer
 * for a bad index. The last test also destroys the instance and has the next call build a new one.
 */
#include <gtest/gtest.h>

#include "gameplay/BoosterManager.h"

#include <string>

TEST(BoosterManagerTest, TheBarOffersTheFourBoostersInTableOrder) {
    BoosterManager* table = BoosterManager::getInstance();
    const BoosterType bar[] = {BoosterType::Breaker, BoosterType::CrossLines, BoosterType::Bomb,
                               BoosterType::Rainbow};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table->getInGameItemType(i), bar[i]) << i;
    // Slots run from 0 to 3, so -1 and 4 test both edges. The start item list gives None even for
    // slot 0.
    for (int i : {-1, 4, 9}) {
        EXPECT_EQ(table->getInGameItemType(i), BoosterType::None) << i;
        EXPECT_EQ(table->getStartItemType(i), BoosterType::None) << i;
    }
    EXPECT_EQ(table->getStartItemType(0), BoosterType::None);
}

TEST(BoosterManagerTest, RowsGiveTheirPhaseCostAndPicture) {
    BoosterManager* table = BoosterManager::getInstance();
    struct Case {
        BoosterType type;
        int phase;
        int cost;
        const char* image;
    };
    const Case cases[] = {
        {BoosterType::Breaker, 1, 50, "images/plist/img_atlas1/Item_1.png"},
        {BoosterType::CrossLines, 1, 50, "images/plist/img_atlas1/Item_2.png"},
        {BoosterType::Bomb, 1, 50, "images/plist/img_atlas1/Item_line.png"},
        {BoosterType::Rainbow, 1, 50, "images/plist/img_atlas1/Item_3.png"},
        {BoosterType::None, 0, 0, ""},
        // No such row: row 0.
        {BoosterType(9), 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(table->getItemPhase(c.type), c.phase);
        EXPECT_EQ(table->getItemCost(c.type), c.cost);
        EXPECT_EQ(std::string(table->getItemImageFilename(c.type)), c.image);
    }
    EXPECT_EQ(table->getItem(BoosterType(9)).type, BoosterType::None);
    BoosterManager::destroyInstance();
    // Five rows are the None row and the four boosters. The table pointer taken earlier belongs to
    // the destroyed instance and must not be used from here on.
    EXPECT_EQ(BoosterManager::getInstance()->items.count, 5);
}
