/*
 * Checks which dialogs the map opens by itself and what the settings, exit, rating and booster
 * dialogs do when used. Each test writes the player's progress to the store, opens the map or a
 * bare scene, taps widgets by name, and reads the result from GameData, the store, the recorded
 * sounds or the trace. Where a test loops over cases it resets the director and deletes GameData,
 * so that the next instance starts from the newly written keys.
 */
#include "MapFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "meta/BoosterBuyDialog.h"
#include "meta/BoosterExplainDialog.h"
#include "meta/DailyBonusDialog.h"
#include "meta/RateDailog.h"
#include "meta/SettingDialog.h"

TEST_F(MapFixture, DueDialogsOpenWhenTheMapHasAppeared) {
    struct Case {
        const char* what;
        int topLevel;
        bool dailyCollectedToday;
        int rateDaysAgo; // -1: never asked
        int lastRateLevel;
        const char* dialog; // null: none
        // How often the map calls the showPopWindow hook. It is expected only in cases where no
        // dialog opens.
        int popWindows;
    };
    // The cases sit on both sides of each limit: level 5 against 6 for the bonus, 10 against 11
    // for the first rating. A repeated rating needs either seven days since the last one or fifty
    // levels, as in 61 - 11 = 50.
    const Case cases[] = {
        {"daily due past level 5", 6, false, -1, 0, "DailyBonusDialog", 0},
        {"daily due at level 5", 5, false, -1, 0, nullptr, 0},
        {"daily first, rating waits", 11, false, -1, 0, "DailyBonusDialog", 0},
        {"first rating at level 11", 11, true, -1, 0, "RateDailog", 0},
        {"no rating at level 10", 10, true, -1, 0, nullptr, 1},
        {"asked three days ago", 30, true, 3, 11, nullptr, 1},
        {"asked a week ago", 30, true, 7, 11, "RateDailog", 0},
        {"fifty levels later", 61, true, 3, 11, "RateDailog", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director().reset();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        traces.clear();
        delete GameData::getInstance();
        // The store lasts through the whole loop, and progress writes the daily key only for
        // collected cases. Without these deletions an earlier case would decide a later one.
        store().deleteKey("LastDailyRewardTime");
        store().deleteKey("time_rate");
        progress(c.topLevel, c.dailyCollectedToday);
        store().setIntegerForKey("lastratelevelid", c.lastRateLevel);
        if (c.rateDaysAgo >= 0) {
            const int64_t asked = clock;
            // setRateAbsDays records the current day, so the clock is moved back for that one call
            // and then restored before the map opens.
            clock -= int64_t(c.rateDaysAgo) * GameData::kDaySeconds;
            GameData::getInstance()->setRateAbsDays();
            clock = asked;
        }
        int popWindows = 0;
        // Set anew for each case because it counts into a variable of this pass.
        MetaHooks::showPopWindow = [&] { ++popWindows; };
        openMap();
        // Matches the line of any dialog, so a second one of another kind would fail the case too.
        const int shown = countTrace("shown");
        EXPECT_EQ(shown, c.dialog ? 1 : 0);
        if (c.dialog) {
            EXPECT_EQ(countTrace(std::string("dialog ") + c.dialog + " shown"), 1);
        }
        EXPECT_EQ(popWindows, c.popWindows);
        if (c.dialog && std::string(c.dialog) == "RateDailog") {
            // Showing the rating also records it: the player's level becomes the last rated one
            // and the days since then are 0. That is what holds back the next request.
            EXPECT_EQ(GameData::getInstance()->getLastRateLevelId(), c.topLevel);
            EXPECT_EQ(GameData::getInstance()->getLastRateAbsDays(), 0);
        }
    }
}

TEST_F(MapFixture, SettingsSwitchesFlipTheSoundAndItsMirrorKeys) {
    progress(3);
    openMap();
    LevelSelectScene::_instance->showSettingDialog();
    step(30);
    EXPECT_EQ(countTrace("dialog SettingDialog shown"), 1);
    struct Box {
        const char* name;
        const char* mirror;
        bool (*isOn)();
    };
    for (const Box& box : {Box{"chk_music", "MusicOn", &pro::SoundManager::isBgMusicOn},
                           Box{"chk_effect", "SoundEffectOn", &pro::SoundManager::isEffectsOn}}) {
        SCOPED_TRACE(box.name);
        auto* check = dynamic_cast<engine::CheckBox*>(find(box.name));
        ASSERT_NE(check, nullptr);
        const bool before = box.isOn();
        // A ticked box means the sound is off, so the tick is the opposite of the switch in both
        // checks.
        EXPECT_EQ(check->isSelected(), !before);
        const int clicks = played(26);
        tap(check);
        EXPECT_EQ(box.isOn(), !before);
        EXPECT_EQ(check->isSelected(), before);
        // The default passed is the value that would be wrong here, so a missing key cannot pass
        // for a stored one.
        EXPECT_EQ(store().getBoolForKey(box.mirror, before), !before);
        // The click after the switch is heard only with effects on.
        EXPECT_EQ(played(26) - clicks, pro::SoundManager::isEffectsOn() ? 1 : 0);
        // The second tap puts the switch back, so the next box starts from the original state.
        tap(check);
        EXPECT_EQ(box.isOn(), before);
        EXPECT_EQ(store().getBoolForKey(box.mirror, !before), before);
    }
    // The rate button closes the settings and opens the rating in their place.
    tap(widget("btnRate"));
    step(30);
    EXPECT_EQ(countTrace("dialog SettingDialog closed"), 1);
    EXPECT_EQ(countTrace("dialog RateDailog shown"), 1);
}

TEST_F(MapFixture, BackKeyOpensTheExitDialogWhichReturnsOrEndsTheGame) {
    progress(3);
    int quits = 0;
    MetaHooks::quitGame = [&] { ++quits; };
    openMap();
    backKey();
    step(30);
    EXPECT_EQ(countTrace("dialog ExitGameDialog shown"), 1);
    EXPECT_EQ(played(26), 1);
    // A second exit dialog would raise the count to 2.
    backKey(); // the open dialog keeps the key from the map
    step(30);
    EXPECT_EQ(countTrace("dialog ExitGameDialog shown"), 1);
    tap(widget("btnReturn"));
    step(30);
    EXPECT_EQ(countTrace("dialog ExitGameDialog closed"), 1);
    EXPECT_EQ(quits, 0);

    // Once the first dialog is closed the map has the key again, and this time the other button is
    // taken. The hook only counts, so the test goes on after the quit.
    backKey();
    step(30);
    tap(widget("btnHome"));
    EXPECT_EQ(quits, 1);
}

TEST_F(MapFixture, RatingPaysFiftyGoldOnlyPastLevelFifteenToPlayersWhoNeverRated) {
    struct Case {
        int topLevel;
        bool ratedBefore;
        bool reward;
    };
    // Level 15 pays nothing and 16 is the first that does, but a stored earlier rating cancels the
    // reward.
    for (const Case& c : {Case{15, false, false}, Case{16, false, true}, Case{16, true, false}}) {
        SCOPED_TRACE(testing::Message() << "top " << c.topLevel << " rated " << c.ratedBefore);
        director().reset();
        delete GameData::getInstance();
        progress(c.topLevel);
        store().setBoolForKey("rateok", c.ratedBefore);
        store().setIntegerForKey("TotalGold", 100);
        // Marks the player as asked today, so that the rating under test is the one opened by hand
        // below and not one the map opened by itself.
        GameData::getInstance()->setRateAbsDays();
        int rates = 0;
        MetaHooks::rateApp = [&] { ++rates; };
        openMap();
        RateDailog* rating = RateDailog::create();
        rating->show(LevelSelectScene::_instance, LevelSelectScene::kDialogZOrder);
        step(30);
        EXPECT_EQ(find("rewardNode")->isVisible(), c.reward);
        tap(widget("btn_rate"));
        step(30);
        EXPECT_EQ(rates, 1);
        EXPECT_TRUE(GameData::getInstance()->isRateClickOk());
        // 100 + 50 = 150 for the rewarded case. The map's coin label must follow without the map
        // being opened again.
        EXPECT_EQ(GameData::getInstance()->getTotalGold(), c.reward ? 150 : 100);
        auto* label = dynamic_cast<engine::TextBMFont*>(find("lbl_coin"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.reward ? "150" : "100");
    }
}

TEST_F(MapFixture, BoosterShopBuysAPackOfThreeOnlyWhenTheGoldCoversIt) {
    // One gold short of the price, then the exact price. At 749 nothing changes and the shop stays
    // open; at 750 the gold goes to 0, three boosters are added and the shop closes.
    for (int gold : {749, 750}) {
        SCOPED_TRACE(gold);
        director().reset();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        traces.clear();
        delete GameData::getInstance();
        store().setIntegerForKey("TotalGold", gold);
        // The shop needs no map, an empty scene is enough to show it in.
        director().runWithScene(engine::Scene::create());
        BoosterBuyDialog* shop = BoosterBuyDialog::create();
        shop->initWithType(BoosterType::Breaker);
        shop->show(director().getRunningScene(), 6);
        step(30);
        EXPECT_EQ(dynamic_cast<engine::Text*>(find("lbl_price"))->getString(), "750 Buy");
        EXPECT_EQ(dynamic_cast<engine::Text*>(find("lbl_totalGold"))->getString(), std::to_string(gold));
        // Slot 1 is where the Breaker type is counted. Comparing with the earlier count keeps the
        // check free of how many a new player starts with.
        const int before = GameData::getInstance()->boosterCounts[1];
        tap(widget("btn_buy"));
        step(30);
        const bool bought = gold >= 750;
        EXPECT_EQ(GameData::getInstance()->boosterCounts[1], before + (bought ? 3 : 0));
        EXPECT_EQ(GameData::getInstance()->getTotalGold(), bought ? 0 : gold);
        EXPECT_EQ(countTrace("dialog BoosterBuyDialog closed"), bought ? 1 : 0);
    }
}

TEST_F(MapFixture, BoosterExplanationLetsEveryTouchThroughAndForgetsItselfOnClose) {
    director().runWithScene(engine::Scene::create());
    // Stands in for the game board: a widget that fills 720 by 1280 from the corner. The tap at
    // (360, 640) is its centre, with the explanation shown above it.
    auto* board = engine::Widget::create();
    board->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    board->setTouchEnabled(true);
    board->setContentSize(engine::Size(720, 1280));
    int touches = 0;
    board->addClickEventListener([&](engine::Widget*) { ++touches; });
    director().getRunningScene()->addChild(board);
    BoosterExplainDialog* explain = BoosterExplainDialog::create();
    explain->initWithType(BoosterType::Bomb);
    explain->show(director().getRunningScene(), 6);
    step(30);
    EXPECT_EQ(BoosterExplainDialog::_instance, explain);
    EXPECT_EQ(dynamic_cast<engine::Text*>(find("eLabel"))->getString(),
              "The Bomb will remove neighbor\n \tblocks.");
    tapAt(engine::Vec2(360, 640));
    step(1);
    EXPECT_EQ(touches, 1);
    explain->close();
    // Checked before any frame is stepped, so close itself has to clear the pointer and not the
    // end of the closing animation.
    EXPECT_EQ(BoosterExplainDialog::_instance, nullptr);
    step(30);
    EXPECT_EQ(countTrace("dialog BoosterExplainDialog closed"), 1);
}
