#pragma once

#include "candy/CandySprite.h"

// A gold bar: handed out by a vault, it exists only on its way to the gold-bar goal.
class GoldbarCandySprite : public CandySprite {
public:
    static GoldbarCandySprite* create() { return adopt(new GoldbarCandySprite()); }

protected:
    GoldbarCandySprite() = default;
};
