#pragma once

#include "candy/TopCandySprite.h"

// Ropes round a candy: the candy still matches but cannot move or be swapped until every rope is
// cut. A match of the tied candy cuts one rope; a match beside it does not.
class TiedCandySprite : public TopCandySprite {
public:
    static TiedCandySprite* create() { return adopt(new TiedCandySprite()); }

    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;
    // The layer holds its strength on each counter it blocks.
    void onAttach() override { changeBlocks(kBlocksMatch, kind.level); }
    void onDetach() override { changeBlocks(kBlocksMatch, -kind.level); }

protected:
    TiedCandySprite() = default;

private:
    static constexpr bool kBlocksMatch = false;
};
