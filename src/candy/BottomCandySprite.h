#pragma once

#include "candy/CandySprite.h"

// A floor layer (tile, jelly, cookie): its picture covers exactly one board cell.
class BottomCandySprite : public CandySprite {
public:
    static BottomCandySprite* create() { return adopt(new BottomCandySprite()); }
    bool initWithKind(const CandyKind& kind, Board* board) override;

protected:
    BottomCandySprite() = default;
    // One floor hit on a floor of several strengths: true when it was the last one (the caller then
    // removes the floor with the base hit), else one strength goes and the picture follows.
    bool takeFloorHit();
};
