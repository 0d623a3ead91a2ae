#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <cstdint>

namespace engine {
class Node;
}

namespace pro {

// Positions and colours in the forms platform views want: device pixels from the top-left corner
// and colours packed into integers.
class PositionConvert {
public:
    // The scene position of node's top-left corner, node being a child of parent.
    static engine::Vec2 convertToParent(engine::Node* parent, engine::Node* node);
    // node's box in device pixels, origin at the top left of the screen.
    static engine::Rect convertToUI(engine::Node* parent, engine::Node* node);
    // v design units in device pixels at the smaller of the two screen scales, truncated.
    static int convertSize(float v);
    // Red from bits 16-23, green 8-15, blue 0-7.
    static engine::Color3B int2rgb(uint32_t v);
    // Alpha, red, green and blue into bits 24-31, 16-23, 8-15 and 0-7.
    static uint32_t rgb2int(const engine::Color4B& colour);
};

} // namespace pro
