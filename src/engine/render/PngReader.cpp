#include "engine/render/PngReader.h"

#include <libdeflate.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The two loops that dominate a page's decode have a vector form for each CPU we ship on: SSE2
// on x86-64 desktops, NEON on 64-bit ARM phones. Both give exactly the bytes of the plain loops.
#if defined(__SSE2__)
#include <emmintrin.h>
#define GS_PNG_VECTORS 1
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#define GS_PNG_VECTORS 1
#endif

namespace engine {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
enum ColorType { kRGB = 2, kRGBA = 6 };
enum Filter { kNone, kSub, kUp, kAverage, kPaeth };

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint8_t paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

#if defined(__SSE2__)
// Paeth for four channels at once: the pixels of a row depend on each other, their channels don't.
void unfilterPaeth4(uint8_t* row, const uint8_t* src, const uint8_t* up, size_t bytes) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [zero](const uint8_t* p) {
        int v;
        std::memcpy(&v, p, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero);
    };
    auto absolute = [zero](__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(zero, x)); };
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < bytes; i += 4) {
        const __m128i b = load(up + i), x = load(src + i);
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        const __m128i pc = absolute(_mm_add_epi16(pa, pb));
        pa = absolute(pa);
        pb = absolute(pb);
        const __m128i takeC = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeC, c), _mm_andnot_si128(takeC, b));
        const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i predicted = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a));
        a = _mm_and_si128(_mm_add_epi16(predicted, x), _mm_set1_epi16(0xFF));
        const int out = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(row + i, &out, 4);
        c = b;
    }
}
#elif defined(__ARM_NEON)
// The same as the SSE2 form above, channel for channel, in 16-bit lanes.
void unfilterPaeth4(uint8_t* row, const uint8_t* src, const uint8_t* up, size_t bytes) {
    auto load = [](const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return vreinterpret_s16_u16(vget_low_u16(vmovl_u8(vcreate_u8(v))));
    };
    const int16x4_t byteMask = vdup_n_s16(0xFF);
    int16x4_t a = vdup_n_s16(0), c = a;
    for (size_t i = 0; i < bytes; i += 4) {
        const int16x4_t b = load(up + i), x = load(src + i);
        const int16x4_t towardsB = vsub_s16(b, c), towardsA = vsub_s16(a, c);
        const int16x4_t pc = vabs_s16(vadd_s16(towardsB, towardsA));
        const int16x4_t pa = vabs_s16(towardsB), pb = vabs_s16(towardsA);
        const int16x4_t bOrC = vbsl_s16(vcgt_s16(pb, pc), c, b);
        const int16x4_t predicted = vbsl_s16(vcgt_s16(pa, vmin_s16(pb, pc)), bOrC, a);
        a = vand_s16(vadd_s16(predicted, x), byteMask);
        const uint8x8_t out = vmovn_u16(vcombine_u16(vreinterpret_u16_s16(a), vdup_n_u16(0)));
        const uint32_t packed = vget_lane_u32(vreinterpret_u32_u8(out), 0);
        std::memcpy(row + i, &packed, 4);
        c = b;
    }
}
#endif

// Undoes one row's filter. row may alias src shifted left (the in-place decode), so every byte
// is read before the byte at its place is written.
bool unfilterRow(int filter, uint8_t* row, const uint8_t* src, const uint8_t* up, size_t bytes, size_t bpp) {
    switch (filter) {
    case kNone:
        std::memmove(row, src, bytes);
        return true;
    case kSub:
        for (size_t i = 0; i < bpp; ++i)
            row[i] = src[i];
        for (size_t i = bpp; i < bytes; ++i)
            row[i] = uint8_t(src[i] + row[i - bpp]);
        return true;
    case kUp:
        for (size_t i = 0; i < bytes; ++i)
            row[i] = uint8_t(src[i] + up[i]);
        return true;
    case kAverage:
        for (size_t i = 0; i < bpp; ++i)
            row[i] = uint8_t(src[i] + (up[i] >> 1));
        for (size_t i = bpp; i < bytes; ++i)
            row[i] = uint8_t(src[i] + ((row[i - bpp] + up[i]) >> 1));
        return true;
    case kPaeth:
#if defined(GS_PNG_VECTORS)
        if (bpp == 4) {
            unfilterPaeth4(row, src, up, bytes);
            return true;
        }
#endif
        for (size_t i = 0; i < bpp; ++i)
            row[i] = uint8_t(src[i] + paethPredictor(0, up[i], 0));
        for (size_t i = bpp; i < bytes; ++i)
            row[i] = uint8_t(src[i] + paethPredictor(row[i - bpp], up[i], up[i - bpp]));
        return true;
    default:
        return false;
    }
}

} // namespace

