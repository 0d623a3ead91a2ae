#pragma once

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

namespace pro {

// A layer that corrects its children for screens whose aspect differs from the design area.
// The screen figures are shared by everything and computed once.
class ScaledLayer : public engine::Layer {
public:
    // Reads the frame and design sizes from the director, once: only while _rateYX is still 0,
    // and not before the frame size is known.
    static void initValues();

    static engine::Size _screenSize;
    static engine::Size _designSize;
    static float _scaleX;
    static float _scaleY;
    // _scaleY / _scaleX: above 1 on screens taller than the design area, below 1 on wider ones.
    static float _rateYX;
};

} // namespace pro
