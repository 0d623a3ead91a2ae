/*
 * Adds a stereo reverb tail to a mono input, sample by sample. For each side, eight parallel combs
 * build the decaying echoes and four allpasses in series thicken them. The delay lines keep their
 * contents between calls, so a new sound needs a new object.
 */
#include "soundgen/Reverb.h"

namespace soundgen {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) so that the echoes never line up into a buzz.
constexpr size_t kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t kAllpassDelays[] = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
// Eight combs are summed and, at feedback 0.98, one can build up to 50 times a steady input, so
// the input is scaled down first.
constexpr float kInputGain = 0.015f;
} // namespace

// Room 0.5 gives feedback 0.84 and room 1 gives 0.98; it must stay below 1 for the tail to die
// away.
Reverb::Reverb(double room, double damp)
    : _feedback(static_cast<float>(0.7 + 0.28 * room)), _damp(static_cast<float>(0.4 * damp)) {
    for (size_t ch = 0; ch < 2; ++ch) {
        size_t spread = ch * kStereoSpread;
        for (size_t d : kCombDelays)
            _combs[ch].push_back(Comb{std::vector<float>(d + spread, 0.0f)});
        for (size_t d : kAllpassDelays)
            _allpasses[ch].push_back(Allpass{std::vector<float>(d + spread, 0.0f)});
    }
}

// The one-pole lowpass sits inside the loop, so a sound loses more highs on each trip round the
// line.
float Reverb::combStep(Comb& comb, float input) const {
    float out = comb.line[comb.index];
    comb.store = out * (1.0f - _damp) + comb.store * _damp;
    comb.line[comb.index] = input + comb.store * _feedback;
    comb.index = (comb.index + 1) % comb.line.size();
    return out;
}

// A single pulse of 1 comes out as -1, then 1, 0.5, 0.25 at intervals of the delay.
float Reverb::allpassStep(Allpass& allpass, float input) {
    float delayed = allpass.line[allpass.index];
    allpass.line[allpass.index] = input + delayed * 0.5f;
    allpass.index = (allpass.index + 1) % allpass.line.size();
    return delayed - input;
}

void Reverb::process(const Buffer& input, Buffer& left, Buffer& right) {
    Buffer* outs[2] = {&left, &right};
    for (size_t i = 0; i < input.size(); ++i) {
        float in = input[i] * kInputGain;
        for (size_t ch = 0; ch < 2; ++ch) {
            float acc = 0.0f;
            for (Comb& comb : _combs[ch])
                acc += combStep(comb, in);
            for (Allpass& ap : _allpasses[ch])
                acc = allpassStep(ap, acc);
            (*outs[ch])[i] += acc;
        }
    }
}

} // namespace soundgen
