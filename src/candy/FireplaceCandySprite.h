#pragma once

#include "candy/CandySprite.h"

// A fireplace: the first hit lights it, and it goes to the fireplace goal with its flame.
class FireplaceCandySprite : public CandySprite {
public:
    static FireplaceCandySprite* create() { return adopt(new FireplaceCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    FireplaceCandySprite() = default;
};
