#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

// The width-bit field of word that starts at bit shift (bit 0 is the least significant).
constexpr int bitField(int word, int shift, int width) {
    return int((uint32_t(word) >> shift) & ((1u << width) - 1));
}

// The word made of (value, shift) fields; each value is taken as it was read, so it fits its field.
inline int packBits(std::initializer_list<std::pair<int, int>> fields) {
    uint32_t word = 0;
    for (const auto& [value, shift] : fields)
        word |= uint32_t(value) << shift;
    return int(word);
}
