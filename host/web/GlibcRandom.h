#pragma once

#include <array>
#include <cstdint>

// The C library's rand() as GNU libc computes it (its additive feedback generator,
// x[i] = x[i-3] + x[i-31]), so that a seed plays the same game under another C library: the
// game's rules draw from rand(), and a web page's C library (musl) has a generator of its own.
class GlibcRandom {
public:
    static constexpr int kMax = 0x7fffffff;

    explicit GlibcRandom(uint32_t value = 1) { seed(value); }

    // What srand(value) does: 0 counts as 1.
    void seed(uint32_t value);
    // What rand() gives next: 0 .. kMax.
    int next();

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    // glibc stirs the table this many draws after seeding.
    static constexpr int kWarmUp = kDegree * 10;

    std::array<uint32_t, kDegree> _table{};
    int _front = kSeparation;
    int _rear = 0;
};
