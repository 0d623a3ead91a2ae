/*
 * A part forwards its hit; on the master only BoardTrigger removes the block, while other reasons
 * just settle the delayed hit.
 */
#include "candy/BigcupCandySprite.h"

void BigcupCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile,
                                CandyColor hitColor) {
    if (passToMaster(uid, reason, score, withTile, hitColor) || destroyed) return;
    if (reason != ExplosionReason::BoardTrigger) {
        processDelayedDestroy();
        return;
    }
    removeBlock(true);
}
