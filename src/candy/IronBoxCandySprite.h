#pragma once

#include "candy/CandySprite.h"

// A riveted steel box: matches beside it leave it; the first blast, rainbow or booster that reaches
// it removes it.
class IronBoxCandySprite : public CandySprite {
public:
    static IronBoxCandySprite* create() { return adopt(new IronBoxCandySprite()); }

    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    IronBoxCandySprite() = default;
};
