#pragma once

#include "candy/BigCandySprite.h"

// A 2 by 2 trophy: nothing breaks it; it falls as a block and is collected when it stands on a
// drop exit (the board then hits it with a board trigger).
class BigcupCandySprite : public BigCandySprite {
public:
    static BigcupCandySprite* create() { return adopt(new BigcupCandySprite()); }

    bool isExplodable() const override { return false; }
    // Movable, so that a held half keeps candies from sliding in under the cup; the board moves
    // the block only as a whole.
    bool isMovable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

protected:
    BigcupCandySprite() = default;
};
