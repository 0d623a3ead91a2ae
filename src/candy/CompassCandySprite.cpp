/*
 * Passes the hit to the top layer first; the compass itself is hit only if that leaves no layer
 * above.
 */
#include "candy/CompassCandySprite.h"

#include "board/Cell.h"

void CompassCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    if (!destroyTop(uid, reason, score)) {
        processDelayedDestroy();
        return;
    }
    Cell* cell = getCell();
    if (cell && !cell->getTopmostCandy())
        CandySprite::destroy(uid, reason, score, withTile, CandyColor::None);
}
