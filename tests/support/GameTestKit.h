#pragma once

#include "board/GameState.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/MatchGameLayer.h"
#include "pro/SoundManager.h"
#include "shell/SoundTables.h"
#include "shell/SplashScene.h"

#include <memory>
#include <string>
#include <vector>

// What the fixtures that run the game's screens share: silent audio with the game's sound tables,
// the sprite sheets, and what tests ask of a played screen (sounds played, trace lines).
namespace testsupport {

// The silent audio engine, with the game's music and sounds named as the game names them.
inline void useSilentAudio() {
    engine::AudioEngine::setInstance(
        std::make_unique<engine::NullAudioEngine>(engine::NullAudioEngine::Recording::On));
    pro::SoundManager::init(kMusicCount, gszMusicFilenames, kSoundCount, gszSoundFilenames);
}

// The play flags of the game on screen. Once it has gone (a win or a loss has left for another
// screen), those of a decided game, as its flags were left.
inline GameState& shownGameState() {
    GamePlayScene* shown = GamePlayScene::fromScene(engine::Director::getInstance().getRunningScene());
    if (shown && shown->matchLayer) return shown->matchLayer->controller().context.state;
    static GameState gone;
    gone = GameState{false, true, false};
    return gone;
}

// The game's sprite sheets, loaded once for the whole test program (as the splash does).
inline void loadSheetsOnce() {
    static bool loaded = false;
    if (loaded) return;
    for (const char* sheet : SplashScene::kSheetFiles)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    loaded = true;
}

inline engine::NullAudioEngine& nullAudio() {
    return static_cast<engine::NullAudioEngine&>(engine::AudioEngine::getInstance());
}

// How often the game's sound number sound was played.
inline int timesPlayed(int sound) {
    return nullAudio().countCalls(engine::AudioOp::PlayEffect, gszSoundFilenames[sound]);
}

// How many of the lines contain text.
inline int countContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(text) != std::string::npos;
    return n;
}

} // namespace testsupport
