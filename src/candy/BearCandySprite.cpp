/*
 * Each hit takes one level off the bear; at level 1 or below it swaps in the freed picture and
 * returns a removal delay.
 */
#include "candy/BearCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundOpen = 16;
constexpr const char* kFreed = "images/plist/img_candy/bear.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

float BearCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    playSound(kSoundOpen);
    if (kind.level <= 1) {
        ObstacleKit::swapPicture(this, kFreed);
        return kRemoveDelay;
    }
    --kind.level;
    updateImage();
    return -1.0f;
}
