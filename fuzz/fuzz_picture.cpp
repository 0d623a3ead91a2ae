// Arbitrary bytes as a picture: PNG and JPEG decode within their limits, anything else is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    engine::Image image;
    if (image.initWithData(data, size, "fuzz", size % 2 == 0))
        (void)image.pixelAt(image.getWidth() - 1, image.getHeight() - 1);
    return 0;
}
