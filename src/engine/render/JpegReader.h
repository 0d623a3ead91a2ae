#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// JPEG pictures (libjpeg), as RGBA. The size comes from the frame header and is checked against
// the PNG limits before a pixel is decoded: a tiny file may declare 30000 x 30000.
class JpegReader {
public:
    static bool isJpeg(const uint8_t* data, size_t size) {
        return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
    }
    // RGBA pixels, rows from the top, alpha 255; false with a one-line reason.
    static bool read(const uint8_t* data, size_t size, int& width, int& height, PixelBuffer& rgba,
                     std::string& error);
};

} // namespace engine
