// Opening the level map and scrolling it. The build is what Play (and every return from a level
// that rebuilds the map) costs; a scroll frame is one step while the road moves a screen's worth,
// so road pieces are recycled and renumbered on the way.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialog.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The shipped asset tree and sheets with a list of 200 levels, a store in a temporary folder, a
// player at level 199 who took today's daily bonus and was just asked for a rating (so no dialog
// opens).
constexpr int kLevels = 200;

struct Setup {
    Setup() {
        engine::Director::getInstance().reset();
        data = std::filesystem::temp_directory_path() / ("gs_bench_map_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data / "level");
        std::ofstream list(data / "level" / "levels.txt");
        list << "{\"levels\": [1";
        for (int i = 2; i <= kLevels; ++i)
            list << ", " << i;
        list << "]}";
        list.close();
        engine::FileUtils::getInstance().setSearchPaths(
            {data.string() + "/", std::string(GS_BENCH_ASSETS) + "/"});
        engine::SettingsStore::getInstance().open((data / "settings.db").string());
        engine::AudioEngine::setInstance(std::make_unique<engine::NullAudioEngine>());
        for (const char* sheet : {"images/plist/map.plist", "images/plist/img_UI.plist",
                                  "images/plist/img_effect.plist", "images/plist/img_mapnav.plist"})
            ok = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet) && ok;
        pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
        ok = pro::LevelManager::getInstance()->levelCount > 0 && ok;
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setIntegerForKey("toplevel", kLevels - 1);
        store.setIntegerForKey("LastDailyRewardTime", int(GameData::todayMidnight()));
        store.setIntegerForKey("lastratelevelid", kLevels - 1);
        GameData::getInstance()->setRateAbsDays();
    }
    ~Setup() {
        engine::Director::getInstance().reset();
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
        delete GameData::getInstance();
        delete pro::LevelManager::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        std::filesystem::remove_all(data);
    }
    bool ok = true;
    std::filesystem::path data;
};

} // namespace

static void BM_BuildMap(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    for (auto _ : state) {
        LevelSelectScene* map = LevelSelectScene::create();
        benchmark::DoNotOptimize(map);
        engine::Director::getInstance().step(1.0f / 60.0f); // drains the autorelease pool
    }
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

// The map as Play opens it the first time: no navigator yet (it is kept for the process once made).
static void BM_OpenMapFirstTime(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    for (auto _ : state) {
        MapDialog::destroyInstance();
        LevelSelectScene* map = LevelSelectScene::create();
        benchmark::DoNotOptimize(map);
        engine::Director::getInstance().step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_OpenMapFirstTime)->Unit(benchmark::kMillisecond);

// The chapter navigator shown for the first time on a 200-level map: its list is made then.
static void BM_ShowNavigatorFirstTime(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    engine::Director::getInstance().runWithScene(LevelSelectScene::createScene());
    engine::Director::getInstance().step(1.0f / 60.0f);
    for (auto _ : state) {
        MapDialog::destroyInstance();
        LevelSelectScene::_instance->showMapNavDialog();
        engine::Director::getInstance().step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ShowNavigatorFirstTime)->Unit(benchmark::kMicrosecond);

static void BM_ScrollFrame(benchmark::State& state) {
    Setup setup;
    if (!setup.ok) {
        state.SkipWithError("the asset tree is not built");
        return;
    }
    engine::Director::getInstance().runWithScene(LevelSelectScene::createScene());
    engine::ScrollView* scroll = LevelSelectScene::_instance->getScrollView();
    const float top = scroll->getInnerSize().height - 1280.0f;
    float y = 0.0f, speed = 40.0f; // two and a half screens a second
    for (auto _ : state) {
        y += speed;
        if (y <= 0.0f || y >= top) speed = -speed;
        scroll->setContentOffset(engine::Vec2(0.0f, -y));
        engine::Director::getInstance().step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMicrosecond);
