#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/PictureRef.h"

#include <string>

namespace engine {

// The sprite of a layout file: the engine's own, with room for the file's custom text, and a
// picture that may come from a sheet loaded after the sprite was made.
class LayoutSprite : public Sprite, public CustomProperty {
public:
    static LayoutSprite* create();

    // A sprite frame or picture file; a frame of a sheet not loaded yet shows once it is.
    void setPicture(const std::string& name);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayoutSprite() = default;

private:
    PictureRef _pending;
};

} // namespace engine
