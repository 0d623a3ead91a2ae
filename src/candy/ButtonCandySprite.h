#pragma once

#include "candy/CandySprite.h"

// A push button of 1 to 3 strengths: each hit presses it once; at its last strength it goes off
// together with every last-strength button beside it, one ring of neighbours after another.
class ButtonCandySprite : public CandySprite {
public:
    static ButtonCandySprite* create() { return adopt(new ButtonCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    ButtonCandySprite() = default;
};
