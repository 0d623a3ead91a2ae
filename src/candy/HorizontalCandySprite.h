#pragma once

#include "candy/CandySprite.h"

// The horizontal striped candy: destroyed, it clears its row (or what its function says instead).
class HorizontalCandySprite : public CandySprite {
public:
    static HorizontalCandySprite* create() { return adopt(new HorizontalCandySprite()); }

    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

    // Hits every cell of a row through (row, col) outward from it; returns the striped candy's
    // removal delay.
    static float destroyHorizontally(int row, int col, CandyColor color, Board* board, int uid,
                                     ExplosionReason reason, bool countsForGoal, bool withTile,
                                     bool showEffect);

protected:
    HorizontalCandySprite() = default;
};
