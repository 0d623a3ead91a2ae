#pragma once

#include "candy/BottomCandySprite.h"

// A tile floor: permanent. Tiles spread from runs that touch one; each tile laid counts for the
// tile goal.
class TileCandySprite : public BottomCandySprite {
public:
    static TileCandySprite* create() { return adopt(new TileCandySprite()); }
    bool isExplodable() const override { return false; }

protected:
    TileCandySprite() = default;
};
