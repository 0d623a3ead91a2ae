/*
 * Builds one note in passes over a single buffer: a waveform, then the filter, then the amplitude.
 * The envelope fixes the buffer's length before the first pass, and no pass resizes it. The
 * waveform comes from the plucked string or from the oscillators, which add into the buffer and so
 * need it zeroed. A voice refers to its design without copying it, so the design must outlive it;
 * here both are needed only during one render call.
 */
#include "soundgen/Voice.h"

#include "soundgen/Rng.h"
#include "soundgen/SvFilter.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Band-limited step correction: keeps saw and square edges from aliasing on high notes.
double polyBlep(double t, double dt) {
    // With phase t and step dt, the correction runs from -1 at t = 0 to 0 at t = dt, and climbs
    // from 0 towards 1 just before the wrap. Subtracted from a saw at phase 0, it turns the raw -1
    // into 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

// Running state of one unison voice, created afresh for each; phases count in cycles from 0 to 1,
// not in radians.
struct ToneState {
    double phase = 0.0;
    double modPhase = 0.0;
    double indexDecay = 1.0; // FM index: how much of the start-to-end fall is still to come
    std::vector<double> partialPhases;
    std::vector<double> partialLevels;
};

// Per-sample factor of a decay that reaches -60 dB after `seconds` (1: no decay).
double decayStep(double seconds) {
    return std::exp(-decayRate(seconds) / kSampleRate);
}

} // namespace

Voice::Voice(const VoiceDesign& design, double frequency, double gate, uint32_t seed)
    : _design(design), _frequency(frequency), _gate(gate), _seed(seed), _envelope(design.env, gate) {}

Buffer Voice::render(const VoiceDesign& design, double frequency, double gate, double velocity,
                     uint32_t seed) {
    Voice voice(design, frequency, gate, seed);
    Buffer out(toFrames(voice._envelope.length()), 0.0f);
    if (design.wave == Wave::Pluck)
        voice.renderPluck(out);
    else
        voice.renderTone(out);
    voice.applyFilter(out);
    voice.applyAmplitude(out, velocity);
    return out;
}

// The clamp on p holds the pitch at bendTo once the glide is over. Bending from 12 to 0 semitones
// with curve 2, halfway through gives shaped = 0.75, so 3 semitones remain and the ratio is about
// 1.19.
double Voice::pitchRatio(double t) const {
    double span = _design.glide > 0.0 ? _design.glide : std::max(_gate, 1e-3);
    double p = std::min(t / span, 1.0);
    double shaped = 1.0 - std::pow(1.0 - p, _design.curve);
    double semis = _design.bendFrom + (_design.bendTo - _design.bendFrom) * shaped;
    if (_design.vibratoDepth != 0.0)
        semis += _design.vibratoDepth * std::sin(2.0 * kPi * _design.vibratoRate * t);
    return std::pow(2.0, semis / 12.0);
}

