#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/CustomProperty.h"

namespace engine {

// The sprite of a layout file: the engine's own, with room for the file's custom text.
class LayoutSprite : public Sprite, public CustomProperty {
public:
    static LayoutSprite* create();

protected:
    LayoutSprite() = default;
};

} // namespace engine
