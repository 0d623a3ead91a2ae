#pragma once

#include "candy/CandySprite.h"

// A floor layer (tile, jelly, cookie): its picture covers exactly one board cell.
class BottomCandySprite : public CandySprite {
public:
    static BottomCandySprite* create() { return adopt(new BottomCandySprite()); }
    bool initWithKind(const CandyKind& kind, Board* board) override;

protected:
    BottomCandySprite() = default;
};