void PngReader::premultiply(uint8_t* p, size_t pixels) {
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: x * a / 255 rounded, as (t + (t >> 8)) >> 8 with t = x * a + 128.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i keepAlpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto scale = [&](__m128i px) {
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
        alpha =
            _mm_or_si128(_mm_andnot_si128(keepAlpha, alpha), _mm_and_si128(keepAlpha, _mm_set1_epi16(255)));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(px, alpha), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= pixels; i += 4, p += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = scale(_mm_unpacklo_epi8(px, zero)), hi = scale(_mm_unpackhi_epi8(px, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
#elif defined(__ARM_NEON)
    // Eight pixels at a time, split into colour planes: the same rounding as above.
    for (; i + 8 <= pixels; i += 8, p += 32) {
        uint8x8x4_t px = vld4_u8(p);
        for (int c = 0; c < 3; ++c) {
            const uint16x8_t t = vmlal_u8(vdupq_n_u16(128), px.val[c], px.val[3]);
            px.val[c] = vshrn_n_u16(vsraq_n_u16(t, t, 8), 8);
        }
        vst4_u8(p, px);
    }
#endif
    for (; i < pixels; ++i, p += 4)
        for (int c = 0; c < 3; ++c) {
            const unsigned t = unsigned(p[c]) * p[3] + 128;
            p[c] = uint8_t((t + (t >> 8)) >> 8);
        }
}

namespace {

// RGB rows packed at the front of buf become RGBA, working backwards so nothing is overwritten early.
// A pixel of the transparent colour key (an RGB picture's tRNS), if there is one, gets alpha 0.
void expandToRGBA(PixelBuffer& buf, size_t pixels, const int* key) {
    buf.resize(pixels * 4);
    for (size_t i = pixels; i-- > 0;) {
        const uint8_t r = buf[i * 3 + 0], g = buf[i * 3 + 1], b = buf[i * 3 + 2];
        buf[i * 4 + 3] = key && r == key[0] && g == key[1] && b == key[2] ? 0 : 255;
        buf[i * 4 + 2] = b;
        buf[i * 4 + 1] = g;
        buf[i * 4 + 0] = r;
    }
}

// Every other kind of PNG (palette, grey, 16 bits, interlaced): libspng, with its limits set.
bool decodeWithLibrary(const uint8_t* data, size_t size, PixelBuffer& pixels, std::string& error) {
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) {
        error = "out of memory";
        return false;
    }
    spng_set_image_limits(ctx.get(), PngReader::kMaxSide, PngReader::kMaxSide);
    spng_set_chunk_limits(ctx.get(), PngReader::kMaxChunkBytes, PngReader::kMaxChunkBytes);
    size_t needed = 0;
    int code = spng_set_png_buffer(ctx.get(), data, size);
    if (!code) code = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &needed);
    if (!code) {
        pixels.resize(needed);
        // A palette's, grey or colour key's transparency becomes alpha.
        code = spng_decode_image(ctx.get(), pixels.data(), needed, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (code) error = spng_strerror(code);
    return code == 0;
}

// The chunks our reader needs: the compressed stream (joined when split over several IDAT chunks)
// and an RGB picture's colour key. False when a chunk runs past the end or there is no data.
bool findChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& joined, const uint8_t*& stream,
                size_t& streamSize, int* key, bool& keyed) {
    int idatChunks = 0;
    for (size_t pos = 8; pos + 12 <= size;) {
        const size_t length = bigEndian32(data + pos);
        if (length > size - pos - 12) return false;
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (++idatChunks == 2) joined.assign(stream, stream + streamSize);
            if (idatChunks >= 2) joined.insert(joined.end(), body, body + length);
            stream = idatChunks == 1 ? body : joined.data();
            streamSize = idatChunks == 1 ? length : joined.size();
        } else if (std::memcmp(type, "tRNS", 4) == 0 && length == 6) {
            // Three 16-bit samples; at 8 bits a sample is the low byte.
            for (int c = 0; c < 3; ++c)
                key[c] = body[c * 2] ? -1 : body[c * 2 + 1];
            keyed = key[0] >= 0 && key[1] >= 0 && key[2] >= 0;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + length;
    }
    return stream != nullptr;
}

// 8-bit RGB and RGBA, not interlaced: what our pages are. Whole-buffer inflate, vectorised
// unfiltering, premultiplying RGBA in the same pass.
bool decodeOurs(const uint8_t* data, size_t size, const PngReader::Header& header, bool premultiply,
                PixelBuffer& pixels, std::string& error) {
    const size_t bpp = header.colorType == kRGBA ? 4 : 3;
    const size_t rowBytes = size_t(header.width) * bpp;
    std::vector<uint8_t> joined;
    const uint8_t* stream = nullptr;
    size_t streamSize = 0;
    int key[3] = {-1, -1, -1};
    bool keyed = false;
    if (!findChunks(data, size, joined, stream, streamSize, key, keyed)) {
        error = "its chunks are damaged or it has no image data";
        return false;
    }
    keyed = keyed && bpp == 3;

    const size_t rawSize = (rowBytes + 1) * size_t(header.height);
    pixels.resize(rawSize);
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    size_t produced = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), stream, streamSize, pixels.data(), rawSize, &produced) !=
            LIBDEFLATE_SUCCESS ||
        produced != rawSize) {
        error = "its image data does not inflate to its size";
        return false;
    }

    // Unfilter in place: row y moves from offset y * (rowBytes + 1) + 1 to y * rowBytes.
    const std::vector<uint8_t> zeroRow(rowBytes, 0);
    for (size_t y = 0; y < size_t(header.height); ++y) {
        const uint8_t* src = &pixels[y * (rowBytes + 1) + 1];
        uint8_t* row = &pixels[y * rowBytes];
        const uint8_t* up = y ? row - rowBytes : zeroRow.data();
        if (!unfilterRow(src[-1], row, src, up, rowBytes, bpp)) {
            error = "a row has an unknown filter";
            return false;
        }
        // The row above is no longer needed as a predictor: premultiply it while it is in cache.
        if (premultiply && bpp == 4 && y) PngReader::premultiply(row - rowBytes, size_t(header.width));
    }
    if (premultiply && bpp == 4)
        PngReader::premultiply(&pixels[(size_t(header.height) - 1) * rowBytes], size_t(header.width));
    const size_t count = size_t(header.width) * size_t(header.height);
    if (bpp == 3) {
        expandToRGBA(pixels, count, keyed ? key : nullptr);
        if (premultiply && keyed) PngReader::premultiply(pixels.data(), count);
    } else {
        pixels.resize(count * 4);
    }
    return true;
}

} // namespace

