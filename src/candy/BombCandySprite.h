#pragma once

#include "candy/CandySprite.h"

// The bomb. Its kind's level is its primed mark: the first hit sets it off and primes it (it stays,
// blinking, and nothing but the board can hit it); the board fires it a second time when it is quiet.
class BombCandySprite : public CandySprite {
public:
    static BombCandySprite* create() { return adopt(new BombCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isEffectiveToNeighbors() const override { return true; }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

    bool isPrimed() const { return kind.level == 1; }

    // The eight cells around (row, col). The third argument is not used.
    static float destroyBomb(int row, int col, int, CandyColor color, Board* board, int uid,
                             ExplosionReason reason, bool countsForGoal, bool withTile);
    // Two bombs: the 5 by 5 area around (row, col), ring by ring.
    static float destroyBigBomb(int row, int col, int, CandyColor color, Board* board, int uid,
                                ExplosionReason reason, bool countsForGoal, bool withTile);
    // A bomb with a striped candy swapped along a row: three rows, then three columns.
    static float destroyBombLinearH(int row, int col, CandyColor color, Board* board, int uid,
                                    ExplosionReason reason, bool countsForGoal, bool withTile);
    // The same swapped along a column: three columns, then three rows.
    static float destroyBombLinearV(int row, int col, CandyColor color, Board* board, int uid,
                                    ExplosionReason reason, bool countsForGoal, bool withTile);

protected:
    BombCandySprite() = default;
};
