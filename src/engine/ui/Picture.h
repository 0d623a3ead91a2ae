#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;

// Nine-slice insets in pixels of a picture: the corners keep their size, edges and middle stretch.
struct Insets {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

// How widgets find and draw their pictures.
class Picture {
public:
    struct Options {
        const Insets* insets = nullptr; // null: the picture stretches over the box as a whole
        BlendMode blend = BlendMode::Normal;
        bool flipX = false;
        bool flipY = false;
        // Only the part of the box from cropMinX to cropMaxX is drawn (loading bars).
        float cropMinX = 0.0f;
        float cropMaxX = 1e30f;
    };

    // A frame of a loaded sprite sheet, or else a picture file of the asset tree; null with a
    // logged warning when neither exists (the widget then draws nothing).
    static SpriteFrame* find(const std::string& name);

    // Draws frame over the box (0, 0, box) of the node space given by nodeToWorld.
    static void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const SpriteFrame& frame,
                     const Size& box, const Color4B& color, const Options& options);
};

} // namespace engine
