#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace pro {

enum ScaleMode {
    ScaleNone = 0,
    // Keeps the node's shape at the smaller of the two axis scales.
    ScaleFit = 1,
    // Keeps the node's shape at the larger of the two axis scales.
    ScaleFill = 2,
};

// Which edge a corrected node keeps its distance from; any other value stretches with the screen.
enum VerticalAnchor {
    AnchorTop = 1,
    AnchorBottom = 2,
};

enum HorizontalAnchor {
    AnchorRight = 1,
    AnchorLeft = 2,
};

// A layer that corrects its children for screens whose aspect differs from the design area.
// The screen figures are shared by everything and computed once.
class ScaledLayer : public engine::Layer {
public:
    static ScaledLayer* create();
    bool init() override;

    // Wraps node in a holder corrected for mode and placed at position (design units), keeping the
    // distance to the anchored edges; adds the holder at zOrder. A null node does nothing.
    void addChildLayout(engine::Node* node, ScaleMode mode, const engine::Vec2& position, VerticalAnchor v,
                        HorizontalAnchor h, int zOrder);
    // Corrects the node's own scale for mode.
    static void adjustNodeScale(engine::Node* node, ScaleMode mode);
    // Centres and fit-corrects the root of a dialog's layout, then adds it to parent.
    static void addRootChild(engine::Node* parent, engine::Node* root);

    // Reads the frame and design sizes from the director, once: only while _rateYX is still 0,
    // and not before the frame size is known.
    static void initValues();

    static engine::Size _screenSize;
    static engine::Size _designSize;
    static float _scaleX;
    static float _scaleY;
    // _scaleY / _scaleX: above 1 on screens taller than the design area, below 1 on wider ones.
    static float _rateYX;

protected:
    ScaledLayer() = default;

private:
    // Whether anything needs correcting: not on screens of the design shape (nor before the
    // figures are known, which would divide by zero).
    static bool needsCorrection();
};

} // namespace pro
