#pragma once

#include "board/Board.h"
#include "board/Cell.h"
#include "board/GameState.h"
#include "candy/CandySprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "map/MapFixture.h"
#include "meta/LevelButton.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// The map with the game behind it, as the shell connects them, on levels written for the test.
class FlowFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        if (IsSkipped()) return;
        MetaHooks::createGameScene = &GamePlayScene::createScene;
        MetaHooks::createLevelDialog = &GameDialogs::createOpenLevelDialog;
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : traces)
                std::printf("trace: %s\n", line.c_str());
        MapFixture::TearDown();
        BoosterManager::destroyInstance();
        AutoPlayer::configure({});
    }

    // Replaces level number's file by shipped level 1 with moves and one goal of count red
    // candies (goal id 3).
    void writeLevel(int number, int moves, int redCount) {
        std::ifstream shipped(std::string(std::getenv("GS_TEST_ASSETS")) + "/level/1.txt");
        std::stringstream text;
        text << shipped.rdbuf();
        std::string json = text.str();
        replaceValue(json, "\"movecount\": ", std::to_string(moves));
        const std::string targets = "\"targets\": [{\"target\": 3, \"count\": " + std::to_string(redCount) +
                                    "}, {\"target\": 0, \"count\": 0}, {\"target\": 0, \"count\": 0}, "
                                    "{\"target\": 0, \"count\": 0}]";
        const size_t from = json.find("\"targets\"");
        json.replace(from, json.find(']', from) + 1 - from, targets);
        // No tutorial steps: their overlay is another screen's concern.
        const size_t tutorials = json.find(",\n  \"tutorials\"");
        if (tutorials != std::string::npos) json = json.substr(0, tutorials) + "\n}\n";
        std::ofstream(data / "level" / (std::to_string(number) + ".txt")) << json;
    }
    static void replaceValue(std::string& json, const std::string& key, const std::string& value) {
        const size_t at = json.find(key) + key.size();
        json.replace(at, json.find(',', at) - at, value);
    }

    // Level 1 rewritten with moves and redCount red candies to collect, started from the map as
    // its play button would, up to the end of its goals dialog; the scene, or null.
    GamePlayScene* playLevelOne(int moves, int redCount) {
        traces.clear();
        writeLevel(1, moves, redCount);
        progress(1);
        openMap();
        if (!pro::LevelManager::getInstance()->setCurrentLevel(1)) return nullptr;
        LevelSelectScene::_instance->startLevel(1);
        if (!stepUntil("dialog LevelTaskDialog closed", 400)) return nullptr;
        return game();
    }
    static GameState& state() { return testsupport::shownGameState(); }
    static GamePlayScene* game() { return GamePlayScene::fromScene(director().getRunningScene()); }
    // Steps until the trace has line (count times in all), at most frames; false if it never does.
    bool stepUntil(const std::string& line, int frames, int count = 1) {
        for (int i = 0; i < frames; ++i) {
            if (countTrace(line) >= count) return true;
            step(1);
        }
        return countTrace(line) >= count;
    }
    // One move by a finger drag, chosen as the autoplay player would; false when there is none.
    bool dragAMove() {
        GamePlayScene* scene = game();
        if (!scene || !scene->matchLayer) return false;
        MatchGameLayer* layer = scene->matchLayer;
        // As the autoplay player does: a move only once the last one has been counted.
        for (int wait = 0;
             wait < 600 && (layer->controller().hasUserActed() || !layer->controller().acceptsInput());
             ++wait)
            step(1);
        AutoPlayer::Move move;
        auto* chooser = AutoPlayer::create(scene);
        if (!chooser->chooseMove(layer->controller().getCurrentBoard(), scene->level,
                                 layer->controller().getTurnCount(), move))
            return false;
        pro::IntVec2 to;
        Board::getNeighborPos(move.from, move.dir, &to);
        const engine::Vec2 from = layer->getCellWorldPos(layer->controller().getCurrentBoard(), move.from);
        const engine::Vec2 at = layer->getCellWorldPos(layer->controller().getCurrentBoard(), to);
        input().dispatchTouchBegan(from);
        for (int i = 1; i <= 3; ++i) {
            input().dispatchTouchMoved(from + (at - from) * (float(i) / 3.0f));
            step(1);
        }
        input().dispatchTouchEnded(at);
        step(1);
        return true;
    }
    // Taps the widget named name in the running scene.
    void tapNamed(const std::string& name) {
        engine::Node* node = find(name);
        ASSERT_NE(node, nullptr) << name;
        tap(node);
    }
};
