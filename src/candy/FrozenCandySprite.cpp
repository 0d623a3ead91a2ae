/*
 * Hands each hit to takeLayerHit with the same kBlocksMatch flag that attaching and detaching use
 * for the counters.
 */
#include "candy/FrozenCandySprite.h"

namespace {

constexpr int kSoundBreak = 9;
constexpr const char* kPieces = "images/particlePieces/ice_oven.png";

} // namespace

void FrozenCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    takeLayerHit(kBlocksMatch, kSoundBreak, kPieces, uid, reason, score, withTile);
}
