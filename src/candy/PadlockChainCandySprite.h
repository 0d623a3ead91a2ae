#pragma once

#include "candy/TopCandySprite.h"

// A chain link over a candy: immune to everything but the padlock it is linked to. An opened
// padlock breaks its links outward one after another; the candy under them is then free.
class PadlockChainCandySprite : public TopCandySprite {
public:
    static PadlockChainCandySprite* create() { return adopt(new PadlockChainCandySprite()); }

    bool isBottomCoverable() const override { return true; }
    void onEnterBoard(Board* board) override;
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;
    // A link holds one on each counter; carried by a belt it takes them along.
    void onAttach() override { changeBlocks(true, 1); }
    void onDetach() override { changeBlocks(true, -1); }
    // Links and padlocks beside it may have come or gone, this link moved or not.
    void onBeltsLanded() override { linkNeighbours(); }

    CandySprite* leftChain = nullptr;
    CandySprite* rightChain = nullptr;

protected:
    PadlockChainCandySprite() = default;

private:
    // Finds the links beside it and draws the chain as far as the links and padlocks there.
    void linkNeighbours();
};
