// Arbitrary bytes as the text of a wrapped TrueType label, the way a level's tutorial message
// reaches the screen: whatever the text, the label shows a bounded part of it.
#include "FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Label.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::scratch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Label* label =
        engine::Label::createWithTTF(text, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28, 500);
    if (!label) std::abort(); // the font is there: every text must lay out
    if (label->getString().size() > 2048 || label->getContentSize().height > 64 * 28 * 2) std::abort();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
