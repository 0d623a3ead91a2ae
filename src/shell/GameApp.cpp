#include "shell/GameApp.h"

#include "bridge/GGBridge.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GamePlayScene.h"
#include "level/Level.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "meta/LevelSelectScene.h"
#include "meta/MapDialog.h"
#include "meta/MetaHooks.h"
#include "pro/Localization.h"
#include "pro/Popup.h"
#include "pro/ProLib.h"
#include "pro/SoundManager.h"
#include "pro/ThemeManager.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"

pro::LevelManager* s_LevelManager = nullptr;
GameData* s_GameData = nullptr;
pro::Localization* s_Localization = nullptr;
pro::ThemeManager* s_ThemeManager = nullptr;
BoosterManager* s_BoosterManager = nullptr;

namespace {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;

// The map's calls into the game, the host and the engine.
void connectMetaHooks() {
    MetaHooks::createGameScene = &GamePlayScene::createScene;
    // Without the level dialog a tap on a level plays it at once.
    MetaHooks::createLevelDialog = [](int level, std::function<void()> play) {
        pro::Popup* dialog = GameDialogs::createOpenLevelDialog(level, play);
        if (!dialog) play();
        return dialog;
    };
    MetaHooks::hideBanner = &GGBridge::hideBanner;
    MetaHooks::showPopWindow = &GGBridge::showPopWindow;
    MetaHooks::rateApp = &GGBridge::rateApp;
    // The host leaves its loop after this frame and closes the game as on a window close.
    MetaHooks::quitGame = [] { engine::Director::getInstance().end(); };
}

} // namespace

GameApp::~GameApp() {
    // The map and its navigator go first: they write the sound mirror keys and drop listeners.
    LevelSelectScene::destroyInstance();
    MapDialog::destroyInstance();
    delete s_LevelManager;
    s_LevelManager = nullptr;
    delete s_GameData;
    s_GameData = nullptr;
    // Through the classes, so their singleton pointers are cleared with them.
    if (s_Localization) pro::Localization::destroyInstance();
    s_Localization = nullptr;
    if (s_ThemeManager) pro::ThemeManager::destroyInstance();
    s_ThemeManager = nullptr;
    if (s_BoosterManager) BoosterManager::destroyInstance();
    s_BoosterManager = nullptr;
}

void GameApp::initGLContextAttrs() {
    setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8, 0});
}

bool GameApp::applicationDidFinishLaunching() {
    // The host has made the view before launching: the 400 x 800 "Gleamseeker" window, or none
    // in a headless run, where the frame keeps the design size.
    setUpScreen();
    initialize();
    GGBridge::hideBanner();
    if (_startLevel > 0) return startAtLevel();
    engine::Scene* splash = SplashScene::createScene();
    if (!splash) return false;
    engine::Director::getInstance().runWithScene(splash);
    return true;
}

bool GameApp::startAtLevel() {
    SplashScene::loadResources();
    if (!s_LevelManager->setCurrentLevel(_startLevel)) {
        engine::log("GameApp: level %d cannot be played", _startLevel);
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(LevelSelectScene::createScene());
    engine::Scene* game = GamePlayScene::createScene();
    if (!game) return false;
    director.pushScene(game);
    return true;
}

bool GameApp::checkLevel(int n, std::string& error) {
    const std::string name = "--level " + std::to_string(n);
    pro::LevelManager* levels = pro::LevelManager::getInstance();
    // The reader's own log line says what is wrong with a file: it becomes the one line of error.
    std::string reason;
    engine::setLogSink([&reason](const std::string& line) {
        if (reason.empty()) reason = line;
    });
    levels->init(new LevelFactory(), "level/levels.txt");
    Level* level = n >= 1 && n <= levels->levelCount ? levels->getLevel(n - 1) : nullptr;
    engine::setLogSink({});
    if (n < 1 || n > levels->levelCount) {
        error =
            name + ": there is no such level (the level list has " + std::to_string(levels->levelCount) + ")";
        return false;
    }
    if (!level) {
        error = name + ": " + (reason.empty() ? "the level file does not load" : reason);
        return false;
    }
    delete level;
    return true;
}

void GameApp::setAutoplay(bool enabled, uint32_t seed) {
    AutoPlayer::Options options;
    options.enabled = enabled;
    options.seed = seed;
    // A player who loses tries the level again; a long autoplay run plays on instead of stopping
    // on the map at its first loss.
    options.retryAfterLoss = true;
    AutoPlayer::configure(options);
}

void GameApp::setUpScreen() {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
    pro::SoundManager::pauseBgMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
    pro::SoundManager::resumeBgMusic();
}

void GameApp::initialize() {
    pro::ProLib_Initialize();
    pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
    pro::SoundManager::preloadSounds();
    s_LevelManager = pro::LevelManager::getInstance();
    s_LevelManager->init(new LevelFactory(), "level/levels.txt");
    s_GameData = GameData::getInstance();
    s_Localization = pro::Localization::getInstance();
    s_Localization->init(0, nullptr, nullptr, pro::Localization::TEXT, "cur_lang_index");
    s_ThemeManager = pro::ThemeManager::getInstance();
    s_ThemeManager->init(0, "cur_theme");
    s_BoosterManager = BoosterManager::getInstance();
    connectMetaHooks();
}
