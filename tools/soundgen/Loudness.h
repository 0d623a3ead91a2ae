#pragma once

#include "soundgen/Dsp.h"

#include <vector>

namespace soundgen {

// Loudness as the ear roughly hears it: K-weighted mean square (less bass, a little more presence),
// in dB relative to a full-scale sine's weighted power.
class Loudness {
public:
    // Loudest window of `window` seconds (or the whole sound when shorter): for short effects.
    static double shortTermDb(const std::vector<const Buffer*>& channels, double window = 0.1);
    // Mean over the whole sound: for music.
    static double integratedDb(const std::vector<const Buffer*>& channels);
    static double peak(const std::vector<const Buffer*>& channels);

    // Scales every channel so that `measuredDb` becomes `targetDb`, unless the peak would pass
    // kPeakCeiling, in which case the peak decides. Returns true when the peak decided.
    static bool normalize(std::vector<Buffer*> channels, double measuredDb, double targetDb);

private:
    static std::vector<double> weightedPower(const std::vector<const Buffer*>& channels);
};

} // namespace soundgen
