/*
 * Answers the game's questions about sound without producing any. Each request goes through
 * record(), which keeps it only when recording is on, while the music name, pause flags and
 * volumes are updated either way. countCalls() searches the recorded list, so it returns 0 when
 * recording is off.
 */
#include "engine/audio/NullAudioEngine.h"

#include <algorithm>

namespace engine {

bool NullAudioEngine::preloadMusic(const std::string& file) {
    record(AudioOp::PreloadMusic, file);
    return true;
}

bool NullAudioEngine::preloadEffect(const std::string& file) {
    record(AudioOp::PreloadEffect, file);
    return true;
}

void NullAudioEngine::playMusic(const std::string& file, bool loop) {
    record(AudioOp::PlayMusic, file, 0.0f, 0, loop);
    _musicFile = file;
    // A new track starts unpaused even if the previous one was paused, but _allPaused is left
    // alone, so it stays silent until resumeAll().
    _musicPaused = false;
}

void NullAudioEngine::pauseMusic() {
    record(AudioOp::PauseMusic);
    _musicPaused = true;
}

void NullAudioEngine::resumeMusic() {
    record(AudioOp::ResumeMusic);
    _musicPaused = false;
}

void NullAudioEngine::stopMusic() {
    record(AudioOp::StopMusic);
    _musicFile.clear();
    _musicPaused = false;
}

bool NullAudioEngine::isMusicPlaying() const {
    // The two pause flags are separate so that resumeAll() cannot restart music paused through
    // pauseMusic().
    return !_musicFile.empty() && !_musicPaused && !_allPaused;
}

void NullAudioEngine::setMusicVolume(float volume) {
    // Clamping comes first so the recorded call holds the volume in effect: 1.5 is recorded as 1.
    _musicVolume = clampVolume(volume);
    record(AudioOp::SetMusicVolume, "", _musicVolume);
}

int NullAudioEngine::playEffect(const std::string& file, bool loop) {
    // Ids advance even when nothing is recorded: 1, then 2.
    const int id = _nextEffectId++;
    record(AudioOp::PlayEffect, file, _effectsVolume, id, loop);
    return id;
}

void NullAudioEngine::stopEffect(int id) {
    record(AudioOp::StopEffect, "", 0.0f, id);
}

void NullAudioEngine::stopAllEffects() {
    record(AudioOp::StopAllEffects);
}

void NullAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    record(AudioOp::SetEffectsVolume, "", _effectsVolume);
}

void NullAudioEngine::pauseAll() {
    record(AudioOp::PauseAll);
    _allPaused = true;
}

void NullAudioEngine::resumeAll() {
    record(AudioOp::ResumeAll);
    _allPaused = false;
}

int NullAudioEngine::countCalls(AudioOp op, const std::string& file) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const AudioCall& call) {
        return call.op == op && (file.empty() || call.file == file);
    }));
}

void NullAudioEngine::record(AudioOp op, const std::string& file, float volume, int id, bool loop) {
    // The braces fill AudioCall by position, so this order must match its members.
    if (_recording == Recording::On) _calls.push_back({op, file, volume, id, loop});
}

} // namespace engine
