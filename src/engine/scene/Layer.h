#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: content size of the design area, positioned by its lower-left corner,
// scaled and rotated around its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
