#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "candy/SpawnManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelManager.h"

// A running scene over the built asset tree with the board's sprite sheets, a current level (made
// by loadLevel) and the playing layer's views, as a board benchmark needs them.
struct BoardBenchScene {
    explicit BoardBenchScene(const std::function<bool(Level&)>& loadLevel) {
        engine::Director::getInstance().reset();
        engine::FileUtils::getInstance().setSearchPaths({std::string(GS_BENCH_ASSETS) + "/"});
        for (const char* sheet : {"images/plist/img_candy.plist", "images/plist/img_tex_map.plist",
                                  "images/plist/img_effect.plist"})
            ok = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet) && ok;
        ok = loadLevel(level) && ok;
        pro::LevelManager::getInstance()->currentLevel = &level;
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        layer = MatchGameLayer::createViews(&level, nullptr);
        scene->addChild(layer);
    }
    ~BoardBenchScene() {
        engine::Director::getInstance().reset();
        SpawnManager::destroyInstance();
        pro::LevelManager::getInstance()->currentLevel = nullptr;
    }
    // False (and the benchmark skipped) without the asset tree.
    bool ready(benchmark::State& state) const {
        if (!ok) state.SkipWithError("the asset tree is not built");
        return ok;
    }
    bool ok = true;
    Level level;
    engine::Scene* scene = nullptr;
    MatchGameLayer* layer = nullptr;
};
