#pragma once

#include "candy/CandySprite.h"

// A candy that covers several cells: one object per cell, all pointing to the top-left one, the master.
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
};
