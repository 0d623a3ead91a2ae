/*
 * Runs the shell's scenes and application object against real assets, stepping the shared director
 * frame by frame and sending touches through its dispatcher. The fixture points the file search,
 * settings, audio and logging at test versions and notes which scene appears on which frame. The
 * tests then follow the path of a launch: the splash loads and fades to the start scene, the play
 * button leads to the level map, and the loading scene shows a hint on its way there. Timing is
 * checked in frames of 1/60 s, so changes to a delay or fade in the shell show up here as shifted
 * frame counts.
 */
#include "shell/GameApp.h"
#include "shell/GameLoadingScene.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"
#include "shell/StartScene.h"

#include "engine/audio/NullAudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "gameplay/BoosterManager.h"
#include "level/LevelManager.h"
#include "meta/ExitGameDialog.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialog.h"
#include "meta/MetaHooks.h"
#include "pro/Localization.h"
#include "pro/ThemeManager.h"
#include "pro/Util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using engine::AudioOp;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs against the generated asset tree: the real layouts, sheets, sounds and level list.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("GS_TEST_ASSETS");
        // Skipping here ends SetUp and keeps the test body from running, but googletest still
        // calls TearDown, which therefore has to cope with nothing having been set up.
        if (!assets || !std::filesystem::is_directory(std::string(assets) + "/dialog"))
            GTEST_SKIP() << "the asset tree is not built";
        engine::FileUtils::getInstance().setSearchPaths({assets});
        // The process id keeps test processes running side by side out of each other's folders;
        // removing the folder first drops what an earlier process with the same id left behind.
        data = std::filesystem::temp_directory_path() / ("gs_shell_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        engine::FileUtils::getInstance().setWritablePath(data.string());
        ASSERT_TRUE(engine::SettingsStore::getInstance().open((data / "settings.db").string()));
        // Recording has to be on for countCalls to have anything to count.
        engine::AudioEngine::setInstance(
            std::make_unique<engine::NullAudioEngine>(engine::NullAudioEngine::Recording::On));
        restart();
    }
    // A fresh director that records the scenes it shows.
    void restart() {
        director().reset();
        // Cleared after the reset, so whatever an old listener may note during the reset is
        // dropped too.
        shown.clear();
        director().setSceneChangeListener([this](engine::Scene* scene) {
            shown.push_back({director().getTotalFrames(), scene->getDisplayName()});
        });
    }
    void TearDown() override {
        // The scenes go first, before the dialog and map instances, sprite frames and audio engine
        // they may still use.
        director().reset();
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
        // The cache is shared by the process, and one splash test begins by requiring that the
        // sheets are not loaded.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::AudioEngine::setInstance(nullptr);
        // A failed ASSERT can leave a test before it removes its own sink, which would then refer
        // to local variables that are gone.
        engine::setLogSink({});
        std::filesystem::remove_all(data);
    }

    static engine::Director& director() { return engine::Director::getInstance(); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i)
            director().step(kFrame);
    }
    static engine::NullAudioEngine& audio() {
        // The cast holds only because SetUp installed a NullAudioEngine.
        return static_cast<engine::NullAudioEngine&>(engine::AudioEngine::getInstance());
    }
    static engine::Node* find(const char* name) {
        return pro::Util::getChildByName(director().getRunningScene(), name);
    }

    struct Shown {
        unsigned frame;
        std::string name;
    };
    // Entry 0 is the scene the test ran first and entry 1 the one it changed to; the size tells
    // whether a change has happened.
    std::vector<Shown> shown;
    std::filesystem::path data;
};

} // namespace

TEST_F(ShellTest, SplashFillsTheBarAndFadesToTheStartSceneBetweenItsEighthAndFourteenthTick) {
    // The step sizes are random, so several seeds try different numbers of ticks. Seven ticks of
    // 15 or thirteen of 8 fill the bar and the next tick starts the fade, which gives the eighth
    // to the fourteenth.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        restart();
        engine::Random::seed(seed);
        director().runWithScene(SplashScene::createScene());
        auto* splash = dynamic_cast<SplashScene*>(find("SplashScene"));
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->loadingBar, nullptr);

        std::vector<std::string> logged;
        engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
        step(7); // past the 0.1 s load, before the first tick
        // The sink refers to the vector of this pass, so it must be removed before the pass ends.
        engine::setLogSink({});
        EXPECT_TRUE(splash->loaded);
        // The factory's pools are pictured from sheets that are already there.
        for (const std::string& line : logged)
            EXPECT_EQ(line.find("no sprite frame"), std::string::npos) << line;
        EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("images/plist/UI/logo.png"),
                  nullptr);
        EXPECT_EQ(splash->loadingBar->getPercent(), 0.0f);
        float before = 0.0f;
        // The limit of 240 frames lies well past the latest expected change, at 178, so a splash
        // that never leaves fails the size check below and does not loop forever.
        for (int frame = 8; frame <= 240 && shown.size() < 2; ++frame) {
            step(1);
            // The splash belongs to the scene just replaced, so its bar must not be read any more.
            if (shown.size() > 1) break;
            const float now = splash->loadingBar->getPercent();
            EXPECT_GE(now, before);
            // Once loaded, every tick adds 8 to 15.
            if (now != before && before < 100.0f) {
                // The last tick may add less than 8 because the bar stops at 100: from 95 only 5
                // are left.
                EXPECT_GE(now - before, std::min(8.0f, 100.0f - before));
            }
            before = now;
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].name, "StartScene");
        // Tick k comes at frame 12k; the fade swaps after half its 0.3 s.
        EXPECT_GE(shown[1].frame, 8u * 12 + 9 - 1);
        // Tick 14 falls on frame 168; 9 frames of fade and one of slack make 178. The lower limit
        // is found the same way, 96 + 9 - 1 = 104.
        EXPECT_LE(shown[1].frame, 14u * 12 + 9 + 1);
    }
}

// The splash is on screen before the sheets are loaded: every picture it shows must be a plain
// file, or the logo and the bar stay blank until the load.
TEST_F(ShellTest, SplashShowsAllItsPicturesBeforeAnySheetIsLoaded) {
    // With the sheets already in the cache this test would pass without proving anything.
    ASSERT_FALSE(engine::SpriteFrameCache::getInstance().hasSpriteFrame("images/plist/UI/logo.png"));
    std::vector<std::string> problems;
    engine::setLogSink([&](const std::string& line) {
        if (line.find("warning") != std::string::npos || line.find("error") != std::string::npos)
            problems.push_back(line);
    });
    director().runWithScene(SplashScene::createScene());
    step(5); // the sheets come at 0.1 s
    engine::setLogSink({});
    auto* splash = dynamic_cast<SplashScene*>(find("SplashScene"));
    ASSERT_NE(splash, nullptr);
    ASSERT_FALSE(splash->loaded);
    EXPECT_EQ(problems, std::vector<std::string>{});

    int pictures = 0;
    // A std::function and not a plain lambda, because the check calls itself for the children.
    std::function<void(engine::Node*, const std::string&)> check = [&](engine::Node* node,
                                                                       const std::string& path) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite || dynamic_cast<engine::LoadingBar*>(node)) {
            // Counted so that an empty tree, in which nothing is checked, does not pass.
            ++pictures;
            EXPECT_GT(node->getContentSize().width, 0.0f) << path;
            EXPECT_GT(node->getContentSize().height, 0.0f) << path;
            if (sprite) {
                EXPECT_NE(sprite->getTexture(), nullptr) << path;
            }
        }
        for (engine::Node* child : node->getChildren())
            check(child, path + "/" + child->getName());
    };
    check(splash, "");
    EXPECT_GE(pictures, 3) << "the background, the logo and the bar at least";
}

TEST_F(ShellTest, SplashBarCreepsWhileLoadingAndWaitsAtFullForTheSheets) {
    director().runWithScene(engine::Scene::create());
    // The splash is never added to the running scene, so the test alone decides when updateLoad
    // runs.
    engine::RefPtr<SplashScene> splash = SplashScene::create();
    ASSERT_NE(splash->loadingBar, nullptr);
    splash->updateLoad(0.2f);
    EXPECT_EQ(splash->loadingBar->getPercent(), 3.0f);
    // Each tick adds 3 while the sheets are missing. With the first tick that makes 41 ticks, or
    // 123, so the bar has to stop at 100.
    for (int i = 0; i < 40; ++i)
        splash->updateLoad(0.2f);
    EXPECT_EQ(splash->loadingBar->getPercent(), 100.0f);
    step(2);
    EXPECT_EQ(director().getRunningScene()->getDisplayName(), "");

    // Set by hand to stand for the finished load; the next tick finds the bar full and starts the
    // fade, for which 30 frames are ample.
    splash->loaded = true;
    splash->updateLoad(0.2f);
    step(30);
    EXPECT_EQ(director().getRunningScene()->getDisplayName(), "StartScene");
}

