/*
 * Counts hits down in kind.level. From level 3, two hits lower it to 2 and 1 and return -1, and
 * the third returns the 0.13 s removal delay.
 */
#include "candy/LetterCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundOpen = 16;
constexpr const char* kPieces = "images/particlePieces/letter%d.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float LetterCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    if (kind.level <= 0) return kRemoveDelay;
    ObstacleKit::breakEffect(this, kSoundOpen, ObstacleKit::format(kPieces, kind.level));
    if (kind.level == 1) {
        kind.level = 0;
        return kRemoveDelay;
    }
    --kind.level;
    updateImage();
    return -1.0f;
}