void Voice::renderTone(Buffer& out) const {
    bool noisy = _design.wave == Wave::Noise || _design.wave == Wave::Dust;
    int voices = noisy ? 1 : std::max(1, _design.unison);
    double partialSum = 0.0;
    for (const Partial& p : _design.partials)
        partialSum += p.gain;
    // A chance per sample, so that the impulses average `density` per second.
    double dustChance = _design.density / kSampleRate;
    // Without bend or vibrato the ratio is constant, which saves the powers in pitchRatio for
    // every sample.
    bool steady = _design.bendFrom == _design.bendTo && _design.vibratoDepth == 0.0;
    double steadyRatio = pitchRatio(0.0);
    double indexStep = decayStep(_design.fmDecay);
    std::vector<double> partialSteps;
    for (const Partial& p : _design.partials)
        partialSteps.push_back(decayStep(p.decay));
    for (int u = 0; u < voices; ++u) {
        // Spreads the voices evenly: 3 voices with a detune of 10 get -10, 0 and +10 cents. A lone
        // voice is handled apart because voices - 1 would be a zero divisor.
        double cents = voices > 1 ? _design.detune * (2.0 * u / (voices - 1) - 1.0) : 0.0;
        double detuneRatio = std::pow(2.0, cents / 1200.0);
        Rng rng(mixSeed(_seed, static_cast<uint32_t>(u)));
        ToneState st;
        // A lone voice starts at phase 0 so that sines begin without a click; a chorus of voices
        // needs spread phases or it sounds like one loud voice.
        if (voices > 1) st.phase = rng.uniform();
        st.partialPhases.assign(_design.partials.size(), 0.0);
        for (const Partial& p : _design.partials)
            st.partialLevels.push_back(p.gain);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double f = (steady ? steadyRatio : pitchRatio(t)) * _frequency * detuneRatio;
            // Below half a cycle per sample, the two correction windows of polyBlep cannot
            // overlap.
            double dt = std::min(f / kSampleRate, 0.49);
            double s = 0.0;
            switch (_design.wave) {
            case Wave::Sine:
                s = std::sin(2.0 * kPi * st.phase);
                break;
            case Wave::Triangle:
                // The 0.75 shift puts a zero crossing at phase 0, as with the sine: phase 0 gives
                // 0, 0.25 gives -1 and 0.75 gives 1.
                s = 1.0 - 4.0 * std::fabs(wrap(st.phase + 0.75) - 0.5);
                break;
            case Wave::Saw:
                s = 2.0 * st.phase - 1.0 - polyBlep(st.phase, dt);
                break;
            // One correction smooths the rising edge at phase 0, the other the falling edge at
            // `duty`. With duty 0.25 the raw mean is -0.5, which the last term cancels.
            case Wave::Square:
                // A narrow pulse is off-centre by 2 duty - 1; take that out so no DC reaches the mix.
                s = (st.phase < _design.duty ? 1.0 : -1.0) + polyBlep(st.phase, dt) -
                    polyBlep(wrap(st.phase + 1.0 - _design.duty), dt) - (2.0 * _design.duty - 1.0);
                break;
            case Wave::Noise:
                s = rng.bipolar();
                break;
            case Wave::Dust:
                s = rng.uniform() < dustChance ? (0.5 + 0.5 * rng.uniform()) * (rng.next() & 1 ? 1.0 : -1.0)
                                               : 0.0;
                break;
            case Wave::Fm: {
                // Starts at fmIndex and approaches fmIndexEnd as indexDecay shrinks from 1 towards
                // 0.
                double index = _design.fmIndexEnd + (_design.fmIndex - _design.fmIndexEnd) * st.indexDecay;
                s = std::sin(2.0 * kPi * st.phase + index * std::sin(2.0 * kPi * st.modPhase));
                st.modPhase = wrap(st.modPhase + dt * _design.fmRatio);
                st.indexDecay *= indexStep;
                break;
            }
            case Wave::Partials:
                for (size_t k = 0; k < _design.partials.size(); ++k) {
                    double step = dt * _design.partials[k].ratio;
                    // A skipped partial keeps its phase and level, so its decay runs only while it
                    // sounds.
                    if (step >= 0.45) continue; // above the top of the band it would fold back as a whistle
                    s += st.partialLevels[k] * std::sin(2.0 * kPi * st.partialPhases[k]);
                    st.partialLevels[k] *= partialSteps[k];
                    st.partialPhases[k] = wrap(st.partialPhases[k] + step);
                }
                s = partialSum > 0.0 ? s / partialSum : 0.0;
                break;
            case Wave::Pluck:
                break;
            }
            st.phase = wrap(st.phase + dt);
            // Dividing by the voice count keeps unison from raising the peak level.
            out[i] += static_cast<float>(s / voices);
        }
    }
}

