#pragma once

#include "candy/BottomCandySprite.h"

// Jelly on the floor: each match on its cell, or blast over it, takes one strength; the last one
// removes it for the jelly goal.
class JellyCandySprite : public BottomCandySprite {
public:
    static JellyCandySprite* create() { return adopt(new JellyCandySprite()); }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

protected:
    JellyCandySprite() = default;
};
