#pragma once

#include "candy/CandySprite.h"

// A candy that covers several cells: one object per cell, all pointing to the top-left one, the master.
// Only the master has a picture and state; the other parts pass every hit on to it.
class BigCandySprite : public CandySprite {
public:
    static BigCandySprite* create() { return adopt(new BigCandySprite()); }
    bool initWithKind(const CandyKind& kind, Board* board) override;
    // Every multi-cell candy of the game covers 2 by 2 cells.
    pro::IntVec2 getCandySize() const override { return {2, 2}; }

    bool isMaster() const { return master == this; }
    BigCandySprite* getMaster() const { return master; }
    void setMaster(BigCandySprite* m) { master = m; }

    BigCandySprite* master = nullptr;

protected:
    BigCandySprite() = default;
    // A part hands the hit to its master and lets its own delayed hit go; true when this is a part
    // (the caller stops), false for the master.
    bool passToMaster(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor);
    // Takes the whole block off the board: the parts silently, the master counted for its goal
    // (it flies there) when masterCounts, else silently too.
    void removeBlock(bool masterCounts);
};