TEST_F(ShellTest, LaunchRunsTheSplashWithTheManagersAndBackgroundPausesLoopAndMusic) {
    // With music switched off the app must still pause it in the background but must not resume it
    // afterwards.
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(testing::Message() << "music on " << musicOn);
        engine::SettingsStore::getInstance().setBoolForKey("bgMusicOn", musicOn);
        audio().clearCalls();
        {
            // The inner block ends the app's life before the checks below it, which expect the
            // global manager pointers to be null again.
            GameApp app;
            // Values unlike the expected ones, so the checks show that initGLContextAttrs sets
            // them itself.
            engine::Application::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 16, 0, 4});
            app.initGLContextAttrs();
            const engine::GLContextAttrs& attrs = engine::Application::getGLContextAttrs();
            EXPECT_EQ(attrs.alphaBits, 8);
            EXPECT_EQ(attrs.depthBits, 24);
            EXPECT_EQ(attrs.stencilBits, 8);
            EXPECT_EQ(attrs.multisamplingCount, 0);

            ASSERT_TRUE(app.applicationDidFinishLaunching());
            EXPECT_EQ(director().getRunningScene()->getDisplayName(), "SplashScene");
            EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60.0f);
            ASSERT_NE(s_LevelManager, nullptr);
            EXPECT_GT(s_LevelManager->levelCount, 0);
            EXPECT_NE(s_GameData, nullptr);
            EXPECT_EQ(s_Localization, pro::Localization::getInstance());
            EXPECT_EQ(s_ThemeManager, pro::ThemeManager::getInstance());
            ASSERT_EQ(s_BoosterManager, BoosterManager::getInstance());
            EXPECT_EQ(s_BoosterManager->getInGameItemType(0), BoosterType::Breaker);
            EXPECT_TRUE(MetaHooks::createLevelDialog);
            EXPECT_EQ(audio().countCalls(AudioOp::PreloadEffect, gszSoundFilenames[46]), 1);

            // Three frames are 0.05 s, so the app goes to the background before the load is due.
            step(3);
            app.applicationDidEnterBackground();
            EXPECT_TRUE(director().isPaused());
            EXPECT_EQ(audio().countCalls(AudioOp::PauseMusic), 1);
            step(30); // the 0.1 s load must not happen while in the background
            auto* splash = dynamic_cast<SplashScene*>(find("SplashScene"));
            ASSERT_NE(splash, nullptr);
            EXPECT_FALSE(splash->loaded);

            app.applicationWillEnterForeground();
            EXPECT_FALSE(director().isPaused());
            EXPECT_EQ(audio().countCalls(AudioOp::ResumeMusic), musicOn ? 1 : 0);
            // Frames stepped while paused do not count. Three before and six now make 0.15 s,
            // which is past the load at 0.1 s.
            step(6);
            EXPECT_TRUE(splash->loaded);
            // The scene is taken down while the app and its managers still exist.
            director().reset();
        }
        EXPECT_EQ(s_LevelManager, nullptr);
        EXPECT_EQ(s_GameData, nullptr);
        EXPECT_EQ(s_Localization, nullptr);
        EXPECT_EQ(s_ThemeManager, nullptr);
        EXPECT_EQ(s_BoosterManager, nullptr);
    }
}

