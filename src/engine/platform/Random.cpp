#include "engine/platform/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& generator() {
    // Unseeded runs still differ from one another; --seed makes them repeatable.
    static std::mt19937 g{std::random_device{}()};
    return g;
}

} // namespace

void Random::seed(uint32_t value) {
    generator().seed(value);
}

int Random::randomInt(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(generator());
}

float Random::randomFloat(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * random01();
}

float Random::random01() {
    // 24 bits fit a float exactly, so the quotient spans 0 .. 1 with both ends reachable.
    constexpr uint32_t top = (1u << 24) - 1;
    return float(generator()() >> 8) / float(top);
}

} // namespace engine
