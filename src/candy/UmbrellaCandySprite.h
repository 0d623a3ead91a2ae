#pragma once

#include "candy/BigCandySprite.h"

namespace engine {
class Node;
}

// A 2 by 2 umbrella with five empty canopy pieces: each new colour (1 to 5) matched beside it fills
// its piece; with the fifth it goes off like two rainbows combined and hits every candy on the
// board. Blasts only make it wobble.
class UmbrellaCandySprite : public BigCandySprite {
public:
    static UmbrellaCandySprite* create() { return adopt(new UmbrellaCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor) const override { return true; }
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

    static constexpr int kPieces = 5;
    // How long the umbrella's burst builds up before its hits begin.
    static constexpr float kBurstDelay = 2.625f;
    engine::Node* pieces[kPieces] = {};
    int piecesLeft = 0;

protected:
    UmbrellaCandySprite() = default;

private:
    void goOff(int uid, bool withTile);
    void showBurst(Board* board);
};
