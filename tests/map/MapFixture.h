/*
 * Gives each map test a scratch folder, an empty settings store, a fixed clock and new singletons,
 * and takes them all down again afterwards. A test normally writes its progress first, then opens
 * the map, then sends touches and steps frames by hand, since time moves only through step. The
 * hooks, the time source and the trace listener are callbacks that hold references into the
 * running test, so they must not outlive it.
 */
#pragma once

#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialog.h"
#include "meta/MetaHooks.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"
#include "support/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// The map and its dialogs on the generated asset tree, with a level list long enough for the road
// to recycle its pieces, a clock the test sets, silent audio and the director's trace recorded.
class MapFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Enough for eight chapters of 15.
    static constexpr int kListedLevels = 120;

    void SetUp() override {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
            GTEST_SKIP() << "the asset tree is not built";
        // The process id keeps tests that run side by side out of each other's folder. A leftover
        // folder of the same name is deleted first.
        data = std::filesystem::temp_directory_path() / ("gs_map_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "level");
        writeLevelList(kListedLevels);
        // Every listed level can be made current: the shipped ones repeat beyond their end.
        for (int level = 1; level <= kListedLevels; ++level) {
            // Levels the assets already have are used from there; only the missing numbers get a
            // copy of level 1.
            const auto shipped = std::filesystem::path(assets) / "level" / (std::to_string(level) + ".txt");
            if (!std::filesystem::exists(shipped))
                std::filesystem::copy_file(std::filesystem::path(assets) / "level" / "1.txt",
                                           data / "level" / (std::to_string(level) + ".txt"));
        }
        // The scratch folder comes first, so that its levels.txt is found before the shipped one.
        engine::FileUtils::getInstance().setSearchPaths({data.string(), assets});
        engine::FileUtils::getInstance().setWritablePath(data.string());
        // Lies in the folder just emptied, so no progress comes from an earlier test. It has to be
        // open before anything below reads a setting.
        ASSERT_TRUE(store().open((data / "settings.db").string()));
        testsupport::useSilentAudio();
        pro::SoundManager::readSettings();
        testsupport::loadSheetsOnce();
        clock = localTime(2026, 3, 10, 12, 0, 0);
        // Reads clock at each call, so a test can move time by changing the field.
        GameData::setTimeSource([this] { return clock; });
        director().reset();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        // Comes last, because it reads the level list through the search paths set above.
        pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
    }

    void TearDown() override {
        // The director lets go of its scenes before the singletons they use are destroyed.
        director().reset();
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
        delete GameData::getInstance();
        delete pro::LevelManager::getInstance();
        // Tests put lambdas here that capture their locals by reference, so none may be left for
        // the next test.
        MetaHooks::createLevelDialog = {};
        MetaHooks::createGameScene = {};
        MetaHooks::showPopWindow = {};
        MetaHooks::rateApp = {};
        MetaHooks::quitGame = {};
        GameData::setTimeSource({});
        engine::AudioEngine::setInstance(nullptr);
        std::filesystem::remove_all(data);
    }

    // A count of 3 writes {"levels": [1, 2, 3]}. A level manager that has already loaded the old
    // list has to load it again.
    void writeLevelList(int count) {
        std::ofstream list(data / "level" / "levels.txt");
        list << "{\"levels\": [";
        for (int i = 1; i <= count; ++i)
            list << (i > 1 ? ", " : "") << i;
        list << "]}";
    }

    static int64_t localTime(int year, int month, int day, int hour, int minute, int second) {
        // tm counts years from 1900 and months from 0. The -1 lets mktime work out whether
        // daylight saving applies, so noon is noon in the machine's own time zone.
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return int64_t(std::mktime(&t));
    }

    // The progress a returning player has, written before the store is read.
    void progress(int topLevel, bool dailyCollectedToday = true) {
        // Unless told otherwise, today's daily reward counts as collected, by a time at midnight
        // of the fixture's clock.
        store().setIntegerForKey("toplevel", topLevel);
        if (dailyCollectedToday)
            store().setIntegerForKey("LastDailyRewardTime", int(GameData::todayMidnight()));
    }

    // Shows the map as the start scene would and lets it settle.
    LevelSelectScene* openMap() {
        director().runWithScene(LevelSelectScene::createScene());
        // Half a second of frames.
        step(30);
        return LevelSelectScene::_instance;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher& input() { return director().getEventDispatcher(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    // Both ends of the touch arrive in the same frame and at the same point, so it cannot turn
    // into a drag.
    static void tapAt(const engine::Vec2& at) {
        input().dispatchTouchBegan(at);
        input().dispatchTouchEnded(at);
    }
    // Taps the centre of node where it is seen (the road is tilted) and lets the press animation finish.
    static void tap(engine::Node* node) {
        // A failed assert leaves only this helper; the calling test goes on.
        ASSERT_NE(node, nullptr);
        tapAt(node->convertToScreenSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
        step(20);
    }
    static void backKey() {
        input().dispatchKeyPressed(6);
        input().dispatchKeyReleased(6);
        step(1);
    }
    static engine::Node* find(const std::string& name) {
        return pro::Util::getChildByName(director().getRunningScene(), name);
    }
    // Null both when nothing has that name and when the node found is not a widget.
    static engine::Widget* widget(const std::string& name) {
        return dynamic_cast<engine::Widget*>(find(name));
    }
    static engine::NullAudioEngine& audio() { return testsupport::nullAudio(); }
    static int played(int sound) { return testsupport::timesPlayed(sound); }
    // The traces are not cleared during a test, so the count is a total since SetUp.
    int countTrace(const std::string& line) const { return testsupport::countContaining(traces, line); }

    std::filesystem::path data;
    int64_t clock = 0;
    std::vector<std::string> traces;
};
