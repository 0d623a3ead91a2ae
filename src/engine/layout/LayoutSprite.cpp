#include "engine/layout/LayoutSprite.h"

namespace engine {

LayoutSprite* LayoutSprite::create() {
    auto* sprite = new LayoutSprite();
    return autoreleaseIf(sprite, sprite->init());
}

void LayoutSprite::setPicture(const std::string& name) {
    _pending.set(name);
    if (!_pending.isPending()) {
        setSpriteFrame(_pending.get());
        _pending.set(nullptr);
    }
}

void LayoutSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A picture the code has given the sprite meanwhile wins over the one still awaited.
    if (_pending.isPending() && getSpriteFrame()) _pending.set(nullptr);
    if (_pending.isPending())
        if (SpriteFrame* frame = _pending.get()) {
            setSpriteFrame(frame);
            _pending.set(nullptr);
        }
    Sprite::draw(renderer, nodeToWorld);
}

} // namespace engine