// Plucked string: a noise burst circulating in a delay line one period long, softened on every pass.
void Voice::renderPluck(Buffer& out) const {
    double period = std::max(static_cast<double>(kSampleRate) / _frequency, 2.0);
    double delay = period - 0.5; // the two-point average adds half a sample
    // The reads reach back period + 0.5 samples and interpolate between neighbours. A period of
    // 100 touches slots up to 101 back, which fits in 102.
    size_t size = static_cast<size_t>(std::ceil(period)) + 2;
    std::vector<double> line(size);
    Rng rng(_seed);
    double smooth = 0.0;
    double mean = 0.0;
    for (double& v : line) {
        // One-pole smoothing: a brightness of 1 leaves the noise raw, smaller values dull it.
        smooth += _design.pluckBrightness * (rng.bipolar() - smooth);
        v = smooth;
        mean += v;
    }
    // Averaging neighbours does not reduce a constant offset, so it is removed before it can
    // circulate.
    mean /= static_cast<double>(size);
    double peak = 1e-9;
    for (double& v : line)
        peak = std::max(peak, std::fabs(v -= mean));
    for (double& v : line)
        v /= peak; // a pluck is as loud as a full-scale wave, however bright
    // Gain per trip round the line, chosen to reach 0.001 (-60 dB) after pluckDecay seconds. At
    // 200 Hz and 2 s that is 400 trips, about 0.983 each.
    double loss = std::pow(0.001, 1.0 / (_frequency * std::max(_design.pluckDecay, 0.01)));
    size_t write = 0;
    auto read = [&](double d) {
        double pos = static_cast<double>(write) - d;
        while (pos < 0.0)
            pos += static_cast<double>(size);
        size_t i0 = static_cast<size_t>(pos) % size;
        double frac = pos - std::floor(pos);
        return line[i0] * (1.0 - frac) + line[(i0 + 1) % size] * frac;
    };
    for (float& sample : out) {
        double y = loss * 0.5 * (read(delay) + read(delay + 1.0));
        line[write] = y;
        write = (write + 1) % size;
        sample = static_cast<float>(y);
    }
}

void Voice::applyFilter(Buffer& out) const {
    const FilterDesign& fs = _design.filter;
    if (fs.type == FilterType::None) return;
    SvFilter filter(fs.type, fs.q);
    double span = fs.time > 0.0 ? fs.time : std::max(_gate, 1e-3);
    double scale = fs.relative ? _frequency : 1.0;
    double ratio = fs.to / fs.from;
    // The extra frame lets the glide arrive at `to`, and later samples keep that cutoff. Equal end
    // points need only one update.
    size_t gliding = fs.from == fs.to ? 1 : std::min(out.size(), toFrames(span) + 1);
    filter.setCutoff(scale * fs.from);
    for (size_t i = 0; i < out.size(); ++i) {
        // The exponent makes equal times cover equal ratios: from 500 to 2000, halfway is 1000.
        if (i < gliding)
            filter.setCutoff(scale * fs.from * std::pow(ratio, static_cast<double>(i) / kSampleRate / span));
        out[i] = static_cast<float>(filter.process(out[i]));
    }
}

void Voice::applyAmplitude(Buffer& out, double velocity) const {
    size_t fade = std::min(out.size(), toFrames(0.003)); // the last -60 dB step would click otherwise
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double a = _envelope.at(t) * _design.gain * velocity;
        // Tremolo only dips below full level: a depth of 0.4 starts at 1 and swings down to 0.6.
        if (_design.tremoloDepth > 0.0)
            a *= 1.0 - _design.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * _design.tremoloRate * t));
        size_t left = out.size() - i;
        // `left` is 1 on the last sample, which therefore becomes exactly 0. If fade is 0 the test
        // never holds, so nothing is divided by zero.
        if (left <= fade) a *= static_cast<double>(left - 1) / static_cast<double>(fade);
        out[i] = static_cast<float>(out[i] * a);
    }
}

} // namespace soundgen
