/*
 * Loads, holds and saves one picture as RGBA bytes. Loading runs from a file's bytes in memory to
 * a format check on those bytes and then to the matching decoder; pixels made elsewhere come in
 * through initWithPixels(). _premultiplied travels with the pixels and decides whether
 * premultiplyAlpha() still has work, so each way in sets it afresh.
 */
#include "engine/render/Image.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/JpegReader.h"
#include "engine/render/PngReader.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Pages are megabytes: read them in one call rather than through a stream iterator.
std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::vector<uint8_t> bytes;
    // A missing, empty or partly read file comes back as an empty vector, the one failure sign
    // initWithFile() checks.
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return bytes;
    const long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return bytes;
    bytes.resize(size_t(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) bytes.clear();
    return bytes;
}

} // namespace

bool Image::initWithFile(const std::string& name, bool premultiply) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    std::vector<uint8_t> bytes = path.empty() ? std::vector<uint8_t>() : readWholeFile(path);
    if (bytes.empty()) {
        log("Image: cannot read '%s'", name.c_str());
        return false;
    }
    return initWithData(bytes.data(), bytes.size(), name, premultiply);
}

bool Image::initWithData(const uint8_t* data, size_t size, const std::string& nameForLog, bool premultiply) {
    // A flag left from an earlier picture would make premultiplyAlpha() below return at once.
    _premultiplied = false;
    std::string error;
    // Only the two formats our pictures come in; each has one decoder and caps its size first.
    bool ok = false;
    if (PngReader::isPng(data, size)) {
        ok = PngReader::read(data, size, premultiply, _width, _height, _pixels, error);
        _premultiplied = ok && premultiply;
    } else if (JpegReader::isJpeg(data, size)) {
        ok = JpegReader::read(data, size, _width, _height, _pixels, error);
        if (ok && premultiply) premultiplyAlpha();
    } else {
        error = "neither PNG nor JPEG";
    }
    if (!ok) log("Image: '%s' is not a readable PNG or JPEG: %s", nameForLog.c_str(), error.c_str());
    return ok;
}

void Image::initWithPixels(int width, int height, PixelBuffer rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _premultiplied = false;
    // Also cuts a longer buffer, so that pixelAt() and saveToPng() can rely on width * height * 4
    // bytes.
    _pixels.resize(static_cast<size_t>(width) * height * 4, 0);
}

uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    // In a picture 10 wide, (3, 2) is pixel 23, which starts at byte 92.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void Image::premultiplyAlpha() {
    if (_premultiplied) return;
    _premultiplied = true;
    PngReader::premultiply(_pixels.data(), _pixels.size() / 4);
}

bool Image::saveToPng(const std::string& path) const {
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        log("Image: cannot write '%s'", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, where setjmp then returns non-zero, so this
    // stands before the calls that write. A null png leaves info null and png_jmpbuf() is not
    // evaluated.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        log("Image: PNG encoding of '%s' failed", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, _width, _height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < _height; ++y)
        png_write_row(png, &_pixels[static_cast<size_t>(y) * _width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closed by hand because buffered bytes are written out here and a full disk may show only
    // now; release() keeps the unique_ptr from closing the file twice.
    if (std::fclose(file.release()) != 0) {
        log("Image: cannot finish writing '%s'", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine
