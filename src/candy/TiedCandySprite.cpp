/*
 * Routes every hit on the ropes to the shared layer routine, leaving the match counter untouched
 * and ignoring colour.
 */
#include "candy/TiedCandySprite.h"

namespace {

constexpr int kSoundBreak = 18;
constexpr const char* kPieces = "images/particlePieces/wired.png";

} // namespace

void TiedCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    takeLayerHit(kBlocksMatch, kSoundBreak, kPieces, uid, reason, score, withTile);
}
