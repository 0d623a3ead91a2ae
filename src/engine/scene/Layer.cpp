/*
 * Sizes a new node to the design area once, at init; later resolution changes do not reach it.
 */
#include "engine/scene/Layer.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleaseIf(layer, layer->init());
}

bool Layer::init() {
    coverDesignArea();
    return true;
}

} // namespace engine
