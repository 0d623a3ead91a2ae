#pragma once

#include "board/Board.h"
#include "board/GameState.h"
#include "candy/SpawnManager.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "level/LevelText.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialog.h"
#include "pro/Math.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"
#include "support/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fixture {

constexpr int kGreen = 1 << 8, kBlue = 2 << 8, kRed = 3 << 8;
constexpr int kRedGoal = 3;

// A 5 x 5 board at rows 2-6, columns 2-6, free of matches; swapping (4,4) with (4,5) lines up
// three reds in row 4 (and three greens in column 5).
using Pattern = std::vector<std::vector<int>>;
inline const Pattern kPattern = {{kGreen, kBlue, kGreen, kBlue, kGreen},
                                 {kBlue, kGreen, kBlue, kGreen, kBlue},
                                 {kRed, kRed, kGreen, kRed, kBlue},
                                 {kBlue, kGreen, kBlue, kGreen, kRed},
                                 {kGreen, kBlue, kGreen, kBlue, kGreen}};
inline const pro::IntVec2 kRedMoveFrom{4, 4}, kRedMoveTo{4, 5};

// A level of one board holding pattern (layout words) with its top-left cell at (2, 2), three
// colours, moves and a goal of count candies of the goal kind (red ones unless said).
inline std::string patternLevel(int moves, int count, const Pattern& pattern, int goal = kRedGoal) {
    const int rows = int(pattern.size()), cols = int(pattern[0].size());
    auto inside = [rows, cols](int r, int c) { return r >= 2 && r < 2 + rows && c >= 2 && c < 2 + cols; };
    LevelText text;
    text.movecount = "\"movecount\": " + std::to_string(moves);
    text.targets = LevelText::targetList({{goal, count}});
    text.colors = "\"colors\": [1, 1, 2, 1, 3, 1]";
    text.boards =
        "\"boards\": [" +
        boardJson([&](int r, int c) { return inside(r, c) ? 1 : 0; },
                  [&](int r, int c) { return inside(r, c) ? pattern[size_t(r - 2)][size_t(c - 2)] : 255; }) +
        "]";
    return text.str();
}

inline std::string fixtureLevel(int moves, int redGoal) {
    return patternLevel(moves, redGoal, kPattern);
}

// AutoPlayer's constructor is protected: a subclass makes one to ask for moves and answers.
struct Chooser : AutoPlayer {};

} // namespace fixture

// A level played in a real gameplay scene over the map, on the generated asset tree: the test's
// level files in a data folder searched first, a fresh progress store, silent audio, a fixed random
// seed and 1/60 s frames. Input goes through the director's event dispatcher as a finger's would.
class GamePlayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr unsigned kSeed = 11;

    void SetUp() override {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
            GTEST_SKIP() << "the asset tree is not built";
        data = std::filesystem::temp_directory_path() / ("gs_play_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "level");
        engine::FileUtils::getInstance().setSearchPaths({data.string(), assets});
        engine::FileUtils::getInstance().setWritablePath(data.string());
        ASSERT_TRUE(engine::SettingsStore::getInstance().open((data / "settings.db").string()));
        testsupport::useSilentAudio();
        testsupport::loadSheetsOnce();
        pro::Math::sessionRandom().seed(kSeed);
        director().reset();
        GamePlayScene::outcomeListener = [this](const LevelOutcome& o) { outcome = o; };
    }

    void TearDown() override {
        director().reset();
        GamePlayScene::outcomeListener = {};
        AutoPlayer::configure({});
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
        delete GameData::getInstance();
        delete pro::LevelManager::getInstance();
        SpawnManager::destroyInstance();
        engine::AudioEngine::setInstance(nullptr);
        std::filesystem::remove_all(data);
    }

    // Writes the level list (count levels) and level 1's file.
    void writeLevel(const std::string& text, int count = 2) {
        std::ofstream list(data / "level" / "levels.txt");
        list << "{\"levels\": [";
        for (int i = 1; i <= count; ++i)
            list << (i > 1 ? ", " : "") << i;
        list << "]}";
        for (int i = 1; i <= count; ++i)
            std::ofstream(data / "level" / (std::to_string(i) + ".txt")) << text;
    }

    // The map, then level number over it as a play from the map would; runs until play has started.
    // duringIntro, if set, runs a few frames in, while the boards are presented before the goals.
    void openLevel(int number = 1, const std::function<void()>& duringIntro = {}) {
        pro::LevelManager* levels = pro::LevelManager::getInstance();
        levels->init(new LevelFactory(), "level/levels.txt");
        // A level left current by an earlier opening is read again from its new file.
        delete levels->currentLevel;
        levels->currentLevel = nullptr;
        ASSERT_TRUE(levels->setCurrentLevel(number));
        traces.clear();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        director().runWithScene(LevelSelectScene::createScene());
        director().pushScene(GamePlayScene::createScene());
        if (duringIntro) {
            step(5);
            duringIntro();
        }
        const std::string started = "level " + std::to_string(number) + " started";
        ASSERT_TRUE(stepUntil([&] { return hasTrace(started); }, 600));
        game = GamePlayScene::fromScene(director().getRunningScene());
        ASSERT_NE(game, nullptr);
        layer = game->matchLayer;
        // A level decided at its first rest (a developer key) never takes input.
        ASSERT_TRUE(stepUntil([this] { return layer->controller().acceptsInput() || state()._isEnded; }, 60));
    }

    // A fresh start of the seeded game with the autoplay player on, seeded as every test plays it.
    static void startSeededAutoplay() {
        director().reset();
        pro::Math::sessionRandom().seed(kSeed);
        AutoPlayer::Options options;
        options.enabled = true;
        options.seed = 5;
        AutoPlayer::configure(options);
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static GameState& state() { return testsupport::shownGameState(); }
    static engine::EventDispatcher& input() { return director().getEventDispatcher(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    // Steps until done() holds, at most maxFrames; whether it came to hold.
    template <typename Fn> static bool stepUntil(Fn done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // A finger put on cell from and moved onto its neighbour in a few frames, then lifted.
    void drag(const pro::IntVec2& from, const pro::IntVec2& to) {
        const engine::Vec2 a = layer->getCellWorldPos(layer->controller().getCurrentBoard(), from);
        const engine::Vec2 b = layer->getCellWorldPos(layer->controller().getCurrentBoard(), to);
        input().dispatchTouchBegan(a);
        for (int i = 1; i <= 4; ++i) {
            step();
            input().dispatchTouchMoved(a + (b - a) * (float(i) / 4.0f));
        }
        input().dispatchTouchEnded(b);
    }

    // A tap on the centre of node, and the frames its press animation takes.
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        input().dispatchTouchBegan(at);
        input().dispatchTouchEnded(at);
        step(20);
    }

    // The move was played out: the player may move again, the moves are spent, or the level has
    // been decided.
    bool settled() const {
        return state()._isEnded || (!layer->controller().hasUserActed() &&
                                    (layer->controller().acceptsInput() || level()->remainingMoves <= 0));
    }

    bool hasTrace(const std::string& line) const {
        for (const std::string& t : traces)
            if (t == line) return true;
        return false;
    }

    Level* level() const { return pro::LevelManager::getInstance()->currentLevel; }
    GameData& progress() const { return *GameData::getInstance(); }

    std::filesystem::path data;
    std::vector<std::string> traces;
    std::optional<LevelOutcome> outcome;
    GamePlayScene* game = nullptr;
    MatchGameLayer* layer = nullptr;
};
