/*
 * Checks that ThemeManager stores a changed theme, notifies registered objects and checks the
 * range when it reads the store. The shared instance is destroyed after each test, before the
 * settings folder goes.
 */
#include "pro/ThemeManager.h"

#include "TempStore.h"

using pro::ThemeManager;

namespace {

struct Counter : pro::IThemed {
    int calls = 0;
    void onThemeChanged() override { ++calls; }
};

class ThemeManagerTest : public TempStore {
protected:
    void TearDown() override {
        ThemeManager::destroyInstance();
        TempStore::TearDown();
    }
};

} // namespace

TEST_F(ThemeManagerTest, ChangeStoresNotifiesAndOutOfRangeResetsOnRead) {
    ThemeManager* t = ThemeManager::getInstance();
    t->init(0, nullptr);
    Counter c;
    t->registerThemed(&c);
    t->registerThemed(&c);

    EXPECT_FALSE(t->changeTheme(0));
    // Five is accepted although init was given no themes: changeTheme does not check the range,
    // readSettings below does and falls back to 0.
    EXPECT_TRUE(t->changeTheme(5));
    EXPECT_EQ(t->getCurrentTheme(), 5);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("cur_theme"), 5);

    t->readSettings();
    EXPECT_EQ(t->getCurrentTheme(), 0);

    t->unregisterThemed(&c);
    t->changeTheme(1);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(ThemeManagerTest, InitReadsTheStoredThemeUnderItsKey) {
    engine::SettingsStore::getInstance().setIntegerForKey("my_theme", 2);
    ThemeManager* t = ThemeManager::getInstance();
    t->init(3, "my_theme");
    EXPECT_EQ(t->getCurrentTheme(), 2);
    // With three themes the stored 2 was the last valid index; with two only 0 and 1 remain, so it
    // becomes 0.
    t->init(2, "my_theme");
    EXPECT_EQ(t->getCurrentTheme(), 0);
}
