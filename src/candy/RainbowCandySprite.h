#pragma once

#include "candy/CandySprite.h"

// The rainbow: matched or fired by a booster, it sends a beam to every candy of one colour
// (targetColor, or a random level colour when that is None) and blasts them all at once. Any other
// hit leaves it on the board.
class RainbowCandySprite : public CandySprite {
public:
    static RainbowCandySprite* create() { return adopt(new RainbowCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

    // Beams from (row, col) to every matchable candy of color; with function HorizontalLine,
    // VerticalLine or BombPattern each target first turns into that special. Returns the seconds
    // until the rainbow goes: 0.9 + 0.08 per target.
    static float destroyRainbow(int row, int col, CandyColor color, Board* board, CandyFunction function,
                                int uid, ExplosionReason reason, bool countsForGoal, bool withTile);
    // Two rainbows: every explodable candy of the board, farther ones later.
    static float destroyBigRainbow(int row, int col, Board* board, int uid, ExplosionReason reason,
                                   bool countsForGoal, bool withTile);

protected:
    RainbowCandySprite() = default;
};
