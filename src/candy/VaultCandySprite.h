#pragma once

#include "candy/BigCandySprite.h"

// A 2 by 2 vault of six gold bars: every hit that reaches any of its cells (a match beside it of any
// colour, a blast) hands out one bar; after the sixth it is gone.
class VaultCandySprite : public BigCandySprite {
public:
    static VaultCandySprite* create() { return adopt(new VaultCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

    static constexpr int kBars = 6;
    int barsLeft = kBars;

protected:
    VaultCandySprite() = default;
};
