// Arbitrary bytes as a --input script; what parses is played into a dispatcher for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "InputScript.h"
#include "engine/event/EventDispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) return 0;
    engine::EventDispatcher dispatcher;
    for (unsigned frame = 0; frame < 8; ++frame)
        script.dispatchFrame(frame, dispatcher);
    return 0;
}
