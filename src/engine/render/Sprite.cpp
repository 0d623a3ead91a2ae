/*
 * Shows a sprite frame as one textured quad and reduces each way of choosing a picture to a frame.
 * File names become textures, textures become frames covering them whole, and frame names are
 * looked up in the cache; all of these end in setSpriteFrame(Sprite frame pointer), which stores
 * the frame and takes its original size as content size. draw() combines the two, so a content
 * size changed afterwards shifts flipped pictures.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleaseIf(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new Sprite();
    return autoreleaseIf(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    return autoreleaseIf(sprite, sprite->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleaseIf(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    return autoreleaseIf(sprite, sprite->initWithTexture(texture));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    return initWithTexture(TextureCache::getInstance().addImage(filename));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // A null texture needs no check here: createWithTexture() turns it into a null frame, which
    // initWithSpriteFrame() refuses.
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Naming Sprite::init() in full bypasses virtual dispatch, so a subclass's init() override
    // does not run from here.
    if (!frame || !Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    _frame = frame;
    // The untrimmed size keeps the anchor steady when frames of one original size but different
    // trimming are swapped.
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName))
        setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance().addImage(filename));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_frame) return;
    Rect r = _frame->getTrimmedRect();
    const Size& size = getContentSize();
    const std::array<Vec2, 4>& uv = _frame->getCornerTexCoords();
    // order[i] is the frame corner whose texture coordinate goes to quad corner i, counted
    // bottom-left, bottom-right, top-left, top-right.
    int order[4] = {0, 1, 2, 3};
    // Flipping mirrors the trimmed area inside the original and swaps the corners' pictures.
    if (_flippedX) {
        // With width 100, a trimmed area 30 wide at x = 10 moves to 100 - 10 - 30 = 60, so its
        // margin of 10 is now on the right.
        r.origin.x = size.width - r.origin.x - r.size.width;
        std::swap(order[0], order[1]);
        std::swap(order[2], order[3]);
    }
    // Works on the result of the X flip: both together give the order 3, 2, 1, 0, a half turn.
    if (_flippedY) {
        r.origin.y = size.height - r.origin.y - r.size.height;
        std::swap(order[0], order[2]);
        std::swap(order[1], order[3]);
    }
    const Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                             {r.getMaxX(), r.getMinY()},
                             {r.getMinX(), r.getMaxY()},
                             {r.getMaxX(), r.getMaxY()}};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i].position = nodeToWorld.apply(corners[i]);
        quad.corners[i].u = uv[order[i]].x;
        quad.corners[i].v = uv[order[i]].y;
        quad.corners[i].color = color;
    }
    renderer.drawQuad(quad, _frame->getTexture(), _blend);
}

} // namespace engine
