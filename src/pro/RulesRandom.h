#pragma once

#include <array>
#include <cstdint>

namespace pro {

// The generator the rules of a game draw from (colours, specials, shuffles, the bonus phase). Each
// game in play names its own in its context, so games side by side never share a sequence. It
// draws what GNU libc's rand() draws after srand() of the same seed (its additive feedback
// generator, x[i] = x[i-3] + x[i-31]): the seeds recorded before games had their own generator play
// as they did, and every platform plays the same game for a seed whatever its C library.
class RulesRandom {
public:
    static constexpr int kMax = 0x7fffffff;

    explicit RulesRandom(uint32_t value = 1) { seed(value); }

    // Restarts the sequence; 0 counts as 1.
    void seed(uint32_t value);
    // The next raw draw: 0 .. kMax.
    int next();

    // True when one draw is even.
    bool random() { return next() % 2 == 0; }
    // 0 .. n-1; 0 without drawing when n <= 0.
    int random(int n) { return n <= 0 ? 0 : next() % n; }
    // a .. b-1; a without drawing when b <= a.
    int random(int a, int b) { return b <= a ? a : a + next() % (b - a); }
    // One of 4096 evenly spaced values from a to b, both ends included.
    float random(float a, float b) { return a + (b - a) * float(next() % 4096) / 4095.0f; }
    // An index 0 .. count-1 drawn by weight; the last index is the fall-back (all weights 0), and
    // nothing is drawn then.
    int random(int count, const int* weights);

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    // The draws thrown away after seeding, to stir the table.
    static constexpr int kWarmUp = kDegree * 10;

    std::array<uint32_t, kDegree> _table{};
    int _front = kSeparation;
    int _rear = 0;
};

} // namespace pro
