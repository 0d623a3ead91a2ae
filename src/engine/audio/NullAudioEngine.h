#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

enum class AudioOp {
    PreloadMusic,
    PreloadEffect,
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    SetEffectsVolume,
    PauseAll,
    ResumeAll,
};

// One request made of the player, with the arguments that apply to it.
struct AudioCall {
    AudioOp op;
    std::string file;
    float volume = 0.0f; // after clamping
    int id = 0;          // the effect id returned or stopped
    bool loop = false;
};

// Plays nothing and touches no file: it keeps the music state the game can query. Made with
// Recording::On (tests) it also records every call, so they can assert what was asked ("effect X
// played", "music paused"); the game's own silent player (no sound device, --headless) records
// nothing, so a long session does not grow with every sound it asks for.
class NullAudioEngine : public AudioEngine {
public:
    enum class Recording { Off, On };

    explicit NullAudioEngine(Recording recording = Recording::Off) : _recording(recording) {}

    bool preloadMusic(const std::string& file) override;
    bool preloadEffect(const std::string& file) override;

    void playMusic(const std::string& file, bool loop = true) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return _musicVolume; }

    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

    void pauseAll() override;
    void resumeAll() override;

    // Empty unless made with Recording::On.
    const std::vector<AudioCall>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // How many calls of op were made, only those for file when file is not empty.
    int countCalls(AudioOp op, const std::string& file = "") const;
    // The track last asked for, "" after stopMusic().
    const std::string& getMusicFile() const { return _musicFile; }

private:
    void record(AudioOp op, const std::string& file = "", float volume = 0.0f, int id = 0, bool loop = false);

    Recording _recording;
    std::vector<AudioCall> _calls;
    std::string _musicFile;
    bool _musicPaused = false;
    bool _allPaused = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    int _nextEffectId = 1;
};

} // namespace engine
