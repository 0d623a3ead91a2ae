/*
 * Computes the MD5 digest of a buffer in one call and returns it as 32 lowercase hex digits. Whole
 * 64-byte blocks are read straight from the caller's memory; the remainder is padded in a local
 * buffer and goes through the same block step. Four 32-bit words carry the result from one block
 * to the next, so blocks must be processed in order. No state outlives a call.
 */
#include "engine/services/Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// RFC 1321 in full: the digest only names cache files, and a library for it (OpenSSL) is more than
// a browser or Android build wants to carry.
constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// The left rotations of each round's four steps.
constexpr std::array<std::array<int, 4>, 4> kShifts = {
    {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}}};

// bits must stay within 1..31, since shifting a 32-bit value by 32 is undefined; kShifts holds 4
// to 23.
uint32_t rotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

using State = std::array<uint32_t, 4>;

void processBlock(State& state, const unsigned char* block) {
    uint32_t words[16];
    // Built byte by byte, lowest first, so neither the host's byte order nor the block's alignment
    // matters.
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 |
                   uint32_t(block[i * 4 + 2]) << 16 | uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t mixed;
        int word;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d), word = i;
            break;
        case 1:
            // The odd multipliers make each round use all 16 words once: here i = 16, 17, 18, 19
            // picks words 1, 6, 11, 0.
            mixed = (d & b) | (~d & c), word = (5 * i + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d, word = (3 * i + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d), word = (7 * i) % 16;
            break;
        }
        // Sums wrap modulo 2^32, as MD5 requires. This needs the old a and b, so it comes before
        // the registers shift.
        const uint32_t next = b + rotateLeft(a + mixed + kSines[i] + words[word], kShifts[round][i % 4]);
        a = d, d = c, c = b, b = next;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
}

} // namespace

std::string Md5::hexDigest(const void* data, size_t size) {
    State state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t whole = size - size % 64;
    for (size_t offset = 0; offset < whole; offset += 64)
        processBlock(state, bytes + offset);
    // The tail, a one bit, zeros to 56 bytes of the last block and the length in bits.
    unsigned char tail[128] = {};
    const size_t rest = size - whole;
    // With size 0 nothing is copied, so data may then be null.
    if (rest) std::memcpy(tail, bytes + whole, rest);
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a rest of 55 just fills one block, 56
    // takes two.
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (size_t offset = 0; offset < tailSize; offset += 64)
        processBlock(state, tail + offset);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    // Low byte first: a word 0x67452301 prints as 01234567.
    for (uint32_t word : state)
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = (word >> (8 * i)) & 0xff;
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0x0f];
        }
    return hex;
}

} // namespace engine
