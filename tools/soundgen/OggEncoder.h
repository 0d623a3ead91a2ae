#pragma once

#include "soundgen/Dsp.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// Ogg Vorbis at 44.1 kHz. The stream serial is given so that the same samples give the same bytes.
class OggEncoder {
public:
    static std::vector<uint8_t> encode(const std::vector<Buffer>& channels, double quality, uint32_t serial);
};

} // namespace soundgen
