#pragma once

#include "soundgen/Dsp.h"

#include <string>
#include <vector>

namespace soundgen {

// Mastered samples of one file, with the figures the report shows.
struct RenderedSound {
    std::string file;
    std::vector<Buffer> channels;
    double loudnessDb = 0.0;
    double peak = 0.0;
    bool peakLimited = false;

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

} // namespace soundgen
