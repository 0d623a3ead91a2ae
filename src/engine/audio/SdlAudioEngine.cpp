#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024; // about 23 ms: short enough for taps, long enough not to stutter

// Adding 0.5 before the cast rounds to the nearest step instead of cutting down: with a maximum of
// 128, 0.7 gives 89.6 and so 90, while 0.3 gives 38.4 and so 38. This holds for volumes that are
// not negative.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

// The file's bytes, or empty with the reason logged.
std::vector<uint8_t> readSound(const std::string& file) {
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(file);
    if (bytes.empty()) log("audio: skipping %s: missing or empty", file.c_str());
    return bytes;
}

// ALSA's library prints every step of a failed open on stderr itself: eight lines when there is
// no sound card, before SDL tells us the same in one. Its handler is replaced by a silent one so
// that the failure is said once, by us. SDL loads the library by name at run time; so does this,
// which gives the same copy, and a system without ALSA loses nothing. It stays loaded: SDL may
// still use it. Only Linux has ALSA (and a web page no dlopen at all: it would abort the page).
#ifdef __linux__
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void silenceAlsaErrors() {
#ifdef __linux__
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(ignoreAlsaError);
#endif
}

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem: %s", SDL_GetError());
        return nullptr;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted) log("audio: decoder missing: %s", Mix_GetError());
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        log("audio: no sound device could be opened (%s); the game plays without sound", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    engine->_channelEffectIds.assign(Mix_AllocateChannels(kChannels), 0);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback stops before the sounds are freed, and they are freed before the device closes. The
    // bytes behind each track go last, when the map itself is destroyed, after the music that
    // streams from them.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : _effects)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, track] : _tracks)
        if (track->music) Mix_FreeMusic(track->music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::loadEffect(const std::string& file) {
    auto found = _effects.find(file);
    if (found != _effects.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    const std::vector<uint8_t> bytes = readSound(file);
    if (!bytes.empty()) {
        // The final 1 makes SDL_mixer close the stream. The chunk holds its own decoded samples,
        // so the local bytes may go at return.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) log("audio: skipping %s: %s", file.c_str(), Mix_GetError());
    }
    _effects.emplace(file, chunk);
    return chunk;
}

_Mix_Music* SdlAudioEngine::loadMusic(const std::string& file) {
    auto found = _tracks.find(file);
    if (found != _tracks.end()) return found->second->music;
    auto track = std::make_unique<Track>();
    track->bytes = readSound(file);
    if (!track->bytes.empty()) {
        // The stream does not copy the bytes, so the vector must not be resized while the music
        // exists.
        SDL_RWops* stream = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        track->music = Mix_LoadMUS_RW(stream, 1);
        if (!track->music) {
            log("audio: skipping %s: %s", file.c_str(), Mix_GetError());
            track->bytes.clear();
        }
    }
    return _tracks.emplace(file, std::move(track)).first->second->music;
}

bool SdlAudioEngine::preloadMusic(const std::string& file) {
    return loadMusic(file) != nullptr;
}

bool SdlAudioEngine::preloadEffect(const std::string& file) {
    return loadEffect(file) != nullptr;
}

void SdlAudioEngine::playMusic(const std::string& file, bool loop) {
    _musicPausedForBackground = false;
    _Mix_Music* music = loadMusic(file);
    if (!music) {
        Mix_HaltMusic(); // the old track is replaced even when the new one cannot play
        return;
    }
    // For music, 1 means play once and -1 repeats until stopped.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

void SdlAudioEngine::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioEngine::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlAudioEngine::stopMusic() {
    _musicPausedForBackground = false;
    Mix_HaltMusic();
}

bool SdlAudioEngine::isMusicPlaying() const {
    // Paused music still counts as playing for Mix_PlayingMusic, hence the second check.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::setMusicVolume(float volume) {
    _musicVolume = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

int SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return kInvalidEffect;
    // Channel -1 asks for any free one, and the call fails when all are busy. Here the count means
    // extra repeats, so 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return kInvalidEffect;
    }
    const int id = _nextEffectId++;
    // Overwriting the slot retires the id of the effect that used this channel before. If effect 5
    // ended on channel 2 and effect 9 starts there, stopping 5 finds no channel and leaves 9
    // alone.
    _channelEffectIds[channel] = id;
    return id;
}

int SdlAudioEngine::channelOf(int id) const {
    for (size_t channel = 0; channel < _channelEffectIds.size(); ++channel)
        if (_channelEffectIds[channel] == id) return static_cast<int>(channel);
    return -1;
}

void SdlAudioEngine::stopEffect(int id) {
    // Zero must be refused before the search, because it would match the first empty slot.
    const int channel = id > 0 ? channelOf(id) : -1;
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channelEffectIds[channel] = 0;
}

bool SdlAudioEngine::isEffectPlaying(int id) const {
    const int channel = id > 0 ? channelOf(id) : -1;
    // An id stays in its slot after a one-shot ends by itself, so finding the channel is not
    // enough.
    return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    _channelEffectIds.assign(_channelEffectIds.size(), 0);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clampVolume(volume);
    // Channel volumes persist, so effects started later get it too.
    Mix_Volume(-1, mixerVolume(_effectsVolume));
}

void SdlAudioEngine::pauseAll() {
    Mix_Pause(-1);
    // Music that was already paused is not marked, so resumeAll leaves it paused. A second
    // pauseAll in a row keeps the mark set by the first.
    if (isMusicPlaying()) {
        Mix_PauseMusic();
        _musicPausedForBackground = true;
    }
}

void SdlAudioEngine::resumeAll() {
    Mix_Resume(-1);
    if (_musicPausedForBackground) Mix_ResumeMusic();
    _musicPausedForBackground = false;
}

} // namespace engine
