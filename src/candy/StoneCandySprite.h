#pragma once

#include "candy/CandySprite.h"

// A rock: never destroyed, never moved, not carried by belts; it shields its cell's floor.
class StoneCandySprite : public CandySprite {
public:
    static StoneCandySprite* create() { return adopt(new StoneCandySprite()); }

    bool isExplodable() const override { return false; }
    bool isConveyable() const override { return false; }
    bool isBottomCoverable() const override { return true; }

protected:
    StoneCandySprite() = default;
};
