#include "GlibcRandom.h"

void GlibcRandom::seed(uint32_t value) {
    // The table starts as a Lehmer sequence (16807 x mod 2^31 - 1, in Schrage's form so that it
    // stays within 32 bits), on the seed as a signed number, as glibc keeps it.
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

int GlibcRandom::next() {
    _table[_front] += _table[_rear];
    const int result = static_cast<int>(_table[_front] >> 1);
    _front = (_front + 1) % kDegree;
    _rear = (_rear + 1) % kDegree;
    return result;
}
