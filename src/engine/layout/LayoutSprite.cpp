#include "engine/layout/LayoutSprite.h"

namespace engine {

LayoutSprite* LayoutSprite::create() {
    auto* sprite = new LayoutSprite();
    return autoreleaseIf(sprite, sprite->init());
}

} // namespace engine
