#pragma once

#include "candy/CandySprite.h"

// A crown that shows itself (level 0) and hides (level 1) by turns, one step per turn start; only a
// shown crown can be hit, and one hit collects it.
class CrownCandySprite : public CandySprite {
public:
    static CrownCandySprite* create() { return adopt(new CrownCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return kind.level == 0; }
    void updateState() override;
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    CrownCandySprite() = default;
    void playEntryAnimation() override;
};
