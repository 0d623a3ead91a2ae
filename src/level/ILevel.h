#pragma once

#include <rapidjson/fwd.h>

namespace pro {

// A level as the level manager sees it.
class ILevel {
public:
    virtual ~ILevel() = default;
    // Reads level number (1-based); false when its file is missing or malformed. entry is the
    // level's element of the level list.
    virtual bool init(int number, const rapidjson::Value& entry) = 0;
    // Starts a fresh attempt on the same level without reading its file again.
    virtual void reset() = 0;
    virtual int getIndex() const = 0;
};

} // namespace pro
