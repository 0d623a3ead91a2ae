#pragma once

#include "soundgen/EffectSpec.h"
#include "soundgen/MusicSpec.h"

#include <vector>

namespace soundgen {

// Everything the generator makes, as read from content/sound.
struct Content {
    double effectTarget = -16.0; // common loudness of the effects, dB
    int mp3Quality = 4;
    std::vector<EffectSpec> effects;
    std::vector<MusicSpec> music;
};

} // namespace soundgen
