/*
 * Flips kind.level between 0 and 1 at each updateState and lets a hit through only at 0, playing
 * the matching animation on each flip and on entry.
 */
#include "candy/CrownCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundBreakCrown = 6;
constexpr const char* kPieces = "images/particlePieces/crown.png";
constexpr const char* kStill = "images/plist/img_candy/crown.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float CrownCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    // The negative result lets a hidden crown survive, with no sound or pieces.
    if (kind.level != 0) return -1.0f;
    ObstacleKit::breakEffect(this, kSoundBreakCrown, kPieces);
    ObstacleKit::swapPicture(this, kStill);
    return kRemoveDelay;
}

void CrownCandySprite::updateState() {
    kind.level = kind.level != 0 ? 0 : 1;
    playAnim(kind.level == 0 ? "show" : "hide", false, {});
}

void CrownCandySprite::playEntryAnimation() {
    // It appears as it stands: shown or hidden.
    playAnim(kind.level != 0 ? "hide" : "show", false, {});
}
