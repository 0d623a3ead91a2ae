#pragma once

#include "candy/CandySprite.h"

// A crate of 1 to 3 strengths (its level): every hit, from a match beside it of any colour or a
// blast, takes one; the last opens it.
class WoodenBoxCandySprite : public CandySprite {
public:
    static WoodenBoxCandySprite* create() { return adopt(new WoodenBoxCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    WoodenBoxCandySprite() = default;
};
