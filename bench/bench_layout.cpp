// Layout files in play: building a dialog-sized tree from a kept document (what opening a dialog
// or making a candy picture costs), and one frame of a timeline that animates thirty nodes.
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Doubles as the track count, since each sprite gets exactly one scale track.
constexpr int kSprites = 30;

// A dialog like ours: a panel, thirty pictures (each animated), four buttons, three texts.
class Fixture {
public:
    Fixture() {
        // The process id keeps two runs at the same time out of each other's files; the trailing
        // slash lets file names be appended directly.
        _dir = (fs::temp_directory_path() / ("gs_bench_layout_" + std::to_string(getpid()))).string() + "/";
        fs::create_directories(_dir + "images");
        Image picture;
        // 32 * 32 * 4 = 4096 bytes, all 255: one opaque white picture shared by the sprites and
        // the buttons.
        picture.initWithPixels(32, 32, PixelBuffer(32 * 32 * 4, 255));
        picture.saveToPng(_dir + "images/p.png");
        std::string children, tracks;
        for (int i = 0; i < kSprites; ++i) {
            const std::string name = "s" + std::to_string(i);
            // The comma after a sprite is unconditional because buttons and texts follow in the
            // same array. Sprite 2 becomes "s2" at x = 40.
            children += R"({"type": "Sprite", "name": ")" + name +
                        R"(", "frame": "images/p.png", "position": [)" + std::to_string(20 * i) + ", 600]},";
            // Tracks fill an array of their own, so the comma goes before each entry except the
            // first. The scale starts and ends at 1, so going from frame 60 back to frame 0 makes
            // no jump.
            tracks += std::string(i ? "," : "") + R"({"node": "panel/)" + name +
                      R"(", "property": "scale", "keys": [{"frame": 0, "value": 1, "ease": "sineInOut"},
                         {"frame": 30, "value": 1.2, "ease": "sineInOut"}, {"frame": 60, "value": 1}]})";
        }
        for (int i = 0; i < 4; ++i)
            children +=
                R"({"type": "Button", "name": "btn)" + std::to_string(i) +
                R"(", "normal": "images/p.png", "scale9": [8, 8, 8, 8], "size": [300, 90], "position": [360, )" +
                std::to_string(300 + 100 * i) + "]},";
        // These close the children array, so the third text has no comma; one there would make the
        // JSON invalid.
        for (int i = 0; i < 3; ++i)
            children +=
                R"({"type": "Text", "name": "lbl)" + std::to_string(i) +
                R"(", "text": "Level 12", "fontSize": 40, "outlineColor": [0, 0, 0], "outlineSize": 2, "position": [360, )" +
                std::to_string(900 + 60 * i) + "]}" + (i < 2 ? "," : "");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a benchmark reads it.
        std::ofstream(_dir + "dialog.csb")
            << R"({"format": "gleamseeker.layout", "version": 1, "root": {"type": "Node", "size": [720, 1280], "children": [
                 {"type": "Panel", "name": "panel", "size": [720, 1280], "backgroundColor": [40, 20, 60], "children": [)"
            << children << R"(]}]}, "timeline": {"duration": 60, "tracks": [)" << tracks << "]}}";
        FileUtils::getInstance().setSearchPaths({_dir});
        setLogSink([](const std::string&) {});
    }
    // Fixtures in one process share the folder and file name, so the kept document is dropped here
    // instead of reaching the next fixture.
    ~Fixture() {
        setLogSink({});
        LayoutReader::purgeCache();
        FileUtils::getInstance().setSearchPaths({});
        fs::remove_all(_dir);
    }

private:
    std::string _dir;
};

void BM_BuildKeptDialog(benchmark::State& state) {
    Fixture fixture;
    Director::getInstance().reset();
    LayoutReader::createNode("dialog.csb"); // read and checked once
    for (auto _ : state) {
        Node* root = LayoutReader::createNode("dialog.csb");
        benchmark::DoNotOptimize(root);
        Director::getInstance().step(0.0f); // drains the autorelease pool like a frame does
    }
    Director::getInstance().reset();
}

void BM_TimelineFrame(benchmark::State& state) {
    Fixture fixture;
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Node* root = LayoutReader::createNode("dialog.csb");
    Timeline* timeline = LayoutReader::createTimeline("dialog.csb");
    timeline->playAll(true);
    root->runAction(timeline);
    // The root has to hang in the scene before the first step, because a step drains the
    // autorelease pool and nothing else here keeps the root.
    scene->addChild(root);
    // One step outside the loop keeps first-frame work out of the measurement.
    director.step(1.0f / 60);
    for (auto _ : state)
        director.step(1.0f / 60);
    state.counters["tracks"] = kSprites;
    director.reset();
}

} // namespace

BENCHMARK(BM_BuildKeptDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimelineFrame)->Unit(benchmark::kMicrosecond);
