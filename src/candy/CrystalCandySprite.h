#pragma once

#include "candy/CandySprite.h"

// A crystal: the first hit lights it; a lit crystal hit again in the same turn or the next is
// collected, else it goes dark at the second turn start.
class CrystalCandySprite : public CandySprite {
public:
    static CrystalCandySprite* create() { return adopt(new CrystalCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    void updateState() override;
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    CrystalCandySprite() = default;
};
