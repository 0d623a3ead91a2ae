#pragma once

#include "candy/TopCandySprite.h"

// Ice over a candy: it keeps the candy out of matches and moves and takes the hits meant for it,
// also from a match of any colour beside it. One strength goes per hit.
class FrozenCandySprite : public TopCandySprite {
public:
    static FrozenCandySprite* create() { return adopt(new FrozenCandySprite()); }

    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    bool isBottomCoverable() const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;
    // The layer holds its strength on each counter it blocks.
    void onAttach() override { changeBlocks(kBlocksMatch, kind.level); }
    void onDetach() override { changeBlocks(kBlocksMatch, -kind.level); }

protected:
    FrozenCandySprite() = default;

private:
    static constexpr bool kBlocksMatch = true;
};
