/*
 * Undoes the distortion of a design area stretched unevenly over the screen, by giving nodes a
 * counter-scale on one axis. The shared figures come from the director through initValues(), which
 * needsCorrection() calls first, so the static helpers work before a layer exists.
 * addChildLayout() puts the counter-scale on a holder node and moves it for the anchors, while
 * addRootChild() scales the root itself through adjustNodeScale().
 */
#include "pro/ScaledLayer.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace pro {

engine::Size ScaledLayer::_screenSize;
engine::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0.0f;
float ScaledLayer::_scaleY = 0.0f;
float ScaledLayer::_rateYX = 0.0f;

void ScaledLayer::initValues() {
    // A non-zero ratio marks the figures as computed, so a later change of frame size is not
    // picked up.
    if (_rateYX != 0.0f) return;
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    const engine::Size design = director.getDesignResolutionSize();
    // Without a frame the ratio would be 0 / 0; it stays uncomputed until there is one.
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) return;
    _screenSize = frame;
    _designSize = design;
    _scaleX = frame.width / design.width;
    _scaleY = frame.height / design.height;
    // A 1080 x 2400 frame over a 720 x 1280 design gives scales 1.5 and 1.875, and a ratio of
    // 1.25.
    _rateYX = _scaleY / _scaleX;
}

ScaledLayer* ScaledLayer::create() {
    auto* layer = new ScaledLayer();
    return engine::autoreleaseIf(layer, layer->init());
}

bool ScaledLayer::init() {
    if (!Layer::init()) return false;
    initValues();
    return true;
}

bool ScaledLayer::needsCorrection() {
    initValues();
    return _rateYX > 0.0f && _rateYX != 1.0f;
}

// Multiplies the scale the node already has, so a second call would correct it twice. With a ratio
// of 1.25, fit turns (1, 1) into (1, 0.8), and 1.875 * 0.8 equals the 1.5 of the x axis.
void ScaledLayer::adjustNodeScale(engine::Node* node, ScaleMode mode) {
    if (!node || !needsCorrection()) return;
    const float r = _rateYX;
    const float sx = node->getScaleX(), sy = node->getScaleY();
    // Fit shrinks the longer screen axis back to the other's scale; fill stretches the shorter one.
    if (mode == ScaleFit)
        r > 1.0f ? node->setScale(sx, sy / r) : node->setScale(sx * r, sy);
    else if (mode == ScaleFill)
        r > 1.0f ? node->setScale(sx * r, sy) : node->setScale(sx, sy / r);
}

void ScaledLayer::addChildLayout(engine::Node* node, ScaleMode mode, const engine::Vec2& position,
                                 VerticalAnchor v, HorizontalAnchor h, int zOrder) {
    if (!node) return;
    engine::Node* holder = engine::Node::create();
    engine::Vec2 q = position;
    if ((mode == ScaleFit || mode == ScaleFill) && needsCorrection()) {
        const float r = _rateYX;
        // The uniform scale the node shows at; anchored distances are measured with it too.
        const float s = mode == ScaleFit ? std::min(_scaleX, _scaleY) : std::max(_scaleX, _scaleY);
        const bool correctY = (mode == ScaleFit && r > 1.0f) || (mode == ScaleFill && r < 1.0f);
        if (correctY) {
            holder->setScale(1.0f, 1.0f / r);
            // With scales 1.5 and 1.875, y = 100 becomes 80, which lands 150 pixels up, as 100
            // units at 1.5 should.
            if (v == AnchorBottom) q.y = s * position.y / _scaleY;
            // Works from the top edge: y = 1180 of 1280 becomes (2400 - 1.5 * 100) / 1.875 = 1200,
            // which is 150 pixels below the top.
            if (v == AnchorTop) q.y = (_screenSize.height - s * (_designSize.height - position.y)) / _scaleY;
        } else {
            holder->setScale(r, 1.0f);
            if (h == AnchorLeft) q.x = s * position.x / _scaleX;
            if (h == AnchorRight) q.x = (_screenSize.width - s * (_designSize.width - position.x)) / _scaleX;
        }
    }
    // The holder carries the position, so the node's own is reset or it would be added on top.
    node->setPosition(0.0f, 0.0f);
    holder->addChild(node);
    holder->setPosition(q);
    addChild(holder, zOrder);
}

void ScaledLayer::addRootChild(engine::Node* parent, engine::Node* root) {
    if (!parent || !root) return;
    if (needsCorrection()) {
        const float r = _rateYX;
        // The fit correction shrinks the root towards its lower-left corner; half the lost extent
        // centres it again.
        if (r > 1.0f) root->setPositionY((1.0f - 1.0f / r) * 1280.0f * 0.5f);
        // A ratio of 0.8 leaves a fifth of the 720 units free, so x becomes 72. The root's former
        // x is replaced, not offset.
        if (r < 1.0f) root->setPositionX((1.0f - r) * 720.0f * 0.5f);
        adjustNodeScale(root, ScaleFit);
    }
    parent->addChild(root);
}

} // namespace pro
