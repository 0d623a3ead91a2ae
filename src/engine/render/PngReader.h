#pragma once

#include "engine/render/PixelBuffer.h"
#include <cstddef>
#include <cstdint>

namespace engine {

// The fast path for the PNG pages our content is made of (8-bit RGBA or RGB, not interlaced):
// whole-buffer inflate and vectorised unfiltering, optionally premultiplying in the same pass.
// Anything else (palettes, grey, 16 bits, interlacing) is declined, and the caller falls back to
// the general decoder, which also gives the error message for a damaged file.
class PngReader {
public:
    // Larger pictures are refused (a damaged or hostile header must not allocate gigabytes);
    // GPUs of the phones we target stop at 4096 x 4096 anyway.
    static constexpr int kMaxSide = 8192;
    static constexpr long kMaxPixels = 4096L * 4096L;

    struct Header {
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        int colorType = 0;
        int interlace = 0;
    };

    // The size (and format) from the header alone; false when data is not a PNG. The size is not
    // checked against the limits here: see fitsLimits().
    static bool readHeader(const uint8_t* data, size_t size, Header& header);
    static bool fitsLimits(const Header& header) {
        return header.width <= kMaxSide && header.height <= kMaxSide &&
               long(header.width) * header.height <= kMaxPixels;
    }
    // RGBA pixels, rows from the top; false when the file is outside the fast path or damaged.
    static bool read(const uint8_t* data, size_t size, bool premultiply, int& width, int& height,
                     PixelBuffer& rgba);
    // Multiplies the colour of RGBA pixels by their alpha, in place.
    static void premultiply(uint8_t* rgba, size_t pixels);
};

} // namespace engine
