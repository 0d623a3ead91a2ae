#pragma once

#include "engine/render/PixelBuffer.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Every PNG is decoded here, by one decoder chosen from its header: 8-bit RGB (with its tRNS colour
// key) and RGBA, not interlaced, which our pages are, by our own reader (whole-buffer inflate and
// vectorised unfiltering, premultiplying in the same pass: it keeps a 2048 x 2048 page within the
// load budget, which libspng misses); every other kind (palette, grey, 16 bits, interlaced) by
// libspng with its image and chunk limits set. A file one decoder refuses is never handed to another.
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

    static bool isPng(const uint8_t* data, size_t size);
    // The size (and format) from the header alone; false when data is not a PNG. The size is not
    // checked against the limits here: see fitsLimits().
    static bool readHeader(const uint8_t* data, size_t size, Header& header);
    static bool fitsLimits(const Header& header) {
        return header.width <= kMaxSide && header.height <= kMaxSide &&
               long(header.width) * header.height <= kMaxPixels;
    }
    // Larger chunks (text, colour profiles) are refused: a picture never needs them.
    static constexpr size_t kMaxChunkBytes = 1 << 20;

    // RGBA pixels, rows from the top; false with a one-line reason when the file is not a PNG, is
    // too large or is damaged.
    static bool read(const uint8_t* data, size_t size, bool premultiply, int& width, int& height,
                     PixelBuffer& rgba, std::string& error);
    // Multiplies the colour of RGBA pixels by their alpha, in place.
    static void premultiply(uint8_t* rgba, size_t pixels);
};

} // namespace engine
