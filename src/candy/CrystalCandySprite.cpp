/*
 * Keeps a crystal's light as a level that runs down. The first hit is survived (negative delay)
 * and sets the highest level, each turn start takes one off, and a hit at either lit level removes
 * the crystal.
 */
#include "candy/CrystalCandySprite.h"

#include "candy/ObstacleKit.h"

namespace {

constexpr int kSoundBreakOrb = 17;
constexpr const char* kOrb = "images/plist/img_candy/Oven_ball.png";
constexpr float kRemoveDelay = 0.13f;
// level: dark, lit since the last turn start, lit this turn.
constexpr int kDark = 0;
constexpr int kLitBefore = 1;
constexpr int kLitNow = 2;

} // namespace

bool CrystalCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    kind.level = kDark;
    return true;
}

float CrystalCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    if (kind.level == kDark) {
        kind.level = kLitNow;
        playAnim("show", false, {});
        return -1.0f;
    }
    playSound(kSoundBreakOrb);
    ObstacleKit::swapPicture(this, kOrb);
    return kRemoveDelay;
}

void CrystalCandySprite::updateState() {
    // One step per call: lit at 2, the crystal is at 1 after the next turn start and dark after
    // the one following.
    if (kind.level == kLitNow) {
        kind.level = kLitBefore;
    } else if (kind.level == kLitBefore) {
        kind.level = kDark;
        playAnim("hide", false, {});
    }
}
