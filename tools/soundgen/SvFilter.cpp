#include "soundgen/SvFilter.h"

#include "soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double SvFilter::process(double input, double cutoff) {
    if (_type == FilterType::None) return input;
    double fc = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    double g = std::tan(kPi * fc / kSampleRate);
    double a1 = 1.0 / (1.0 + g * (g + _k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - _ic2;
    double v1 = a1 * _ic1 + a2 * v3;
    double v2 = _ic2 + a2 * _ic1 + a3 * v3;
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
