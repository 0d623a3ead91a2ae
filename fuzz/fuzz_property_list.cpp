// Arbitrary bytes as a property list, read the three ways the game reads them: as a value tree,
// as a sprite sheet (over a small real page) and as a particle file.
#include "FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool page = [] {
        engine::Image image;
        image.initWithPixels(16, 16, engine::PixelBuffer(16 * 16 * 4, 0xff));
        return image.saveToPng(fuzz::scratch() + "page.png");
    }();
    (void)page;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PropertyList list;
    std::string error;
    list.parse(text, error);

    fuzz::write("fuzz.plist", data, size);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("fuzz.plist");
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("fuzz.plist")) {
        for (int frame = 0; frame < 4; ++frame)
            particles->update(1.0f / 60.0f);
    }
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
