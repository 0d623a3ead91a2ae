// Picture decoding: our PNG reader must give exactly what a general decoder gives, for every filter
// type; other kinds of PNG go to libspng; damaged, oversized and foreign files are refused; JPEG
// decodes.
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

// A PNG from its IHDR fields, the chunks to put between IHDR and the image data, and the raw image
// data (filter bytes included), compressed into one IDAT chunk or, with split, two.
std::vector<uint8_t> makePng(int w, int h, int depth, int colorType,
                             const std::vector<std::pair<const char*, std::vector<uint8_t>>>& before,
                             const std::vector<uint8_t>& raw, bool split = false, bool interlaced = false) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> deflater(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    std::vector<uint8_t> compressed(libdeflate_zlib_compress_bound(deflater.get(), raw.size()));
    compressed.resize(libdeflate_zlib_compress(deflater.get(), raw.data(), raw.size(), compressed.data(),
                                               compressed.size()));
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {uint8_t(depth), uint8_t(colorType), 0, 0, uint8_t(interlaced)});
    putChunk(png, "IHDR", header);
    for (const auto& [type, body] : before)
        putChunk(png, type, body);
    const size_t half = split ? compressed.size() / 2 : compressed.size();
    putChunk(png, "IDAT", std::vector<uint8_t>(compressed.begin(), compressed.begin() + long(half)));
    if (split) putChunk(png, "IDAT", std::vector<uint8_t>(compressed.begin() + long(half), compressed.end()));
    putChunk(png, "IEND", {});
    return png;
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
    // Split over two chunks: readers must join them.
    return makePng(w, h, 8, bpp == 4 ? 6 : 2, {}, raw, true);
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
            std::string error;
            ASSERT_TRUE(PngReader::read(png.data(), png.size(), premultiply, gotW, gotH, got, error))
                << error;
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

// 2 x 1 pictures whose second pixel is (0, 20, 30) made transparent: by the tRNS colour key of an
// 8-bit or a 16-bit RGB picture, or by the palette's alpha. Each keeps that transparency through
// whichever decoder takes it; so does an interlaced RGBA picture its alpha, and an RGBA picture
// ignores a colour key (it has alpha of its own).
TEST(ImageDecodingTest, ColourKeysAndPaletteTransparencyBecomeAlpha) {
    const std::vector<uint8_t> rgb =
        makePng(2, 1, 8, 2, {{"bKGD", {0, 1, 0, 2, 0, 3}}, {"tRNS", {0, 0, 0, 20, 0, 30}}},
                {0, 200, 100, 50, 0, 20, 30});
    const std::vector<uint8_t> rgb16 = makePng(2, 1, 16, 2, {{"tRNS", {0, 0, 20, 20, 30, 30}}},
                                               {0, 200, 200, 100, 100, 50, 50, 0, 0, 20, 20, 30, 30});
    const std::vector<uint8_t> palette =
        makePng(2, 1, 8, 3, {{"PLTE", {200, 100, 50, 0, 20, 30}}, {"tRNS", {255, 0}}}, {0, 0, 1});
    // Adam7 puts the first pixel in the first pass and the second in the sixth: two rows of one.
    const std::vector<uint8_t> interlaced =
        makePng(2, 1, 8, 6, {}, {0, 200, 100, 50, 255, 0, 0, 20, 30, 0}, false, true);
    const std::vector<uint8_t> rgbaKeyed =
        makePng(2, 1, 8, 6, {{"tRNS", {0, 200, 0, 100, 0, 50}}}, {0, 200, 100, 50, 255, 0, 20, 30, 0});
    for (const std::vector<uint8_t>* png : {&rgb, &rgb16, &palette, &interlaced, &rgbaKeyed}) {
        SCOPED_TRACE(png - &rgb);
        Image image;
        ASSERT_TRUE(image.initWithData(png->data(), png->size(), "keyed.png"));
        EXPECT_EQ(image.pixelAt(0, 0), 0xC86432FFu);
        EXPECT_EQ(image.pixelAt(1, 0), 0x00141E00u);
        Image premultiplied;
        ASSERT_TRUE(premultiplied.initWithData(png->data(), png->size(), "keyed.png", true));
        EXPECT_EQ(premultiplied.pixelAt(0, 0), 0xC86432FFu);
        EXPECT_EQ(premultiplied.pixelAt(1, 0), 0u);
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
    std::string error;
    ASSERT_TRUE(PngReader::read(good.data(), good.size(), false, w, h, pixels, error)) << error;

    std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> corrupted = good;
    corrupted[corrupted.size() - 20] ^= 0xFF; // inside the compressed data
    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a'};
    std::vector<uint8_t> huge = good; // claims 60000 x 60000: refused before anything is allocated
    huge[16] = huge[20] = 0, huge[17] = huge[21] = 0, huge[18] = huge[22] = 0xEA, huge[19] = huge[23] = 0x60;
    const std::vector<uint8_t>* damaged[] = {&truncated, &corrupted, &notPng, &huge};
    for (const std::vector<uint8_t>* bytes : damaged) {
        EXPECT_FALSE(PngReader::read(bytes->data(), bytes->size(), false, w, h, pixels, error));
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithData(bytes->data(), bytes->size(), "damaged.png"));
        EXPECT_TRUE(logs.contains("'damaged.png' is not a readable PNG or JPEG"));
    }
}

// Files shaped to hang, take gigabytes or pass for pictures: each is refused at once with a reason.
TEST(ImageDecodingTest, HostileFilesAreRefusedBeforeTheyCostAnything) {
    AssetDir dir;
    Surface red(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_EQ(IMG_SaveJPG(red.get(), (dir.path() + "small.jpg").c_str(), 90), 0) << IMG_GetError();
    std::vector<uint8_t> hugeJpeg = readFile(dir.path() + "small.jpg");
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) { // the frame header: 30000 x 30000
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 30000 >> 8;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 30000 & 0xFF;
            break;
        }
    // A palette picture with bKGD and tRNS before data that stops short.
    std::vector<uint8_t> shortPalette = makePng(
        64, 64, 8, 3, {{"PLTE", {1, 2, 3}}, {"bKGD", {0}}, {"tRNS", {0}}}, std::vector<uint8_t>(65, 0));
    // A BMP header declaring 32768 x 32768 at 32 bits.
    std::vector<uint8_t> bmp = {'B', 'M', 0x72, 0, 0,    0, 0, 0, 0,    0, 0x36, 0, 0, 0,  0x28,
                                0,   0,   0,    0, 0x80, 0, 0, 0, 0x80, 0, 0,    1, 0, 32, 0};
    bmp.resize(114, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"JPEG of 30000 x 30000", hugeJpeg, "too large (30000 x 30000)"},
        {"palette PNG cut short", shortPalette, "not a readable PNG or JPEG"},
        {"BMP", bmp, "neither PNG nor JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size(), "hostile"));
        EXPECT_TRUE(logs.contains(c.reason)) << (logs.lines().empty() ? "" : logs.lines().front());
    }
}

TEST(ImageDecodingTest, JpegPicturesDecode) {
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
