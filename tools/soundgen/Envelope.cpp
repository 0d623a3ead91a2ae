#include "soundgen/Envelope.h"

#include "soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Envelope::Envelope(const EnvelopeDesign& design, double gate) : _design(design), _gate(std::max(gate, 0.0)) {
    _design.attack = std::max(_design.attack, 0.0005); // an instant attack clicks
    _design.release = std::max(_design.release, 0.005);
    double decayed = _design.attack + _design.decay;
    if (_design.percussive) _gate = decayed;
    // Without sustain a note is over once its decay has run out, however long the gate.
    bool decaysFirst = _design.percussive || (_design.sustain <= 0.0 && decayed < _gate);
    _length = decaysFirst ? decayed : _gate + _design.release;
}

double Envelope::held(double t) const {
    if (t < _design.attack) return t / _design.attack;
    double s = _design.sustain;
    return s + (1.0 - s) * std::exp(-decayRate(_design.decay) * (t - _design.attack));
}

double Envelope::at(double t) const {
    if (t < 0.0 || t >= _length) return 0.0;
    if (t < _gate || _design.percussive) return held(t);
    return held(_gate) * std::exp(-decayRate(_design.release) * (t - _gate));
}

} // namespace soundgen
