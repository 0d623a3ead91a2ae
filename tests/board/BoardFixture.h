#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "board/Board.h"
#include "board/RecordingView.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "level/Level.h"
#include "level/LevelText.h"
#include "pro/RulesRandom.h"
#include "pro/SoundManager.h"

// A candy whose class answers are set by the test, to drive the destroy protocol the way each
// kind's own class will. The factory's pool reference is simulated by one extra reference, which
// the fixture drops for probes that never went back to a pool.
class ProbeCandy : public CandySprite {
public:
    static ProbeCandy* create() {
        ProbeCandy* probe = adopt(new ProbeCandy());
        probe->retain();
        return probe;
    }
    bool isExplodable() const override { return explodable; }
    bool isMatchable() const override { return matchable; }
    bool isMovable() const override { return movable; }
    bool isExplodableByNeighbor(CandyColor c) const override {
        return neighborRule && neighborRule(kind.color, c);
    }
    bool isEffectiveToNeighbors() const override { return effective; }
    bool isBottomCoverable() const override { return coversFloor; }
    float destroyByFunction(int, ExplosionReason reason, bool countsForGoal, bool,
                            CandyColor hitColor) override {
        ++hits;
        lastReason = reason;
        lastCounts = countsForGoal;
        lastHitColor = hitColor;
        return delay;
    }

    bool explodable = true;
    bool matchable = true;
    bool movable = true;
    bool effective = false;
    bool coversFloor = false;
    // (own colour, hit colour) -> hit by a match next to it.
    std::function<bool(CandyColor, CandyColor)> neighborRule;
    float delay = 0.13f;
    int hits = 0;
    ExplosionReason lastReason = ExplosionReason::Match;
    bool lastCounts = false;
    CandyColor lastHitColor = CandyColor::None;

private:
    ProbeCandy() = default;
};

// A running scene with a current level, a recording view and, once buildBoard() ran, a board of
// that level, all of one game. No asset tree is needed: levels come from their text or from the
// shipped level files, and candies whose pictures are missing are empty nodes. Time advances only
// by step(), 1/60 s a frame.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director().reset();
        // The generated pictures, when the asset tree is there: tests then check what is drawn too.
        const char* assets = std::getenv("GS_TEST_ASSETS");
        pictures = assets && std::filesystem::is_directory(std::string(assets) + "/images");
        std::vector<std::string> paths{GS_SHIPPED_LEVELS};
        if (pictures) {
            assetRoot = std::string(assets) + "/";
            paths.push_back(assetRoot);
        }
        engine::FileUtils::getInstance().setSearchPaths(paths);
        if (pictures) {
            for (const char* sheet : {"images/plist/img_candy.plist", "images/plist/img_tex_map.plist",
                                      "images/plist/img_effect.plist", "images/plist/img_UI.plist"})
                ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        }
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        // Probes still on the board are the test's to release, not the pools'.
        for (ProbeCandy* probe : probes)
            if (board && board->getCandy(probe->row, probe->col) == probe)
                board->setCandy(probe->row, probe->col, nullptr);
        delete board;
        board = nullptr;
        director().reset();
        for (ProbeCandy* probe : probes)
            if (!probe->destroyed) probe->release();
        SpawnManager::destroyInstance();
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    static void stepSeconds(float seconds) { step(int(seconds * 60.0f + 0.5f)); }

    // The level of this text becomes the current level.
    void loadLevelText(const std::string& text) {
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(1, text, "test level"));
    }
    // A shipped level, from its level file.
    void loadShippedLevel(int number) {
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->init(number, rapidjson::Value()));
    }
    // A level of one full board whose candies the test places itself, with these goals.
    void loadEmptyLevel(std::initializer_list<std::pair<int, int>> goals) {
        LevelText text;
        text.targets = LevelText::targetList(goals);
        text.boards =
            "\"boards\": [" + boardJson([](int, int) { return 1; }, [](int, int) { return 255; }) + "]";
        loadLevelText(text.str());
    }

    // An empty full board of a level with these goals, shown and settled for a frame.
    void buildEmptyBoard(std::initializer_list<std::pair<int, int>> goals, bool withGoalBar = false) {
        loadEmptyLevel(goals);
        makeLayer(withGoalBar);
        buildBoard();
        step();
    }

    // The view, shown in the scene; with a goal bar to fly to when asked.
    virtual void makeLayer(bool withGoalBar = false) {
        layer = RecordingView::create();
        scene->addChild(layer, 2);
        if (withGoalBar) showGoalBar();
    }
    // Collected candies fly to a goal bar from now on.
    void showGoalBar() {
        layer->flightLayer = engine::Layer::create();
        scene->addChild(layer->flightLayer, 4);
    }

    void buildBoard(int index = 0) {
        game.level = level.get();
        game.spawner = SpawnManager::getInstance();
        game.random = &random;
        if (!game.sound) game.sound = &pro::SoundManager::effects();
        board = new Board(*level->info.boards[index], game);
        board->layer = boardView();
        board->clock = boardClock();
        board->turns = boardTurns();
        board->initWithLevel(level.get());
    }

    // The view boards are shown on and the clock stepped with it: the recording view's, unless a
    // fixture shows the board otherwise.
    virtual IBoardView* boardView() { return layer; }
    virtual RulesClock* boardClock() { return &layer->rulesClock; }
    virtual ITurnLedger* boardTurns() { return layer; }

    // A new candy of kind entered in the main layer at (row, col).
    CandySprite* place(int row, int col, CandyKind kind) { return board->addNewCandy(row, col, kind); }

    // A probe of kind entered in the main layer at (row, col).
    ProbeCandy* placeProbe(int row, int col, CandyKind kind) {
        ProbeCandy* probe = ProbeCandy::create();
        probes.push_back(probe);
        probe->initWithKind(kind, nullptr);
        boardView()->addChildCandy(row, col, probe, board);
        probe->row = row;
        probe->col = col;
        board->setCandy(row, col, probe);
        return probe;
    }

    std::vector<ProbeCandy*> probes;
    // The game the boards of a test belong to, drawing from random (seeded by a test that needs
    // a known sequence).
    pro::RulesRandom random;
    GameContext game;
    // The generated pictures are loaded (GS_TEST_ASSETS names a built asset tree).
    bool pictures = false;
    std::string assetRoot;
    engine::Scene* scene = nullptr;
    std::unique_ptr<Level> level;
    RecordingView* layer = nullptr;
    Board* board = nullptr;
};

// Why a test of pictures only did not run.
constexpr const char* kNoPictures = "the pictures need the asset tree (GS_TEST_ASSETS)";

inline CandyKind kindOf(CandyType type, CandyColor color = CandyColor::None, int level = 0) {
    return {type, color, level};
}
