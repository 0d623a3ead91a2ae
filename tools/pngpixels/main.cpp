// pngpixels: what the game's PNG reader makes of pictures, as digests that can be compared
// between CPUs (scripts/check-arm64 runs it natively and under qemu). Usage:
//   pngpixels DIR
// prints, for every .png below the folder (sorted) and for generated pictures that use every
// row filter, "NAME WxH straight DIGEST premultiplied DIGEST". The generated ones are also decoded
// by libspng: a pixel of ours that differs from it is reported and the exit code is 1.
#include "engine/render/PngReader.h"

#include <png.h>
#include <spng.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint64_t fnv1a(const uint8_t* data, size_t size) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ull;
    return hash;
}

struct Decoded {
    int width = 0, height = 0;
    engine::PixelBuffer straight, premultiplied;
};

bool decodeOurs(const Bytes& file, Decoded& out, std::string& error) {
    return engine::PngReader::read(file.data(), file.size(), false, out.width, out.height, out.straight,
                                   error) &&
           engine::PngReader::read(file.data(), file.size(), true, out.width, out.height, out.premultiplied,
                                   error);
}

void print(const std::string& name, const Decoded& d) {
    std::printf("%s %dx%d straight %016llx premultiplied %016llx\n", name.c_str(), d.width, d.height,
                static_cast<unsigned long long>(fnv1a(d.straight.data(), d.straight.size())),
                static_cast<unsigned long long>(fnv1a(d.premultiplied.data(), d.premultiplied.size())));
}

// A picture of the given size whose pixels (alpha 0 and 255 among them) follow a fixed sequence.
Bytes pattern(int width, int height, int channels, uint32_t seed) {
    Bytes pixels(size_t(width) * height * channels);
    for (uint8_t& byte : pixels) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t r = seed >> 24;
        byte = uint8_t(r < 32 ? 0 : r > 223 ? 255 : r);
    }
    return pixels;
}

// The pixels as a PNG whose rows all use one filter.
Bytes encode(const Bytes& pixels, int width, int height, int channels, int filter) {
    Bytes file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, 0, filter);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels.data() + size_t(y) * width * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// libspng's straight RGBA of the file, premultiplied by the plain formula when asked.
engine::PixelBuffer reference(const Bytes& file, bool premultiply) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    engine::PixelBuffer rgba(size, 0);
    spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA8, 0);
    spng_ctx_free(ctx);
    for (size_t i = 0; premultiply && i < size; i += 4)
        for (int c = 0; c < 3; ++c) {
            const unsigned t = unsigned(rgba[i + c]) * rgba[i + 3] + 128;
            rgba[i + c] = uint8_t((t + (t >> 8)) >> 8);
        }
    return rgba;
}

// Every filter, both pixel formats, widths that end a vector loop early and late.
bool checkGenerated() {
    struct Filter {
        const char* name;
        int flag;
    };
    const Filter filters[] = {{"none", PNG_FILTER_NONE},
                              {"sub", PNG_FILTER_SUB},
                              {"up", PNG_FILTER_UP},
                              {"average", PNG_FILTER_AVG},
                              {"paeth", PNG_FILTER_PAETH}};
    bool same = true;
    for (const Filter& filter : filters)
        for (int channels : {3, 4})
            for (int width : {1, 7, 8, 9, 33, 250}) {
                const int height = 5;
                const Bytes file = encode(pattern(width, height, channels, uint32_t(width * 31 + channels)),
                                          width, height, channels, filter.flag);
                const std::string name = std::string("generated/") + filter.name + "-" +
                                         (channels == 4 ? "rgba" : "rgb") + "-" + std::to_string(width);
                Decoded ours;
                std::string error;
                if (!decodeOurs(file, ours, error)) {
                    std::printf("%s not decoded: %s\n", name.c_str(), error.c_str());
                    same = false;
                    continue;
                }
                print(name, ours);
                if (ours.straight != reference(file, false) || ours.premultiplied != reference(file, true)) {
                    std::printf("%s differs from libspng\n", name.c_str());
                    same = false;
                }
            }
    return same;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: pngpixels DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".png") files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "pngpixels: cannot read %s: %s\n", argv[1], ec.message().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), {}};
        const std::string name = fs::relative(path, root).string();
        Decoded decoded;
        std::string error;
        if (decodeOurs(file, decoded, error)) {
            print(name, decoded);
        } else {
            std::printf("%s not decoded: %s\n", name.c_str(), error.c_str());
            ok = false;
        }
    }
    return checkGenerated() && ok ? 0 : 1;
}
