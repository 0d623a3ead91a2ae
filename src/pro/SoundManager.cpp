/*
 * Plays music and effects by table index, holding two switches and two volumes as static state
 * shared by the whole program. The tables arrive through init, which also loads the settings;
 * until then both counts are 0, so index checks reject every number. Switches are enforced where
 * playback starts or resumes, while volumes go to the engine. The toggles save at once, whereas
 * the volume setters leave saving to a later saveSettings call.
 */
#include "pro/SoundManager.h"

#include "pro/SoundSink.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace pro {

int SoundManager::_musicCount = 0;
const char** SoundManager::_musicFilenames = nullptr;
int SoundManager::_soundCount = 0;
const char** SoundManager::_soundFilenames = nullptr;
// These starting values match the fallbacks in readSettings, which replace them when a key is
// absent from the store.
bool SoundManager::_bgMusicOn = true;
bool SoundManager::_effectsOn = true;
float SoundManager::_bgMusicVolume = 0.7f;
float SoundManager::_effectsVolume = 0.7f;

namespace {
// Renaming a key orphans the value already saved under it, and the setting falls back to its
// default.
const char* const kMusicOnKey = "bgMusicOn";
const char* const kEffectsOnKey = "effectsOn";
const char* const kMusicVolumeKey = "bgMusicVolume";
const char* const kEffectsVolumeKey = "effectsVolume";

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The app's games play their effects through the manager's own functions.
class ManagerSink : public SoundSink {
public:
    unsigned playEffect(int n) override { return SoundManager::playEffectSound(n); }
    void stopEffect(unsigned id) override { SoundManager::stopEffectSound(id); }
};
} // namespace

// Keeps the table pointers without copying, so both arrays and their strings must outlive all
// playback.
void SoundManager::init(int musicCount, const char** music, int soundCount, const char** sounds) {
    _musicCount = musicCount;
    _musicFilenames = music;
    _soundCount = soundCount;
    _soundFilenames = sounds;
    readSettings();
}

void SoundManager::readSettings() {
    auto& store = engine::SettingsStore::getInstance();
    _bgMusicOn = store.getBoolForKey(kMusicOnKey, true);
    _effectsOn = store.getBoolForKey(kEffectsOnKey, true);
    _bgMusicVolume = store.getFloatForKey(kMusicVolumeKey, 0.7f);
    _effectsVolume = store.getFloatForKey(kEffectsVolumeKey, 0.7f);
    // A switched-off channel is muted as well as paused, so nothing leaks out of it.
    audio().setMusicVolume(_bgMusicOn ? _bgMusicVolume : 0.0f);
    audio().setEffectsVolume(_effectsOn ? _effectsVolume : 0.0f);
}

// Writes all four values whichever one changed, so a volume set earlier is also stored by the next
// toggle.
void SoundManager::saveSettings() {
    auto& store = engine::SettingsStore::getInstance();
    store.setBoolForKey(kMusicOnKey, _bgMusicOn);
    store.setBoolForKey(kEffectsOnKey, _effectsOn);
    store.setFloatForKey(kMusicVolumeKey, _bgMusicVolume);
    store.setFloatForKey(kEffectsVolumeKey, _effectsVolume);
    store.flush();
}

void SoundManager::preloadSounds() {
    for (int i = 0; i < _musicCount; ++i)
        audio().preloadMusic(_musicFilenames[i]);
    for (int i = 0; i < _soundCount; ++i)
        audio().preloadEffect(_soundFilenames[i]);
}

// The track is started even with music off and then paused, so that toggleBgMusicOn has this track
// to resume.
void SoundManager::playBgMusic(int n) {
    if (n < 0 || n >= _musicCount) return;
    audio().playMusic(_musicFilenames[n], true);
    if (!_bgMusicOn) audio().pauseMusic();
}

void SoundManager::pauseBgMusic() {
    audio().pauseMusic();
}

// The switch is tested because pauseBgMusic leaves it unchanged; without the test, returning to
// the foreground would start music the player turned off.
void SoundManager::resumeBgMusic() {
    if (_bgMusicOn) audio().resumeMusic();
}

void SoundManager::setBgMusicVolume(float v) {
    _bgMusicVolume = clamp01(v);
    audio().setMusicVolume(v);
}

SoundSink& SoundManager::effects() {
    static ManagerSink sink;
    return sink;
}

// An unknown index and a switched-off channel both give kNoSound.
unsigned SoundManager::playEffectSound(int n) {
    if (n < 0 || n >= _soundCount || !_effectsOn) return kNoSound;
    return static_cast<unsigned>(audio().playEffect(_soundFilenames[n], false));
}

// The switch is read when the delay ends, so effects turned off meanwhile stay silent. A null node
// matters only for a positive delay, which has nothing to run on.
void SoundManager::playEffectSoundDelay(int n, float delay, engine::Node* node) {
    if (delay <= 0.0f) {
        playEffectSound(n);
        return;
    }
    if (!node) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([n] { playEffectSound(n); })));
}

// The cast undoes the one in playEffectSound, handing the engine its own id back.
void SoundManager::stopEffectSound(unsigned id) {
    audio().stopEffect(static_cast<int>(id));
}

void SoundManager::setEffectsVolume(float v) {
    _effectsVolume = clamp01(v);
    audio().setEffectsVolume(v);
}

void SoundManager::toggleBgMusicOn() {
    _bgMusicOn = !_bgMusicOn;
    if (_bgMusicOn) {
        // A channel muted at launch gets its volume back, or switching it on would stay silent.
        audio().setMusicVolume(_bgMusicVolume);
        audio().resumeMusic();
    } else {
        audio().pauseMusic();
    }
    saveSettings();
}

// Switching off cuts the effects already sounding; playEffectSound then refuses new ones.
void SoundManager::toggleEffectsOn() {
    _effectsOn = !_effectsOn;
    if (_effectsOn)
        audio().setEffectsVolume(_effectsVolume);
    else
        audio().stopAllEffects();
    saveSettings();
}

} // namespace pro
