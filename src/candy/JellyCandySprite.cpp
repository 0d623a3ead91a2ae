/*
 * A hit reaches the base removal just when takeFloorHit returns true.
 */
#include "candy/JellyCandySprite.h"

void JellyCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    if (takeFloorHit()) CandySprite::destroy(uid, reason, score, withTile, CandyColor::None);
}
