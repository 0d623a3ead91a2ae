#pragma once

namespace engine {
class Node;
}

namespace pro {

class SoundSink;

// Static facade over the audio engine: music and effects are played by their number in the
// tables handed to init(); the two switches and volumes persist in the settings store.
class SoundManager {
public:
    static constexpr unsigned kNoSound = 0xFFFFFFFFu;

    static void init(int musicCount, const char** music, int soundCount, const char** sounds);
    static void readSettings();
    static void saveSettings();
    static void preloadSounds();

    static void playBgMusic(int n);
    static void pauseBgMusic();
    static void resumeBgMusic();
    static void setBgMusicVolume(float v);

    // The engine's id of the playing effect, or kNoSound when nothing was played.
    static unsigned playEffectSound(int n);
    // Plays n after delay seconds through an action on node, so removing the node first cancels it.
    static void playEffectSoundDelay(int n, float delay, engine::Node* node);
    static void stopEffectSound(unsigned id);
    // The sink the app's games play their effects through: these two functions.
    static SoundSink& effects();
    static void setEffectsVolume(float v);

    static void toggleBgMusicOn();
    static void toggleEffectsOn();

    static bool isBgMusicOn() { return _bgMusicOn; }
    static bool isEffectsOn() { return _effectsOn; }
    static float getBgMusicVolume() { return _bgMusicVolume; }
    static float getEffectsVolume() { return _effectsVolume; }

private:
    static int _musicCount;
    static const char** _musicFilenames;
    static int _soundCount;
    static const char** _soundFilenames;
    static bool _bgMusicOn;
    static bool _effectsOn;
    static float _bgMusicVolume;
    static float _effectsVolume;
};

} // namespace pro
