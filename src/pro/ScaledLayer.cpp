#include "pro/ScaledLayer.h"

#include "engine/scene/Director.h"

namespace pro {

engine::Size ScaledLayer::_screenSize;
engine::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 0.0f;
float ScaledLayer::_scaleY = 0.0f;
float ScaledLayer::_rateYX = 0.0f;

void ScaledLayer::initValues() {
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
    _rateYX = _scaleY / _scaleX;
}

} // namespace pro
