#pragma once

#include "candy/CandySprite.h"

// A compass locked under layers: each hit goes to the topmost layer, and the hit that removes the
// last one collects the compass as well. A compass without a layer over it ignores hits.
class CompassCandySprite : public CandySprite {
public:
    static CompassCandySprite* create() { return adopt(new CompassCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

protected:
    CompassCandySprite() = default;
};
