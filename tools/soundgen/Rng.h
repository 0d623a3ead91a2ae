#pragma once

#include <cstdint>

namespace soundgen {

// Small seeded generator (xorshift32): noise and humanising must give the same bytes on every run.
class Rng {
public:
    explicit Rng(uint32_t seed) : _state(seed ? seed : 0x1234567u) {}

    uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // Uniform in [0, 1).
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    uint32_t _state;
};

} // namespace soundgen
