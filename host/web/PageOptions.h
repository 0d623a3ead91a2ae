#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The page address's automation query, the browser's counterpart of the desktop command line:
//   index.html?level=N&autoplay=1&seed=S&trace=1&stats=1
// level, autoplay, seed and trace mean what --level, --autoplay, --seed and --trace mean on the
// desktop; stats prints the frame times to the console every few seconds. A page cannot refuse to
// start, so a bad or unknown parameter is one logged line and is left out.
class PageOptions {
public:
    std::optional<unsigned> level;
    bool autoplay = false;
    std::optional<uint32_t> seed;
    bool trace = false;
    bool stats = false;

    // Reads "?a=1&b=2" (the leading '?' optional). Returns one line per parameter left out.
    std::vector<std::string> parse(const std::string& query);
};
