#pragma once

#include "candy/CandySprite.h"

// The plain candy: destroyed, it breaks into pieces, unless it is on its way to the goal bar.
class ColorCandySprite : public CandySprite {
public:
    static ColorCandySprite* create() { return adopt(new ColorCandySprite()); }

    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    ColorCandySprite() = default;
};
