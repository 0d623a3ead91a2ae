#pragma once

#include "candy/CandySprite.h"

// A coloured padlock: a match of its own colour beside it, or any blast, opens it, and it breaks
// the chain links on the cells to its left and right.
class PadlockCandySprite : public CandySprite {
public:
    static PadlockCandySprite* create() { return adopt(new PadlockCandySprite()); }

    bool isExplodableByNeighbor(CandyColor c) const override { return c == kind.color; }
    void onEnterBoard(Board* board) override;
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

    CandySprite* leftChain = nullptr;
    CandySprite* rightChain = nullptr;

protected:
    PadlockCandySprite() = default;

private:
    // The chain links on the top stacks beside it, or null.
    void linkChains();
};
