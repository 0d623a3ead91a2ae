#pragma once

#include "candy/CandySprite.h"

// A layer on a cell's top stack (ice, ropes, chains): told when it joins and leaves the stack.
class TopCandySprite : public CandySprite {
public:
    static TopCandySprite* create() { return adopt(new TopCandySprite()); }
    virtual void onAttach() {}
    virtual void onDetach() {}

protected:
    TopCandySprite() = default;
};
