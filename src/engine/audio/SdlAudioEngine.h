#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The player on SDL2_mixer. Effects are decoded whole into memory when first loaded; music
// streams from the file's bytes held in memory (so it works the same from an APK's assets).
// Files that fail to load are remembered, so a missing sound is logged once, not on every play.
class SdlAudioEngine : public AudioEngine {
public:
    // Opens the audio device (SDL_AUDIODRIVER picks the driver); null with the reason logged when
    // there is none. Destroy it before SDL_Quit().
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;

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

    // True while the effect with this id is still sounding (a one-shot that ended is not).
    bool isEffectPlaying(int id) const;

private:
    struct Track {
        std::vector<uint8_t> bytes; // the stream reads from here while the track lives
        _Mix_Music* music = nullptr;
    };

    SdlAudioEngine() = default;
    Mix_Chunk* loadEffect(const std::string& file);
    _Mix_Music* loadMusic(const std::string& file);
    int channelOf(int id) const;

    std::unordered_map<std::string, Mix_Chunk*> _effects; // null for files that failed
    std::unordered_map<std::string, std::unique_ptr<Track>> _tracks;
    std::vector<int> _channelEffectIds; // id of the effect last started on each channel
    int _nextEffectId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    bool _musicPausedForBackground = false;
};

} // namespace engine
