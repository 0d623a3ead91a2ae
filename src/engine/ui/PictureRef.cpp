/*
 * Holds either a found frame or the name still being waited for, and get swaps the name for the
 * frame once a loaded sheet has it.
 */
#include "engine/ui/PictureRef.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Picture.h"

namespace engine {

void PictureRef::set(const std::string& name) {
    _frame = Picture::find(name);
    _pending = _frame ? std::string() : name;
}

void PictureRef::set(SpriteFrame* frame) {
    _frame = frame;
    _pending.clear();
}

SpriteFrame* PictureRef::get(bool* justFound) {
    if (justFound) *justFound = false;
    if (_pending.empty()) return _frame.get();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    // Picture files are not tried again here.
    if (!frames.hasSpriteFrame(_pending)) return nullptr;
    set(frames.getSpriteFrameByName(_pending));
    if (justFound) *justFound = true;
    return _frame.get();
}

} // namespace engine
