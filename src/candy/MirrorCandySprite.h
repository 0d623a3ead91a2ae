#pragma once

#include "candy/CandySprite.h"

// A mirror: it falls and can be swapped; a match beside it turns it into a plain candy of the
// matched colour. Blasts leave it.
class MirrorCandySprite : public CandySprite {
public:
    static MirrorCandySprite* create() { return adopt(new MirrorCandySprite()); }

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(CandyColor c) const override { return c != CandyColor::None; }
    void onAfterDestroy() override;
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    MirrorCandySprite() = default;
};
