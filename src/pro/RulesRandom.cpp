#include "pro/RulesRandom.h"

namespace pro {

void RulesRandom::seed(uint32_t value) {
    // The table starts as a Lehmer sequence (16807 x mod 2^31 - 1, in Schrage's form so that it
    // stays within 32 bits) on the seed taken as a signed number.
    int32_t word = static_cast<int32_t>(value == 0 ? 1 : value);
    _table[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        const int32_t high = word / 127773;
        const int32_t low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0) word += 2147483647;
        _table[i] = static_cast<uint32_t>(word);
    }
    _front = kSeparation;
    _rear = 0;
    for (int i = 0; i < kWarmUp; ++i)
        next();
}

int RulesRandom::next() {
    _table[_front] += _table[_rear];
    const int result = static_cast<int>(_table[_front] >> 1);
    _front = (_front + 1) % kDegree;
    _rear = (_rear + 1) % kDegree;
    return result;
}

int RulesRandom::random(int count, const int* weights) {
    if (count <= 0) return 0;
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    int r = total >= 1 ? next() % total : 0;
    for (int j = 0; j < count - 1; ++j) {
        r -= weights[j];
        if (r < 0) return j;
    }
    return count - 1;
}

} // namespace pro
