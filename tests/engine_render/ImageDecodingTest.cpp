// Picture decoding: the fast PNG path must give exactly what the general decoder gives, for every
// filter type; damaged files are refused; JPEG goes through the general decoder.
#include "RenderFixtures.h"

#include "engine/render/Image.h"
#include "engine/render/PngReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

using namespace engine;
using namespace render_test;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG whose row y uses filter y % 5, so every filter type is exercised on known pixels.
std::vector<uint8_t> encodeWithEveryFilter(const std::vector<uint8_t>& pixels, int w, int h, int bpp) {
    const size_t stride = size_t(w) * bpp;
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        const int filter = y % 5;
        raw.push_back(uint8_t(filter));
        const uint8_t* row = &pixels[y * stride];
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= size_t(bpp) ? row[i - bpp] : 0, b = y ? row[i - stride] : 0;
            const int c = y && i >= size_t(bpp) ? row[i - stride - bpp] : 0;
            const int predicted[5] = {0, a, b, (a + b) / 2, paeth(a, b, c)};
            raw.push_back(uint8_t(row[i] - predicted[filter]));
        }
    }
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    std::vector<uint8_t> compressed(libdeflate_zlib_compress_bound(deflater.get(), raw.size()));
    compressed.resize(libdeflate_zlib_compress(deflater.get(), raw.data(), raw.size(), compressed.data(),
                                               compressed.size()));
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {8, uint8_t(bpp == 4 ? 6 : 2), 0, 0, 0});
    putChunk(png, "IHDR", header);
    // Split over two chunks: readers must join them.
    const size_t half = compressed.size() / 2;
    putChunk(png, "IDAT", std::vector<uint8_t>(compressed.begin(), compressed.begin() + long(half)));
    putChunk(png, "IDAT", std::vector<uint8_t>(compressed.begin() + long(half), compressed.end()));
    putChunk(png, "IEND", {});
    return png;
}

TEST(ImageDecodingTest, EveryFilterMatchesTheGeneralDecoderForRgbaAndRgb) {
    const int w = 37, h = 23;
    for (int bpp : {4, 3}) {
        SCOPED_TRACE(bpp);
        std::vector<uint8_t> pixels(size_t(w) * h * bpp);
        uint32_t seed = 12345;
        for (size_t i = 0; i < pixels.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            pixels[i] = uint8_t(i % 5 == 0 ? seed >> 16 : i * 7 / 3);
        }
        const std::vector<uint8_t> png = encodeWithEveryFilter(pixels, w, h, bpp);

        Surface reference(IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1), SDL_FreeSurface);
        ASSERT_TRUE(reference) << IMG_GetError();
        Surface rgba(SDL_ConvertSurfaceFormat(reference.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        std::vector<uint8_t> expected(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, w * 4,
                        &expected[size_t(y) * w * 4]);

        for (bool premultiply : {false, true}) {
            int gotW = 0, gotH = 0;
            PixelBuffer got;
            ASSERT_TRUE(PngReader::read(png.data(), png.size(), premultiply, gotW, gotH, got));
            EXPECT_EQ(gotW, w);
            EXPECT_EQ(gotH, h);
            std::vector<uint8_t> want = expected;
            if (premultiply)
                for (size_t i = 0; i < want.size(); i += 4)
                    for (int c = 0; c < 3; ++c)
                        want[i + c] = uint8_t((want[i + c] * want[i + 3] + 127) / 255);
            EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), want)
                << (premultiply ? "premultiplied" : "straight");
        }
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageDecodingTest, DamagedFilesAreRefusedAndLogged) {
    AssetDir dir;
    dir.writePng("good.png", solid(16, 16, 0x336699FF));
    const std::vector<uint8_t> good = readFile(dir.path() + "good.png");
    int w, h;
    PixelBuffer pixels;
    ASSERT_TRUE(PngReader::read(good.data(), good.size(), false, w, h, pixels));

    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> corrupted = good;
    corrupted[corrupted.size() - 20] ^= 0xFF; // inside the compressed data
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a'};
    std::vector<uint8_t> huge = good; // claims 60000 x 60000: refused before anything is allocated
    huge[16] = huge[20] = 0, huge[17] = huge[21] = 0, huge[18] = huge[22] = 0xEA, huge[19] = huge[23] = 0x60;
    const std::vector<uint8_t>* damaged[] = {&truncated, &corrupted, &notPng, &huge};
    for (const std::vector<uint8_t>* bytes : damaged) {
        EXPECT_FALSE(PngReader::read(bytes->data(), bytes->size(), false, w, h, pixels));
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithData(bytes->data(), bytes->size(), "damaged.png"));
        EXPECT_TRUE(logs.contains("'damaged.png' is not a readable PNG or JPEG") ||
                    logs.contains("'damaged.png' is too large (60000 x 60000)"));
    }
}

TEST(ImageDecodingTest, JpegPicturesGoThroughTheGeneralDecoder) {
    AssetDir dir;
    Surface red(SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 230, 20, 20, 255));
    ASSERT_EQ(IMG_SaveJPG(red.get(), (dir.path() + "red.jpg").c_str(), 90), 0) << IMG_GetError();
    Image image;
    ASSERT_TRUE(image.initWithFile("red.jpg", true));
    EXPECT_EQ(image.getWidth(), 24);
    EXPECT_EQ(image.getHeight(), 16);
    const uint32_t pixel = image.pixelAt(12, 8);
    EXPECT_NEAR(int(pixel >> 24), 230, 8);
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), 20, 8);
    EXPECT_EQ(pixel & 0xFF, 0xFFu);
    EXPECT_TRUE(image.isPremultiplied());
}

// Without a GL context only sizes matter: a JPEG's comes from its frame header, past the segments
// before it, and a file that only starts like a JPEG falls back to the decoder (which refuses it).
TEST(ImageDecodingTest, HeadlessJpegSizesComeFromTheFrameHeader) {
    AssetDir dir;
    Surface red(SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 230, 20, 20, 255));
    ASSERT_EQ(IMG_SaveJPG(red.get(), (dir.path() + "wide.jpg").c_str(), 90), 0) << IMG_GetError();
    dir.write("cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
    ASSERT_FALSE(Texture2D::isUploadEnabled());
    Texture2D* wide = TextureCache::getInstance().addImage("wide.jpg");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getPixelsWide(), 37);
    EXPECT_EQ(wide->getPixelsHigh(), 21);
    LogCapture logs;
    EXPECT_EQ(TextureCache::getInstance().addImage("cut.jpg"), nullptr);
    TextureCache::getInstance().removeAllTextures();
}

} // namespace
