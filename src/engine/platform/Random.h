#pragma once

#include <cstdint>

namespace engine {

// The engine's own generator, kept apart from the C library's rand() so that presentation effects
// drawing from it never shift the game's sequence. Main thread only.
class Random {
public:
    static void seed(uint32_t value);
    // Uniform in min .. max, both included; min when max <= min.
    static int randomInt(int min, int max);
    // Uniform in min .. max; min when max <= min.
    static float randomFloat(float min, float max);
    // Uniform in 0 .. 1.
    static float random01();
};

} // namespace engine
