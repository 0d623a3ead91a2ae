#pragma once

#include <memory>
#include <string>

namespace engine {

// The audio player the game talks to: one looping music track at a time and any number of short
// effects. Files are names looked up through FileUtils; a file that is missing or cannot be
// decoded is logged and skipped (nothing plays, effects return kInvalidEffect). Volumes are
// clamped to 0..1. Main thread only.
class AudioEngine {
public:
    static constexpr int kInvalidEffect = -1;

    // The process-wide player. Until the host installs a real one (or after setInstance(nullptr))
    // this is a NullAudioEngine, so code without a sound device runs unchanged.
    static AudioEngine& getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual ~AudioEngine() = default;

    // Loads a file ahead of its first play so that playing it later does not stall a frame.
    virtual bool preloadMusic(const std::string& file) = 0;
    virtual bool preloadEffect(const std::string& file) = 0;

    // Replaces whatever music was playing (also when file cannot play); starts from the beginning.
    virtual void playMusic(const std::string& file, bool loop = true) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while a track is loaded and not paused or stopped.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;

    // Ids are never reused, so stopping an effect that has already ended is harmless even when its
    // channel now plays something else.
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // For the application's background hook: everything falls silent and comes back as it was
    // (music the game had paused itself stays paused).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

protected:
    static float clampVolume(float volume) { return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
};

} // namespace engine
