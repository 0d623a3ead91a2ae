#include "MapFixture.h"

#include "engine/render/BatchRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "meta/DailyBonusDialog.h"

#include <cstdio>
#include <functional>

namespace {

// The name a batch's texture is known by, for the failure message.
std::string textureName(const engine::Texture2D* texture) {
    if (!texture) return "solid";
    for (const char* name :
         {"images/plist/img_atlas1.png", "images/plist/img_atlas2.png", "images/plist/img_candy.png",
          "images/plist/img_effect.png", "images/plist/img_mapnav.png", "images/plist/img_tex_map.png",
          "images/plist/img_UI.png", "images/plist/map.png", "Font/fnt_common.png"})
        if (engine::TextureCache::getInstance().getTextureForKey(name) == texture) return name;
    return std::to_string(texture->getPixelsWide()) + "x" + std::to_string(texture->getPixelsHigh());
}

// Counts batches as the GL renderer would make them and remembers what each one drew.
class RecordingRenderer : public engine::BatchRenderer {
public:
    std::string batches;

protected:
    void submit(const std::vector<engine::Vertex>& v, const engine::Texture2D* t,
                engine::BlendMode b) override {
        batches += "  " + std::to_string(v.size() / 4) + " quads, " + textureName(t) +
                   (b == engine::BlendMode::Additive ? " additive\n" : "\n");
    }
    void applyClip(const std::vector<ClipLevel>&, bool) override { batches += "  clip\n"; }
    void onBeginFrame() override { batches.clear(); }
};

} // namespace

// Every screen around the map draws in a handful of batches: one atlas per screen, text and
// sprites batched together.
TEST_F(MapFixture, EveryMapScreenDrawsInAtMostFifteenCalls) {
    constexpr int kBudget = 15;
    struct Screen {
        const char* name;
        int topLevel;
        std::function<void(LevelSelectScene*)> open;
    };
    const Screen screens[] = {
        {"map, new player", 1, [](LevelSelectScene*) {}},
        {"map, level 40 open", 40, [](LevelSelectScene*) {}},
        {"settings", 40, [](LevelSelectScene* map) { map->showSettingDialog(); }},
        {"chapter navigator", 40, [](LevelSelectScene* map) { map->showMapNavDialog(); }},
        {"daily bonus", 40, [](LevelSelectScene* map) { map->showDailyBonusDialog(); }},
        {"exit", 40, [](LevelSelectScene* map) { map->showExitDialog(); }},
    };
    RecordingRenderer renderer;
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        director().reset();
        LevelSelectScene::destroyInstance();
        delete GameData::getInstance();
        progress(screen.topLevel);
        for (int level = 1; level < screen.topLevel; ++level)
            store().setIntegerForKey("star" + std::to_string(level), 1 + level % 3);
        LevelSelectScene* map = openMap();
        ASSERT_NE(map, nullptr);
        screen.open(map);
        step(60);
        renderer.drawScene(director().getRunningScene());
        const int calls = renderer.getFrameStats().drawCalls;
        std::printf("draw calls: %-20s %d\n", screen.name, calls);
        EXPECT_LE(calls, kBudget) << renderer.batches;
    }
}
