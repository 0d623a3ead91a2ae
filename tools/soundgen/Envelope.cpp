#include "soundgen/Envelope.h"

#include "soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Envelope::Envelope(const EnvelopeSpec& spec, double gate) : _spec(spec), _gate(std::max(gate, 0.0)) {
    _spec.attack = std::max(_spec.attack, 0.0005); // an instant attack clicks
    _spec.release = std::max(_spec.release, 0.005);
    double decayed = _spec.attack + _spec.decay;
    if (_spec.percussive) _gate = decayed;
    // Without sustain a note is over once its decay has run out, however long the gate.
    bool decaysFirst = _spec.percussive || (_spec.sustain <= 0.0 && decayed < _gate);
    _length = decaysFirst ? decayed : _gate + _spec.release;
}

double Envelope::held(double t) const {
    if (t < _spec.attack) return t / _spec.attack;
    double s = _spec.sustain;
    return s + (1.0 - s) * std::exp(-decayRate(_spec.decay) * (t - _spec.attack));
}

double Envelope::at(double t) const {
    if (t < 0.0 || t >= _length) return 0.0;
    if (t < _gate || _spec.percussive) return held(t);
    return held(_gate) * std::exp(-decayRate(_spec.release) * (t - _gate));
}

} // namespace soundgen
