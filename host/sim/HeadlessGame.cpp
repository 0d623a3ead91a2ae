#include "HeadlessGame.h"
#include "QuietMatchLayer.h"

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "meta/GameData.h"
#include "pro/Math.h"
#include "shell/GameApp.h"
#include "shell/SplashScene.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A private writable directory, so that nothing a game writes reaches a player's real data.
std::string makeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gleamseeker-sim-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

HeadlessGame::HeadlessGame(const std::string& assetsDir, unsigned frameCap, bool withScene)
    : _dataDir(makeDataDir()), _frameCap(frameCap), _withScene(withScene) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath(assetsDir, true);
    if (!_dataDir.empty()) files.setWritablePath(_dataDir);
    // Progress lives in memory: no file, no sync, and every worker starts alike.
    engine::SettingsStore::getInstance().open(":memory:");
    // Nothing is ever drawn here: what only moves pictures may stand still.
    engine::Director::getInstance().setUnseen(true);
    auto audio = std::make_unique<engine::NullAudioEngine>();
    _audio = audio.get();
    engine::AudioEngine::setInstance(std::move(audio));
    _app = std::make_unique<GameApp>();
    GameApp::setUpScreen();
    GameApp::initialize();
    // What the splash loads: the candy factory's pictures and effects and the sheets. Only their
    // sizes are read; nothing is decoded without a GL context.
    SplashScene::loadResources();
}

HeadlessGame::~HeadlessGame() {
    GamePlayScene::playingLayerMaker = nullptr;
    GamePlayScene::withBars = true;
    GameDialogs::plain = false;
    engine::Director::getInstance().reset();
    engine::Director::getInstance().setUnseen(false);
    _app.reset();
    SpawnManager::destroyInstance();
    engine::AudioEngine::setInstance(nullptr);
    std::error_code ec;
    if (!_dataDir.empty()) std::filesystem::remove_all(_dataDir, ec);
}

GameResult HeadlessGame::play(const GameTask& task) {
    if (std::optional<std::string> error = loadLevel(task.level)) {
        GameResult result;
        result.outcome = GameOutcome::LevelError;
        result.error = *error;
        return result;
    }
    startCleanGame(task);
    const GameResult result = runToDecision(task.seed);
    engine::Director::getInstance().reset();
    // Labels and effects still out when the game was decided come back, so the pools stay bounded
    // over thousands of games.
    SpawnManager::getInstance()->reclaimAbandoned();
    _audio->clearCalls();
    return result;
}

std::optional<std::string> HeadlessGame::loadLevel(int level) {
    pro::LevelManager& levels = *pro::LevelManager::getInstance();
    delete levels.currentLevel;
    levels.currentLevel = nullptr;
    if (level > levels.levelCount)
        return "no such level: the level list has " + std::to_string(levels.levelCount);
    // A fresh level object for every game: nothing of the previous attempt carries over.
    _log.startCapture();
    levels.currentLevel = levels.getLevel(level - 1);
    const std::string reason = _log.stopCapture();
    if (levels.currentLevel) return std::nullopt;
    return reason.empty() ? "level " + std::to_string(level) + " cannot be read" : reason;
}

namespace {

// The game's autoplay policy of each simulated player.
constexpr AutoPlayer::Policy kPolicies[] = {AutoPlayer::Policy::Random, AutoPlayer::Policy::Greedy,
                                            AutoPlayer::Policy::Expert};

} // namespace

void HeadlessGame::startCleanGame(const GameTask& task) {
    const int level = task.level;
    const uint32_t seed = task.seed;
    // Every generator the game draws from, as the desktop host's --seed sets them.
    engine::Random::seed(seed);
    pro::Math::sessionRandom().seed(seed);
    engine::Application::setFixedSeed(seed);
    // A player who has just reached this level: its first win pays the bonus gold.
    GameData::getInstance()->topLevel = level;
    GameApp::setUpScreen();
    AutoPlayer::Options player;
    player.enabled = true;
    player.seed = seed;
    player.instant = true;
    player.policy = kPolicies[size_t(task.player)];
    if (task.player == PlayerKind::Expert)
        player.lookAhead = [this](const std::vector<AutoPlayer::Move>& moves) {
            return _lookAhead.choose(moves);
        };
    AutoPlayer::configure(player);
}

GameResult HeadlessGame::runToDecision(uint32_t seed) {
    std::optional<LevelOutcome> outcome;
    GamePlayScene::outcomeListener = [&outcome](const LevelOutcome& told) { outcome = told; };
    GamePlayScene::playingLayerMaker = nullptr;
    if (!_withScene) GamePlayScene::playingLayerMaker = [] { return QuietMatchLayer::create(); };
    GamePlayScene::withBars = _withScene;
    GameDialogs::plain = !_withScene;
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = GamePlayScene::createScene();
    GameResult result;
    if (!scene) {
        result.outcome = GameOutcome::LevelError;
        result.error = "the gameplay scene could not be built";
        return result;
    }
    director.runWithScene(scene);
    GamePlayScene* play = GamePlayScene::fromScene(scene);
    _lookAhead.startGame(play, seed);
    unsigned frames = 0;
    while (!outcome && frames < _frameCap) {
        director.step(kStep);
        ++frames;
        _lookAhead.afterFrame(outcome.has_value());
    }
    result.trials = _lookAhead.trials();
    result.thinkMicros = _lookAhead.thinkMicros();
    GamePlayScene::outcomeListener = nullptr;
    result.frames = frames;
    const Level& level = *pro::LevelManager::getInstance()->currentLevel;
    if (!outcome) {
        result.outcome = GameOutcome::Unfinished;
        result.score = level.score;
        return result;
    }
    result.outcome = outcome->won ? GameOutcome::Won : GameOutcome::Lost;
    result.stars = outcome->stars;
    result.movesLeft = outcome->movesLeft;
    result.score = outcome->score;
    result.moves = outcome->moves;
    if (play) describeEnd(*play, result);
    return result;
}

void HeadlessGame::describeEnd(const GamePlayScene& scene, GameResult& result) {
    const Level& level = *scene.level;
    for (int i = 0; i < level.info.targetCount; ++i) {
        const int wanted = std::max(0, level.info.targets[i].count);
        result.goalsTotal += wanted;
        result.goalsDone += wanted - std::clamp(level.targets[i].remaining, 0, wanted);
    }
    if (result.outcome != GameOutcome::Lost) return;
    const Board* board = scene.matchLayer ? scene.matchLayer->controller().getCurrentBoard() : nullptr;
    bool bombWentOff = false;
    for (int r = 0; board && r < kBoardRows; ++r)
        for (const CandySprite* candy : board->candies[r])
            bombWentOff =
                bombWentOff || (candy && candy->kind.type == CandyType::Timebomb && candy->kind.level <= 0);
    // The continue offer opens only when the moves run out; a forced loss without it had no move
    // to make and nothing to shuffle.
    result.lossCause = bombWentOff               ? LossCause::Timebomb
                       : level.continueCount > 0 ? LossCause::Moves
                                                 : LossCause::NoMove;
}
