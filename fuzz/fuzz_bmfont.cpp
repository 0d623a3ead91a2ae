// Arbitrary bytes as a BMFont text file (its page is a small real picture), then laid out.
#include "FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so the PNG is written for the first input and reused; its call to
    // scratch() also sets up the search path before the first lookup.
    static const bool page = [] {
        engine::Image image;
        image.initWithPixels(16, 16, engine::PixelBuffer(16 * 16 * 4, 0xff));
        return image.saveToPng(fuzz::scratch() + "f.png");
    }();
    (void)page;
    fuzz::write("fuzz.fnt", data, size);
    // The file name is the same in every run, so a configuration cached for an earlier input must
    // go before the new bytes are looked up.
    engine::BMFontConfiguration::purgeCache();
    if (engine::BMFontConfiguration::getOrLoad("fuzz.fnt")) {
        if (engine::Label* label = engine::Label::createWithBMFont("fuzz.fnt", "Ab 12\n\xc3\xa9!"))
            (void)label->getContentSize();
    }
    engine::BMFontConfiguration::purgeCache();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
