#pragma once

#include "candy/CandySprite.h"

// A gift box of a colour: only a match of its own colour beside it, or a blast, opens it.
class ColorBoxCandySprite : public CandySprite {
public:
    static ColorBoxCandySprite* create() { return adopt(new ColorBoxCandySprite()); }

    bool isExplodableByNeighbor(CandyColor c) const override { return c == kind.color; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    ColorBoxCandySprite() = default;
};
