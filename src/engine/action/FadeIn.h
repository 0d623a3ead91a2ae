#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades a node to fully opaque; reverses into FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
