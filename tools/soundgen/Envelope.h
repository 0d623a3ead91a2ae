#pragma once

#include "soundgen/VoiceDesign.h"

namespace soundgen {

// The amplitude of one note over time, for a gate (key held) of `gate` seconds.
class Envelope {
public:
    Envelope(const EnvelopeDesign& design, double gate);

    // Seconds until the note is silent (-60 dB).
    double length() const { return _length; }
    double at(double t) const;

private:
    double held(double t) const;

    EnvelopeDesign _design;
    double _gate;
    double _length;
};

} // namespace soundgen
