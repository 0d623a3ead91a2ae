#pragma once

#include <cstdint>

// The width-bit field of word that starts at bit shift (bit 0 is the least significant).
constexpr int bitField(int word, int shift, int width) {
    return int((uint32_t(word) >> shift) & ((1u << width) - 1));
}
