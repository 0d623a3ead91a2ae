/*
 * Filters a signal one sample at a time: setCutoff computes coefficients that start at zero, so it
 * must run before the first process call, and process carries its state from sample to sample in
 * _ic1 and _ic2.
 */
#include "soundgen/SvFilter.h"

#include "soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void SvFilter::setCutoff(double cutoff) {
    // The upper clamp keeps the tangent finite, as it grows without bound towards half the sample
    // rate.
    double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * kSampleRate) / kSampleRate);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

double SvFilter::process(double input) {
    double v3 = input - _ic2;
    double v1 = _a1 * _ic1 + _a2 * v3;
    double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    switch (_type) {
    case FilterType::LowPass:
        return v2;
    case FilterType::BandPass:
        return v1;
    case FilterType::HighPass:
        return input - _k * v1 - v2;
    case FilterType::None:
        break;
    }
    return input;
}

} // namespace soundgen
