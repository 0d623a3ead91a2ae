#pragma once

#include "soundgen/VoiceDesign.h"

#include <string>
#include <vector>

namespace soundgen {

// A note of an effect layer, in seconds from the start of the effect.
struct TimedNote {
    double start = 0.0;
    double gate = 0.1;
    double frequency = 440.0;
    double velocity = 1.0;
};

struct EffectLayer {
    VoiceDesign voice;
    std::vector<TimedNote> notes;
};

// A one-shot sound effect (mono).
struct EffectDesign {
    std::string file;
    double length = 0.5; // seconds, tails included
    double level = 0.0;  // dB against the common effect loudness
    double reverbMix = 0.0;
    double reverbRoom = 0.5;
    double reverbDamp = 0.5;
    double echoDelay = 0.0;
    double echoFeedback = 0.0;
    double echoMix = 0.0;
    std::vector<EffectLayer> layers;
};

} // namespace soundgen
