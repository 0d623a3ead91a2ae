// Feeds arbitrary bytes to the level file reader: it must reject or read them without crashing,
// reading out of bounds or hanging, and whatever it accepts must survive a board copy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/LevelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelInfo info;
    std::string error;
    if (!info.initWithString(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    for (const BoardInfo* board : info.boards) {
        BoardInfo copy;
        copy.copyFrom(*board);
    }
    for (int i = 0; i < info.tutorials.count; ++i)
        (void)info.getTutorialInfo(i);
    return 0;
}
