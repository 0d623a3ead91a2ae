/*
 * Creates a layout node, handing the result of init() to autoreleaseIf.
 */
#include "engine/layout/LayoutNode.h"

namespace engine {

LayoutNode* LayoutNode::create() {
    auto* node = new LayoutNode();
    return autoreleaseIf(node, node->init());
}

} // namespace engine
