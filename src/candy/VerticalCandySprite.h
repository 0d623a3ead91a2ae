#pragma once

#include "candy/CandySprite.h"

// The vertical striped candy: destroyed, it clears its column (or what its function says instead).
class VerticalCandySprite : public CandySprite {
public:
    static VerticalCandySprite* create() { return adopt(new VerticalCandySprite()); }

    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

    // Hits every cell of a column through (row, col) outward from it; returns the striped candy's
    // removal delay.
    static float destroyVertically(int row, int col, CandyColor color, Board* board, int uid,
                                   ExplosionReason reason, bool countsForGoal, bool withTile,
                                   bool showEffect);

protected:
    VerticalCandySprite() = default;
};
