#pragma once

#include "soundgen/Dsp.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// MPEG-1 Layer III at 44.1 kHz, variable bit rate, with the encoder tag in the first frame so that
// decoders trim the encoder's delay and padding and give back exactly the samples encoded.
class Mp3Encoder {
public:
    // quality: 0 (best) .. 9 (smallest).
    static std::vector<uint8_t> encode(const std::vector<Buffer>& channels, int quality);
};

} // namespace soundgen
