#pragma once

#include "candy/CandySprite.h"

// An envelope with a hit counter (its level): it falls and can be swapped; each hit takes one, the
// last collects it.
class LetterCandySprite : public CandySprite {
public:
    static LetterCandySprite* create() { return adopt(new LetterCandySprite()); }

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    LetterCandySprite() = default;
};
