#include "candy/IceCookieCandySprite.h"

#include "candy/GroundCandySprite.h"

bool IceCookieCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!BottomCandySprite::initWithKind(k, b)) return false;
    coveredGround = nullptr;
    return true;
}

void IceCookieCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    if (!takeFloorHit()) return;
    if (coveredGround) coveredGround->notifyCoverDeath(this);
    CandySprite::destroy(uid, reason, score, withTile, CandyColor::None);
}
