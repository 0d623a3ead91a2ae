#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace engine {

// A picture a widget shows, named by a sprite frame or a picture file. A frame that no loaded
// sheet holds yet is looked up again each time it is needed, so a screen built before its sheets
// are loaded (the splash screen is) shows its pictures as soon as they are.
class PictureRef {
public:
    // "" clears it. A name found nowhere logs one warning and stays pending.
    void set(const std::string& name);
    void set(SpriteFrame* frame);
    // The picture, or null. justFound tells whether a pending frame was found by this call.
    SpriteFrame* get(bool* justFound = nullptr);
    bool isPending() const { return !_pending.empty(); }

private:
    RefPtr<SpriteFrame> _frame;
    std::string _pending;
};

} // namespace engine
