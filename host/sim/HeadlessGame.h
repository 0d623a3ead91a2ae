#pragma once

#include "GamePlayer.h"
#include "LookAhead.h"
#include "WorkerLog.h"

#include <memory>
#include <optional>
#include <string>

class GameApp;
class GamePlayScene;
struct LevelOutcome;

namespace engine {
class NullAudioEngine;
}

// The simulator's real player: the game itself in this process, with no window, no renderer, no
// sound device and no picture decoded. It is set up once per worker (assets, a progress store that
// lives in memory, the managers, the sheets); every game then starts from an empty director and
// its own seed, runs the level's gameplay scene with the game's autoplay player (with the task's
// policy; the expert with its look-ahead) at a fixed step of 1/60 s, and ends when the level is
// decided or at the frame cap.
class HeadlessGame : public GamePlayer {
public:
    // 30 minutes of play: far longer than any level a player would finish.
    static constexpr unsigned kFrameCap = 30 * 60 * 60;

    // withScene plays the whole gameplay scene as the game shows it; otherwise its playing layer is
    // the rules' view that shows nothing (QuietMatchLayer).
    explicit HeadlessGame(const std::string& assetsDir, unsigned frameCap = kFrameCap,
                          bool withScene = false);
    ~HeadlessGame() override;

    GameResult play(const GameTask& task) override;
    // The games from now on play the whole scene (true) or the rules' view alone.
    void setWithScene(bool withScene) { _withScene = withScene; }
    // The expert's look-ahead, for replaying its choices.
    LookAhead& lookAhead() { return _lookAhead; }

private:
    // Makes level current as a new level object; the reason it did not load otherwise.
    std::optional<std::string> loadLevel(int level);
    // The state a game may leave behind that the next game must not see.
    void startCleanGame(const GameTask& task);
    GameResult runToDecision(uint32_t seed);
    // What the level says of a decided game: its goals, and why it was lost.
    static void describeEnd(const GamePlayScene& scene, GameResult& result);

    WorkerLog _log;
    std::string _dataDir;
    std::unique_ptr<GameApp> _app;
    engine::NullAudioEngine* _audio = nullptr;
    unsigned _frameCap;
    bool _withScene;
    LookAhead _lookAhead;
};
