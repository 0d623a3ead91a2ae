/*
 * Turns a Cairo image surface into a PNG or JPEG file. Both writers create the target folder, open
 * the file, convert the pixels through straightRgba and feed the library one row at a time. Their
 * result is true only if the final fclose also succeeds, since buffered data may fail to reach the
 * disk at that point. The surface has to be 32-bit ARGB, because the pixels are read as whole
 * words with alpha on top.
 */
#include "ImageWriter.h"
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace image {

// Folders that exist already are fine. One that can't be created throws a filesystem error, so the
// writers don't report that case as false.
void makeParent(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

namespace {
// Cairo keeps premultiplied ARGB in native-endian words; files want straight RGBA bytes.
std::vector<unsigned char> straightRgba(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the stride, which may be larger than w * 4. Reading whole words
        // keeps the channel order the same on any byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            unsigned char* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // A fully clear pixel has no colour to recover, and dividing by its alpha would be a
            // division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Adding a / 2 rounds to nearest: alpha 128 with red 64 gives (16320 + 64) / 128 =
            // 128. The cap matters only if a channel exceeds its alpha.
            o[0] = static_cast<unsigned char>(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = static_cast<unsigned char>(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = static_cast<unsigned char>(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}
} // namespace

bool writePng(cairo_surface_t* s, const std::string& path) {
    makeParent(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this must come before the first writing
    // call.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto rgba = straightRgba(s);
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool writeJpeg(cairo_surface_t* s, const std::string& path, int quality) {
    makeParent(path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto rgba = straightRgba(s);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler has to be in place before the compressor is created, and the colour space
    // before the defaults, which depend on it.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // The library advances next_scanline itself with each row written.
    while (c.next_scanline < c.image_height) {
        const unsigned char* src = &rgba[static_cast<size_t>(c.next_scanline) * w * 4];
        // JPEG has no alpha, so the fourth byte of each pixel is dropped.
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                row[x * 3 + k] = src[x * 4 + k];
        JSAMPROW rp = row.data();
        jpeg_write_scanlines(&c, &rp, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

} // namespace image
