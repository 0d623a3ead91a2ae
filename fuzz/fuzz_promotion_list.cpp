// Arbitrary bytes as the promotion service's list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/BlockLink.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    pro::List<BlockLink> list;
    // The bytes go in unchanged, so an empty input becomes an empty vector; the list is local and
    // ends with the run.
    BlockLink::appendFromJson(std::vector<uint8_t>(data, data + size), list);
    return 0;
}
