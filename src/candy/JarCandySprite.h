#pragma once

#include "candy/CandySprite.h"

// A jar: it falls and can be swapped; a match beside it of its colour (any colour for a colourless
// jar), or any blast, breaks it for the jar goal.
class JarCandySprite : public CandySprite {
public:
    static JarCandySprite* create() { return adopt(new JarCandySprite()); }

    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(CandyColor c) const override {
        return kind.color == CandyColor::None || c == kind.color;
    }
    float destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal, bool withTile,
                            CandyColor hitColor) override;

protected:
    JarCandySprite() = default;
};
