// The generated sheets and font, read by the engine itself: every frame of the picture manifest
// is found in its sheet with a sane size, and nothing is logged as broken.
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace engine;

namespace {
// Frames of the manifest, by the sheet that must hold them.
std::map<std::string, std::vector<std::string>> manifestSheets() {
    std::ifstream in(GS_IMAGE_MANIFEST);
    std::map<std::string, std::vector<std::string>> sheets;
    std::string line, sheet;
    while (std::getline(in, line)) {
        if (line.rfind("sheet ", 0) == 0)
            sheet = line.substr(6), sheets[sheet];
        else if (line.rfind("frame ", 0) == 0)
            sheets[sheet].push_back(line.substr(6));
    }
    return sheets;
}
} // namespace

TEST(GeneratedSheets, EngineLoadsEveryFrameAndTheFontWithoutComplaint) {
    std::vector<std::string> logged;
    setLogSink([&](const std::string& l) { logged.push_back(l); });
    FileUtils::getInstance().setSearchPaths({GS_ASSET_TREE});
    auto sheets = manifestSheets();
    ASSERT_GE(sheets.size(), 8u);
    size_t frames = 0;
    for (const auto& [sheet, names] : sheets) {
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet));
        for (const auto& n : names) {
            SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(n);
            ASSERT_NE(f, nullptr) << n;
            EXPECT_GT(f->getOriginalSize().width, 0) << n;
            EXPECT_LE(f->getRect().size.width, f->getOriginalSize().width) << n;
            EXPECT_LE(f->getRect().size.height, f->getOriginalSize().height) << n;
            ++frames;
        }
    }
    EXPECT_GT(frames, 300u);
    Label* label = Label::createWithBMFont("Font/fnt_common.fnt", "Level 12: 1,234,567");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 200);
    // Play draws the board, its effects, their particles and labels from one page.
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    Texture2D* page = cache.getSpriteFrameByName("images/plist/img_candy/block_0.png")->getTexture();
    EXPECT_EQ(cache.getSpriteFrameByName("images/plist/img_effect/glow.png")->getTexture(), page);
    EXPECT_EQ(BMFontConfiguration::getOrLoad("Font/fnt_common.fnt")->getPage(0)->texture.get(), page);
    RefPtr<ParticleSystem> sparks = ParticleSystem::create("effect/particle/bomb_spark.plist");
    ASSERT_NE(sparks.get(), nullptr);
    EXPECT_EQ(sparks->getTexture(), page);
    EXPECT_TRUE(logged.empty()) << logged.front();
    setLogSink({});
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}
