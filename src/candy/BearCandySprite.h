#pragma once

#include "candy/CandySprite.h"

// A bear in bubbles: one bubble ring bursts per hit; with the last it is freed for the bear goal.
class BearCandySprite : public CandySprite {
public:
    static BearCandySprite* create() { return adopt(new BearCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    BearCandySprite() = default;
};
