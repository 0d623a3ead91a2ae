#pragma once

#include "soundgen/Dsp.h"
#include "soundgen/Envelope.h"
#include "soundgen/VoiceDesign.h"

#include <cstdint>

namespace soundgen {

// Renders single notes of an instrument: oscillators, filter, envelope.
class Voice {
public:
    // One note of `frequency` Hz whose key is held `gate` seconds, at `velocity` (0..1). The buffer
    // runs until the release has died away; `seed` makes every noise source repeatable.
    static Buffer render(const VoiceDesign& design, double frequency, double gate, double velocity,
                         uint32_t seed);

private:
    Voice(const VoiceDesign& design, double frequency, double gate, uint32_t seed);

    double pitchRatio(double t) const;
    void renderTone(Buffer& out) const;
    void renderPluck(Buffer& out) const;
    void applyFilter(Buffer& out) const;
    void applyAmplitude(Buffer& out, double velocity) const;

    const VoiceDesign& _design;
    double _frequency;
    double _gate;
    uint32_t _seed;
    Envelope _envelope;
};

} // namespace soundgen
