#pragma once

#include "candy/CandySprite.h"

// Lava: one hit from a match beside it breaks it. While no lava breaks in a turn, the board lets
// lava spread onto a neighbouring candy at the turn's start.
class LavaCandySprite : public CandySprite {
public:
    static LavaCandySprite* create() { return adopt(new LavaCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    LavaCandySprite() = default;
};
