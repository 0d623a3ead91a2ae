#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine {

// Decoded RGBA pixels, 8 bits a channel, rows from the top. Reads PNG and JPEG; writes PNG.
class Image {
public:
    // Reads the file through the asset search paths. False (and an error logged) when the file is
    // missing or does not decode. With premultiply the pixels come premultiplied (cheaper than
    // premultiplyAlpha() afterwards: it happens while decoding).
    bool initWithFile(const std::string& name, bool premultiply = false);
    bool initWithData(const uint8_t* data, size_t size, const std::string& nameForLog,
                      bool premultiply = false);
    // Takes rgba (width * height * 4 bytes; a short buffer is padded with transparent black).
    void initWithPixels(int width, int height, PixelBuffer rgba);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    // The pixel at x, y (y from the top) as 0xRRGGBBAA.
    uint32_t pixelAt(int x, int y) const;

    // Does nothing when the pixels already are premultiplied.
    void premultiplyAlpha();
    bool isPremultiplied() const { return _premultiplied; }
    // Writes the pixels as an 8-bit RGBA PNG at path (not searched). False and a logged error
    // when the file cannot be written.
    bool saveToPng(const std::string& path) const;

private:
    int _width = 0;
    int _height = 0;
    PixelBuffer _pixels;
    bool _premultiplied = false;
};

} // namespace engine
