/*
 * Wears a button down press by press and, at its last strength, spreads the press to ready buttons
 * beside it, each of which repeats the search when its own delayed hit arrives.
 */
#include "candy/ButtonCandySprite.h"

#include "board/Board.h"
#include "candy/ObstacleKit.h"
#include "pro/List.h"

namespace {

constexpr int kSoundPress = 20;
constexpr const char* kPressed = "images/plist/img_candy/button.png";
constexpr float kChainStep = 0.06f;
constexpr int kChainScore = 600;
constexpr float kRemoveDelay = 0.13f;

} // namespace

float ButtonCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool withTile, CandyColor) {
    // A neighbour going off only sets off buttons already at their last strength.
    if (reason == ExplosionReason::Triggered && kind.level != 1) return -1.0f;
    playSound(kSoundPress);
    if (kind.level > 1) {
        --kind.level;
        updateImage();
        return -1.0f;
    }
    ObstacleKit::swapPicture(this, kPressed);
    if (board) {
        pro::List<CandySprite*> ready;
        board->getNeighborCandies(
            this,
            [](Cell*, CandySprite* c) {
                return c->kind.type == CandyType::Button && c->kind.level == 1 && c->state != Destroying &&
                       !c->destroyed;
            },
            ready);
        // destroyDelay marks a button Destroying at once, so the filter above skips it when
        // another button searches. Each step adds 0.06 s: the third button in a row goes off 0.12
        // s after the first.
        for (CandySprite* next : ready)
            next->destroyDelay(kChainStep, uid, ExplosionReason::Triggered, kChainScore, withTile,
                               CandyColor::None);
    }
    return kRemoveDelay;
}
