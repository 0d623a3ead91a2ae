/*
 * Converts scene nodes' places and sizes into screen pixels, and colours to and from packed
 * integers. convertToUI builds on convertToParent's world-space top-left corner, then applies the
 * view scale and flips the vertical axis.
 */
#include "pro/PositionConvert.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace pro {

engine::Vec2 PositionConvert::convertToParent(engine::Node* parent, engine::Node* node) {
    const engine::Vec2 position = parent->convertToWorldSpace(node->getPosition());
    const engine::Size box = node->getBoundingBox().size;
    // Takes the node's position as its centre: world (100, 50) with a 40 x 20 box and parent scale
    // 1 gives the corner (80, 60).
    return engine::Vec2(position.x - box.width * 0.5f * parent->getScaleX(),
                        position.y + box.height * 0.5f * parent->getScaleY());
}

engine::Rect PositionConvert::convertToUI(engine::Node* parent, engine::Node* node) {
    const engine::Director& director = engine::Director::getInstance();
    const float viewX = director.getScaleX(), viewY = director.getScaleY();
    const engine::Vec2 topLeft = convertToParent(parent, node);
    const engine::Size box = node->getBoundingBox().size;
    // Scene y grows upwards from the bottom; screen pixels count downwards from the top.
    return engine::Rect(topLeft.x * viewX, director.getFrameSize().height - topLeft.y * viewY,
                        box.width * parent->getScaleX() * viewX, box.height * parent->getScaleY() * viewY);
}

int PositionConvert::convertSize(float v) {
    const engine::Director& director = engine::Director::getInstance();
    // The smaller scale keeps the result within both axes; the cast drops the fraction.
    return int(v * std::min(director.getScaleX(), director.getScaleY()));
}

engine::Color3B PositionConvert::int2rgb(uint32_t v) {
    // Each cast keeps the low 8 bits, so 0xFF8000 gives 255, 128, 0 and any alpha byte is dropped.
    return engine::Color3B(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

uint32_t PositionConvert::rgb2int(const engine::Color4B& colour) {
    // Widening comes before the shift, since a byte promoted to int would push a high alpha into
    // the sign bit.
    return uint32_t(colour.a) << 24 | uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | uint32_t(colour.b);
}

} // namespace pro
