#pragma once

#include "candy/CandySprite.h"

// A bag of keys: every hit hands out one key while the key goal still wants keys. The bag itself
// is never removed, and it shields its cell's floor.
class KeybagCandySprite : public CandySprite {
public:
    static KeybagCandySprite* create() { return adopt(new KeybagCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    bool isBottomCoverable() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    KeybagCandySprite() = default;
};