TEST_F(ShellTest, TheExitDialogsQuitAsksTheHostToEndTheMainLoop) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ExitGameDialog* dialog = ExitGameDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->show(director().getRunningScene(), 11);
    // Gives the dialog time to open, so that the button is in place when its position is read.
    step(30);
    auto* quit = dynamic_cast<engine::Widget*>(find("btnHome"));
    ASSERT_NE(quit, nullptr);
    // Checked before the tap, so the ending seen afterwards is known to come from it.
    EXPECT_FALSE(director().isEnding());
    // The middle of the button in its own coordinates, turned into the world coordinates that the
    // dispatcher takes.
    const engine::Vec2 at = quit->convertToWorldSpace(
        engine::Vec2(quit->getContentSize().width / 2, quit->getContentSize().height / 2));
    director().getEventDispatcher().dispatchTouchBegan(at);
    director().getEventDispatcher().dispatchTouchEnded(at);
    step(20); // the press animation
    EXPECT_TRUE(director().isEnding());
    director().reset();
}

TEST_F(ShellTest, StartScenePlayButtonFadesToTheLevelMapInOneSecond) {
    director().runWithScene(StartScene::createScene());
    step(1);
    auto* play = dynamic_cast<engine::Widget*>(find("btnPlay"));
    ASSERT_NE(play, nullptr);
    const engine::Vec2 at = pro::Util::getWorldPosition(play);
    // Frames are counted from the tap and not from the start of the scene, since only the fade's
    // own length is of interest.
    const unsigned tapped = director().getTotalFrames();
    director().getEventDispatcher().dispatchTouchBegan(at);
    director().getEventDispatcher().dispatchTouchEnded(at);
    step(90);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].name, "LevelSelectScene");
    // The fade swaps scenes halfway through its second.
    EXPECT_NEAR(double(shown[1].frame - tapped), 31.0, 2.0);
    EXPECT_EQ(director().getRunningScene()->getDisplayName(), "LevelSelectScene");
    // The start scene has been replaced, not left underneath the map.
    EXPECT_EQ(director().getSceneStackSize(), 1u);
    EXPECT_EQ(audio().countCalls(AudioOp::PlayEffect), 0);
}

TEST_F(ShellTest, LoadingSceneShowsOneHintPictureFromItsCornerForOneAndAHalfSeconds) {
    director().runWithScene(GameLoadingScene::createScene());
    auto* layer = dynamic_cast<GameLoadingScene*>(find("GameLoadingScene"));
    ASSERT_NE(layer, nullptr);
    auto* image = dynamic_cast<engine::Sprite*>(find("image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    ASSERT_NE(image->getTexture(), nullptr);
    // 89 frames are about 1.483 s and 91 about 1.517 s. Frame 90 lands right on the limit, where
    // the rounding of the summed steps could decide either way, so it is not checked.
    step(89);
    EXPECT_LT(layer->elapsed, GameLoadingScene::kShowTime);
    step(2);
    const float stoppedAt = layer->elapsed;
    EXPECT_GE(stoppedAt, GameLoadingScene::kShowTime);
    // Once the time is up the layer stops counting, so the change of scene is asked for a single
    // time and not again on later frames.
    step(10);
    EXPECT_EQ(layer->elapsed, stoppedAt);
    step(30);
    EXPECT_EQ(director().getRunningScene()->getDisplayName(), "LevelSelectScene");
    // The scene shown must be the one the shared LevelSelectScene instance belongs to, not a
    // second copy.
    EXPECT_EQ(director().getRunningScene(), LevelSelectScene::getInstance()->getScene());
}

TEST_F(ShellTest, SoundTablesNameShippedFilesByTheirStableNumbers) {
    // Sounds are picked by index, as entry 46 is in the launch test, so an entry inserted in the
    // middle would shift the later ones. These samples catch such a shift; the loops below only
    // catch missing files.
    EXPECT_STREQ(gszMusicFilenames[0], "music/Bgm1.ogg");
    EXPECT_STREQ(gszSoundFilenames[26], "music/Click-Button.mp3");
    EXPECT_STREQ(gszSoundFilenames[31], "music/Pop-Common.mp3");
    EXPECT_STREQ(gszSoundFilenames[44], "music/Mission-Pop.mp3");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* file : gszMusicFilenames)
        EXPECT_TRUE(files.isFileExist(file)) << file;
    for (const char* file : gszSoundFilenames)
        EXPECT_TRUE(files.isFileExist(file)) << file;
    for (const char* file : szLoadingHintNames)
        EXPECT_TRUE(files.isFileExist(file)) << file;
    for (const char* sheet : SplashScene::kSheetFiles)
        EXPECT_TRUE(files.isFileExist(sheet)) << sheet;
}
