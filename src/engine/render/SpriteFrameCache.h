#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Sprite frames by their full names ("images/plist/img_candy/block_0.png"), filled from
// property-list sprite sheets.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of the sheet. A sheet already added is not read again. False, with a logged
    // error, when the sheet or its page cannot be read; bad single frames are skipped and logged.
    bool addSpriteFramesWithFile(const std::string& plistName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and a logged warning when no sheet holds the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Whether a frame has the name, without the warning a failed lookup logs.
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) > 0; }
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_set<std::string> _loadedSheets;
};

} // namespace engine
