#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws (or, inverted, only where it does not).
// With an alpha threshold below 1 only the stencil's pixels with alpha above the threshold count;
// at 1 (the default) the stencil's whole quads count.
//
// The stencil is not a child. A stencil that has a parent elsewhere in the scene (a layer of cell
// backgrounds that is also shown) clips where it is drawn; one without a parent is placed in this
// node's space.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil) { _stencil = stencil; }
    Node* getStencil() const { return _stencil.get(); }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> _stencil;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

} // namespace engine
