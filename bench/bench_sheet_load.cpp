// Loading one 2048 x 2048 sprite sheet (PNG page and a plist of 1,024 frames) into the caches:
// file reads, plist parsing, PNG decoding, premultiplying, and the GPU upload when a GL context is
// there (offscreen).
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

namespace {

// 2048 / 64 = 32 cells a side, so 1,024 frames; the literal 32 in the plist loop below depends on
// this ratio.
constexpr int kPage = 2048, kCell = 64;

// A page of shaded discs, like candy art: soft edges, transparent corners, gradients.
std::string writeSheet() {
    namespace fs = std::filesystem;
    const std::string dir =
        (fs::temp_directory_path() / ("gs_bench_sheet_" + std::to_string(getpid()))).string();
    fs::create_directories(dir);
    PixelBuffer pixels(size_t(kPage) * kPage * 4);
    for (int y = 0; y < kPage; ++y)
        for (int x = 0; x < kPage; ++x) {
            // Offsets within a cell run from 0 to 63, so 31.5 is its exact middle.
            const float dx = float(x % kCell) - 31.5f, dy = float(y % kCell) - 31.5f;
            // Distance in units of a 30-pixel radius: 1 at the disc's rim, about 1.49 in the
            // cell's corners.
            const float d = std::sqrt(dx * dx + dy * dy) / 30.0f;
            // Row-major cell number: x = 130, y = 70 gives 1 * 32 + 2 = 34.
            const int cell = y / kCell * (kPage / kCell) + x / kCell;
            uint8_t* p = &pixels[(size_t(y) * kPage + x) * 4];
            // The remainder is taken before the shading factor, which stays positive even in the
            // corners. Red peaks below 60 + 190, and green and blue stay lower, so no channel
            // overflows its byte.
            p[0] = uint8_t(60 + cell * 37 % 190 * (1.0f - d * 0.5f));
            p[1] = uint8_t(40 + cell * 71 % 200 * (1.0f - d * 0.4f));
            p[2] = uint8_t(30 + (x + y) % 64 + cell % 90);
            // Opaque up to d = 0.875, then a linear fall to zero at d = 1, which makes a soft edge
            // just under four pixels wide.
            p[3] = uint8_t(std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f) * 255.0f);
        }
    Image page;
    page.initWithPixels(kPage, kPage, std::move(pixels));
    page.saveToPng(dir + "/bench_sheet.png");

    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
             "version=\"1.0\"><dict><key>frames</key><dict>\n";
    // Frames sit two pixels inside their cells: frame 33 starts at 66,66 and is 60 x 60. Odd
    // frames are marked rotated, so both orientations get parsed; being square, they cover the
    // same area either way.
    for (int i = 0; i < (kPage / kCell) * (kPage / kCell); ++i)
        plist << "<key>images/plist/bench/frame_" << i << ".png</key><dict><key>frame</key><string>{{"
              << i % 32 * kCell + 2 << "," << i / 32 * kCell + 2
              << "},{60,60}}</string><key>offset</key><string>{0,0}"
              << "</string><key>rotated</key>" << (i % 2 ? "<true/>" : "<false/>")
              << "<key>sourceSize</key><string>{64,64}</string></dict>\n";
    plist << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
          << "<string>bench_sheet.png</string></dict></dict></plist>\n";
    std::ofstream(dir + "/bench_sheet.plist") << plist.str();
    return dir;
}

void loadRepeatedly(benchmark::State& state) {
    // Written once per process, on the first call and before the timed loop, so later calls and
    // the other benchmark reuse the files.
    static const std::string dir = writeSheet();
    FileUtils::getInstance().setSearchPaths({dir});
    for (auto _ : state) {
        // Both caches are emptied in each iteration, or later ones would find the sheet already
        // loaded. The clearing is therefore part of the measured time.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile("bench_sheet.plist")) {
            state.SkipWithError("sheet did not load");
            return;
        }
    }
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}

void BM_LoadSheetWithoutGL(benchmark::State& state) {
    loadRepeatedly(state);
}
BENCHMARK(BM_LoadSheetWithoutGL)->Unit(benchmark::kMillisecond);

void BM_LoadSheetWithUpload(benchmark::State& state) {
    // Declared here so that the window outlives the whole load loop, including its final clearing
    // of the caches.
    Window window;
    Window::Options options;
    options.offscreen = true;
    if (!window.open(options)) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    loadRepeatedly(state);
}
BENCHMARK(BM_LoadSheetWithUpload)->Unit(benchmark::kMillisecond);

} // namespace
