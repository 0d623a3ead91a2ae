/*
 * Lets a single hit remove the fireplace, swapping its picture for the flame before the removal
 * delay runs.
 */
#include "candy/FireplaceCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundTorch = 23;
constexpr const char* kFlame = "images/plist/img_candy/fire_flame.png";
constexpr float kRemoveDelay = 0.13f;

} // namespace

bool FireplaceCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    // Starts at 0 whatever level k carries.
    kind.level = 0;
    return true;
}

float FireplaceCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    playSound(kSoundTorch);
    ObstacleKit::swapPicture(this, kFlame);
    return kRemoveDelay;
}
