#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/CustomProperty.h"

namespace engine {

// The plain node of a layout file: the engine's own, with room for the file's custom text.
class LayoutNode : public Node, public CustomProperty {
public:
    static LayoutNode* create();

protected:
    LayoutNode() = default;
};

} // namespace engine
