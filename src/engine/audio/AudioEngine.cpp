/*
 * Owns the installed player and falls back to a silent one while there is none.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioEngine.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static NullAudioEngine fallback;
    AudioEngine* engine = installed().get();
    return engine ? *engine : fallback;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Destroys the former player, so references to it must not be used afterwards.
    installed() = std::move(engine);
}

} // namespace engine
