#pragma once

#include "candy/CandySprite.h"

// A layer on a cell's top stack (ice, ropes, chains): told when it joins and leaves the stack.
class TopCandySprite : public CandySprite {
public:
    static TopCandySprite* create() { return adopt(new TopCandySprite()); }
    virtual void onAttach() {}
    virtual void onDetach() {}

protected:
    TopCandySprite() = default;
    // The block counters the layer holds: match, move and swap, or move and swap only.
    void changeBlocks(bool withMatch, int amount);
    // One hit on a layer of several strengths: the break effect, one step off each counter it holds,
    // then removal at the last strength or the picture of the next one.
    void takeLayerHit(bool withMatch, int sound, const char* pieces, int uid, ExplosionReason reason,
                      int score, bool withTile);
};
