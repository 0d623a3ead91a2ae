#pragma once

#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Dust, Fm, Partials, Pluck };
enum class FilterType { None, LowPass, HighPass, BandPass };

// Linear attack, exponential decay to the sustain level, exponential release after the gate.
// Decay and release times are the time to fall by 60 dB. A percussive envelope ignores the gate:
// the note simply rings for attack + decay, like a struck bar.
struct EnvelopeDesign {
    double attack = 0.002;
    double decay = 0.3;
    double sustain = 0.0;
    double release = 0.05;
    bool percussive = true;
};

// Cutoff glides exponentially from `from` to `to` over `time` seconds (0: over the note's gate).
// With `relative` the cutoffs are multiples of the note's frequency.
struct FilterDesign {
    FilterType type = FilterType::None;
    double from = 1000.0;
    double to = 1000.0;
    double q = 0.707;
    double time = 0.0;
    bool relative = false;
};

// One sine partial of an additive voice; `decay` is its own time to -60 dB.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 1.0;
};

// Everything that shapes one note of an instrument.
struct VoiceDesign {
    Wave wave = Wave::Sine;
    EnvelopeDesign env;
    // Pitch offset in semitones, gliding from bendFrom to bendTo over `glide` seconds (0: the gate);
    // curve > 1 moves fast first, which is how most drops sound.
    double bendFrom = 0.0;
    double bendTo = 0.0;
    double glide = 0.0;
    double curve = 1.0;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0; // semitones
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0; // 0..1
    double duty = 0.5;         // square
    // FM: modulator at fmRatio x the note; the index falls from fmIndex to fmIndexEnd (-60 dB in fmDecay).
    double fmRatio = 1.0;
    double fmIndex = 0.0;
    double fmIndexEnd = 0.0;
    double fmDecay = 0.0;
    std::vector<Partial> partials;
    double density = 100.0; // dust impulses per second
    double pluckDecay = 1.0;
    double pluckBrightness = 0.5;
    int unison = 1;
    double detune = 0.0; // cents between the outermost unison voices and the centre
    FilterDesign filter;
    double gain = 1.0;
};

} // namespace soundgen
