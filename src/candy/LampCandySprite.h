#pragma once

#include "candy/CandySprite.h"

// A lamp: a hit lights it and it stays lit; once every lamp on the board is lit the board removes
// them all.
class LampCandySprite : public CandySprite {
public:
    static LampCandySprite* create() { return adopt(new LampCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    bool isLit() const { return kind.level != 0; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    LampCandySprite() = default;
};
