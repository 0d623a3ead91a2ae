#pragma once

namespace pro {

// Where the sound effects of one game go. The app's games play them through the sound manager
// (SoundManager::effects()); a game may be given another, one that notes or drops them.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Plays effect n of the sound table: the engine's id of the playing effect, or
    // SoundManager::kNoSound when nothing was played.
    virtual unsigned playEffect(int n) = 0;
    // Stops a playing effect by the id playEffect gave.
    virtual void stopEffect(unsigned id) = 0;
};

} // namespace pro
