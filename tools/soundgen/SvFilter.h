#pragma once

#include "soundgen/VoiceDesign.h"

namespace soundgen {

// Trapezoidal state-variable filter: stays stable while its cutoff moves every sample.
class SvFilter {
public:
    SvFilter(FilterType type, double q) : _type(type), _k(1.0 / (q > 0.05 ? q : 0.05)) {}

    void setCutoff(double cutoff);
    double process(double input);

private:
    FilterType _type;
    double _k;
    double _a1 = 0.0, _a2 = 0.0, _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

} // namespace soundgen
