/*
 * Opens the padlock and sends a delayed break to the chain links found left and right of it,
 * looking them up both on entering the board and again when hit.
 */
#include "candy/PadlockCandySprite.h"

#include "board/Board.h"

namespace {

constexpr int kSoundOpen = 18;
constexpr float kFirstLinkDelay = 0.19f;
constexpr int kLinkScore = 600;
constexpr float kRemoveDelay = 0.13f;

// Looks at the top candy only and gives null for anything but a chain link, so callers need no
// type check.
CandySprite* chainAt(const Board* board, int row, int col) {
    CandySprite* top = board ? board->getTopmostCandy(row, col) : nullptr;
    return top && top->kind.type == CandyType::PadlockChain ? top : nullptr;
}

} // namespace

void PadlockCandySprite::onEnterBoard(Board* b) {
    CandySprite::onEnterBoard(b);
    linkChains();
}

void PadlockCandySprite::linkChains() {
    leftChain = chainAt(board, row, col - 1);
    rightChain = chainAt(board, row, col + 1);
}

float PadlockCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool withTile,
                                            CandyColor hitColor) {
    // Only neighbouring matches are tested for colour; other reasons open the lock whatever
    // hitColor is.
    if (reason == ExplosionReason::Neighbor && hitColor != kind.color) return -1.0f;
    // Belts may have moved links since they were found: open those beside it now.
    linkChains();
    // The links break 0.19 s after the hit, 0.06 s after the padlock's own 0.13 s delay.
    for (CandySprite* link : {leftChain, rightChain})
        if (link)
            link->destroyDelay(kFirstLinkDelay, uid, ExplosionReason::Triggered, kLinkScore, withTile,
                               CandyColor::None);
    playSound(kSoundOpen);
    return kRemoveDelay;
}
