/*
 * Uses kind.level as the lit flag, which a hit sets to 1, while a BoardTrigger hit returns a
 * removal delay whether or not the lamp is lit.
 */
#include "candy/LampCandySprite.h"

namespace {

constexpr int kSoundTorch = 23;
constexpr float kRemoveDelay = 0.13f;

} // namespace

bool LampCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    // Overrides the requested level, so a lamp starts unlit.
    kind.level = 0;
    return true;
}

float LampCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool, CandyColor) {
    if (reason == ExplosionReason::BoardTrigger) {
        playSound(kSoundTorch);
        return kRemoveDelay;
    }
    if (!isLit()) {
        kind.level = 1;
        playAnim("turn_on", true, {});
    }
    return -1.0f;
}
