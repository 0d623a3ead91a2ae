#pragma once

#include "soundgen/EffectDesign.h"
#include "soundgen/MusicDesign.h"

#include <vector>

namespace soundgen {

// Everything the generator makes, as read from content/sound.
struct Content {
    double effectTarget = -16.0; // common loudness of the effects, dB
    int mp3Quality = 4;
    std::vector<EffectDesign> effects;
    std::vector<MusicDesign> music;
};

} // namespace soundgen
