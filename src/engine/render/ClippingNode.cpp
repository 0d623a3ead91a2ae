#include "engine/render/ClippingNode.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return autoreleaseIf(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    return autoreleaseIf(node, node->init(stencil));
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    _stencil = stencil;
    return true;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // Nothing shown inside: the mask would cost a draw call and a stencil pass for nothing.
    const auto& children = getChildren();
    if (std::none_of(children.begin(), children.end(), [](const Node* c) { return c->isVisible(); })) return;
    if (!_stencil) {
        // Nothing to clip to: an inverted clip hides nothing, a plain one shows nothing.
        if (_inverted) Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform stencilParentToWorld = _stencil->getParent()
                                                     ? _stencil->getParent()->getNodeToWorldTransform()
                                                     : parentToWorld * getNodeToParentTransform();
    renderer.beginClipMask(_alphaThreshold);
    _stencil->visit(renderer, stencilParentToWorld);
    renderer.beginClipContent(_inverted);
    Node::visit(renderer, parentToWorld);
    renderer.endClip();
}

} // namespace engine
