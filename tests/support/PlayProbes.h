#pragma once

#include "engine/audio/NullAudioEngine.h"
#include "shell/SoundTables.h"

#include <string>
#include <vector>

// What a played screen did that tests ask about: the silent audio engine's record of sounds and
// the trace lines the director printed.
namespace testsupport {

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