bool PngReader::isPng(const uint8_t* data, size_t size) {
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool PngReader::readHeader(const uint8_t* data, size_t size, Header& header) {
    // The signature, then IHDR: length, type, width, height, depth, colour type, compression, filter,
    // interlace.
    if (size < 33 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    header = {int(w), int(h), data[24], data[25], data[28]};
    return true;
}

bool PngReader::read(const uint8_t* data, size_t size, bool premultiply, int& width, int& height,
                     PixelBuffer& rgba, std::string& error) {
    Header header;
    if (!readHeader(data, size, header)) {
        error = "not a PNG";
        return false;
    }
    if (!fitsLimits(header)) {
        error = "too large (" + std::to_string(header.width) + " x " + std::to_string(header.height) + ")";
        return false;
    }
    // One decoder per kind of file, chosen from the header: never a second try after a refusal.
    const bool ours = header.bitDepth == 8 && header.interlace == 0 &&
                      (header.colorType == kRGB || header.colorType == kRGBA);
    PixelBuffer pixels;
    if (ours) {
        if (!decodeOurs(data, size, header, premultiply, pixels, error)) return false;
    } else {
        if (!decodeWithLibrary(data, size, pixels, error)) return false;
        if (premultiply) PngReader::premultiply(pixels.data(), pixels.size() / 4);
    }
    width = header.width;
    height = header.height;
    rgba = std::move(pixels);
    return true;
}

} // namespace engine
