// Arbitrary bytes as a layout file: the reader must refuse or build them without crashing, reading
// out of bounds, exhausting the stack or hanging. Timelines built from them are run a little.
#include "FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::write("fuzz.csb", data, size);
    engine::LayoutReader::purgeCache();
    engine::Node* node = engine::LayoutReader::createNode("fuzz.csb");
    if (engine::Timeline* timeline = engine::LayoutReader::createTimeline("fuzz.csb")) {
        node->runAction(timeline);
        for (int frame = 0; frame < 4; ++frame)
            timeline->step(1.0f / 60.0f);
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
