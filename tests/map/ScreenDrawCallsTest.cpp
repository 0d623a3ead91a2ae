/*
 * Opens the map and its dialogs one after the other, draws a single frame of each into a recording
 * renderer and compares the number of draw calls with a shared budget.
 */
#include "MapFixture.h"

#include "meta/DailyBonusDialog.h"
#include "support/RecordingRenderer.h"

#include <cstdio>
#include <functional>

using testsupport::RecordingRenderer;

// Every screen around the map draws in a handful of batches: one atlas per screen, text and
// sprites batched together.
TEST_F(MapFixture, EveryMapScreenDrawsInAtMostFifteenCalls) {
    constexpr int kBudget = 15;
    struct Screen {
        const char* name;
        int topLevel;
        std::function<void(LevelSelectScene*)> open;
    };
    const Screen screens[] = {
        {"map, new player", 1, [](LevelSelectScene*) {}},
        {"map, level 40 open", 40, [](LevelSelectScene*) {}},
        {"settings", 40, [](LevelSelectScene* map) { map->showSettingDialog(); }},
        {"chapter navigator", 40, [](LevelSelectScene* map) { map->showMapNavDialog(); }},
        {"daily bonus", 40, [](LevelSelectScene* map) { map->showDailyBonusDialog(); }},
        {"exit", 40, [](LevelSelectScene* map) { map->showExitDialog(); }},
    };
    RecordingRenderer renderer;
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        // Scene, map instance and GameData are all dropped before new progress is stored, so that
        // nothing drawn here comes from the screen before.
        director().reset();
        LevelSelectScene::destroyInstance();
        delete GameData::getInstance();
        progress(screen.topLevel);
        // The stars cycle through 2, 3 and 1, so every star count appears on the map being
        // measured.
        for (int level = 1; level < screen.topLevel; ++level)
            store().setIntegerForKey("star" + std::to_string(level), 1 + level % 3);
        LevelSelectScene* map = openMap();
        ASSERT_NE(map, nullptr);
        screen.open(map);
        // 60 frames give an opening dialog time to settle before it is measured.
        step(60);
        renderer.drawScene(director().getRunningScene());
        const int calls = renderer.getFrameStats().drawCalls;
        // The count is printed for passing screens too, so a slow rise towards the budget can be
        // seen.
        std::printf("draw calls: %-20s %d\n", screen.name, calls);
        EXPECT_LE(calls, kBudget) << renderer.batches;
    }
}
