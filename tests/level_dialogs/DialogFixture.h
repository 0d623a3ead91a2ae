/*
 * Runs a level dialog in a real scene without a window or sound, so that tests can tap it and read
 * what it did. SetUp builds the surroundings in order: a private data directory, the settings
 * store in it, silent audio, the sheets, then the director with an empty scene. A test makes a
 * level with makeLevel, shows a dialog with open, and acts through tap and backKey, which advance
 * time themselves. Results are read from the scene, from the recorded traces and from the count of
 * played sounds.
 */
#pragma once

#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "meta/GameData.h"
#include "pro/Popup.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"
#include "support/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A level dialog over an empty scene on the generated asset tree: silent audio, a fresh store, the
// director's trace recorded, taps injected between fixed 1/60 s steps.
class DialogFixture : public ::testing::Test {
protected:
    // With this fixed step, frame counts are times: 9 steps are 0.15 s, 30 are half a second and
    // 120 are two seconds.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        // GTEST_SKIP returns from SetUp at once, so nothing below is set up. A derived SetUp goes
        // on regardless and has to test IsSkipped() itself.
        if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
            GTEST_SKIP() << "the asset tree is not built";
        // The process id keeps test programs that run side by side out of each other's files. A
        // directory left behind under the same id is removed first.
        data = std::filesystem::temp_directory_path() / ("gs_dialogs_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::FileUtils::getInstance().setSearchPaths({assets});
        engine::FileUtils::getInstance().setWritablePath(data.string());
        ASSERT_TRUE(store().open((data / "settings.db").string()));
        testsupport::useSilentAudio();
        pro::SoundManager::readSettings();
        testsupport::loadSheetsOnce();
        director().reset();
        director().setTraceListener([this](const std::string& line) { traces.push_back(line); });
        scene = engine::Scene::create();
        director().runWithScene(scene);
        step(1);
    }

    void TearDown() override {
        // The director goes first, so that nodes leaving the scene still find the game data and
        // the audio engine.
        director().reset();
        delete GameData::getInstance();
        engine::AudioEngine::setInstance(nullptr);
        // Moves the store off the file in data before that directory is removed.
        store().open(":memory:");
        std::filesystem::remove_all(data);
    }

    // A level of the given goals (id, count), read from text as the level files are.
    static std::unique_ptr<Level> makeLevel(int number, const std::vector<std::pair<TargetId, int>>& goals) {
        std::string targets;
        // Four entries are written whatever the goals: missing ones become (None, 0), and goals
        // past the fourth are dropped.
        for (size_t i = 0; i < 4; ++i) {
            const auto goal = i < goals.size() ? goals[i] : std::make_pair(TargetId::None, 0);
            targets += (i ? ", " : "") + std::string("{\"target\": ") + std::to_string(int(goal.first)) +
                       ", \"count\": " + std::to_string(goal.second) + "}";
        }
        std::string map, layout;
        for (int row = 0; row < 10; ++row) {
            map += std::string(row ? ", " : "") + "[1, 1, 1, 1, 1, 1, 1, 1, 1]";
            layout += std::string(row ? ", " : "") + "[0, 0, 0, 0, 0, 0, 0, 0, 0]";
        }
        const std::string text = "{\"movecount\": 20, \"targets\": [" + targets +
                                 "], \"scores\": [1000, 2000, 3000], \"colors\": [1, 1, 2, 1, 3, 1],"
                                 " \"boards\": [{\"link\": 0, \"map\": [" +
                                 map + "], \"layout\": [" + layout + "]}]}";
        auto level = std::make_unique<Level>();
        // EXPECT does not stop here, so the caller gets a level even when the text was refused.
        EXPECT_TRUE(level->initWithText(number, text, "test level"));
        level->reset();
        return level;
    }

    // Shows dialog over the scene and lets it finish sliding in.
    template <typename T> T* open(T* dialog) {
        EXPECT_NE(dialog, nullptr);
        // A null dialog is reported as a failure but still returned, so callers that go on to use
        // it need their own check. The 20 steps are a third of a second, longer than the 0.15 s
        // slide.
        if (dialog) dialog->show(scene, 6);
        step(20);
        return dialog;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static engine::Director& director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher& input() { return director().getEventDispatcher(); }
    static GameData& gameData() { return *GameData::getInstance(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    // Taps the centre of node and lets the press animation and a close finish.
    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        // The centre is taken in the node's own space and then converted, so the position and
        // scale of its parents are accounted for.
        const engine::Vec2 at = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
        input().dispatchTouchBegan(at);
        input().dispatchTouchEnded(at);
        // The dialog may close and be freed during these steps. A test that reads it afterwards
        // must hold a reference.
        step(30);
    }
    static void backKey() {
        input().dispatchKeyPressed(6);
        input().dispatchKeyReleased(6);
        step(30);
    }
    static engine::NullAudioEngine& audio() { return testsupport::nullAudio(); }
    static int played(int sound) { return testsupport::timesPlayed(sound); }
    int countTrace(const std::string& line) const { return testsupport::countContaining(traces, line); }
    bool isOpen(const pro::Popup* dialog) const {
        // Compares addresses among the scene's direct children and does not read the dialog, so a
        // closed one is simply not found.
        for (engine::Node* child : scene->getChildren())
            if (child == dialog) return true;
        return false;
    }
    engine::Node* find(const std::string& name) const { return pro::Util::getChildByName(scene, name); }
    // The goal node name inside the box of a dialog's goal row, and whether a part of it shows.
    static engine::Node* goalNode(engine::Node* root, const std::string& box, const std::string& name) {
        return pro::Util::getChildByName(pro::Util::getChildByName(root, box), name);
    }
    static bool shown(engine::Node* goal, const char* part) {
        // A part that does not exist counts as not shown, so a misspelt name passes an
        // EXPECT_FALSE.
        engine::Node* node = pro::Util::getChildByName(goal, part);
        return node && node->isVisible();
    }

    std::filesystem::path data;
    engine::Scene* scene = nullptr;
    // Grows through the whole test; a test that counts lines per case clears it first.
    std::vector<std::string> traces;
};
