/*
 * Hands both ways of clearing a column to BlastPattern, where the false argument selects the
 * column. The hit colour is ignored, and the static sweep also ignores its reason and goal flag.
 */
#include "candy/VerticalCandySprite.h"

#include "candy/BlastPattern.h"

float VerticalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool countsForGoal,
                                             bool withTile, CandyColor) {
    return BlastPattern::fireStriped(this, false, uid, reason, countsForGoal, withTile);
}

float VerticalCandySprite::destroyVertically(int row, int col, CandyColor color, Board* board, int uid,
                                             ExplosionReason, bool, bool withTile, bool showEffect) {
    return BlastPattern::sweepLine(false, row, col, color, board, uid, withTile, showEffect);
}
