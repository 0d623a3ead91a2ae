#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

// Fades a node to fully transparent; reverses into FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
