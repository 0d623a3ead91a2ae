#pragma once

#include "candy/BottomCandySprite.h"

class GroundCandySprite;

// An iced cookie on the floor over a buried ground object: it breaks like jelly and counts for
// nothing itself; the ground under it is dug out when its last cookie breaks.
class IceCookieCandySprite : public BottomCandySprite {
public:
    static IceCookieCandySprite* create() { return adopt(new IceCookieCandySprite()); }
    bool initWithKind(const CandyKind& kind, Board* board) override;
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

    GroundCandySprite* coveredGround = nullptr;

protected:
    IceCookieCandySprite() = default;

private:
    // The ground under its cell now (belts may have carried it on or off one), or null.
    GroundCandySprite* findGround() const;
};
