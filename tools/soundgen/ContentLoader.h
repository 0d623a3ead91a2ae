#pragma once

#include "soundgen/Content.h"

#include <string>

namespace soundgen {

// Reads the sound sources: JSON files whose root holds either "effects" (with shared "voices")
// or "music" (one looping track). Errors throw std::runtime_error naming the file and the place.
class ContentLoader {
public:
    // Every *.json file of the folder, in name order.
    static Content loadDirectory(const std::string& directory);
    // One document; `source` names it in errors.
    static void loadText(Content& into, const std::string& json, const std::string& source);
};

} // namespace soundgen
