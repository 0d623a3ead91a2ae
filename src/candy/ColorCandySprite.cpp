/*
 * Answers a hit on a plain candy with the seconds until its removal. A candy counted for a goal
 * returns early, silent and with its picture untouched. Any other plays a sound, gets a flash and
 * flying pieces if there is a view to draw on, and shrinks for exactly as long as the removal
 * takes.
 */
#include "candy/ColorCandySprite.h"

#include <cstdio>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "engine/action/ScaleBy.h"
#include "engine/layout/Timeline.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakBlock = 1;
constexpr float kRemoveDelay = 0.13f;
constexpr float kShrinkTo = 0.06f;
constexpr const char* kBreakEffect = "effect/explode_simple.csb";
constexpr const char* kPieceTexture = "images/particlePieces/mission - block_%d.png";

} // namespace

float ColorCandySprite::destroyByFunction(int, ExplosionReason, bool countsForGoal, bool, CandyColor) {
    // A candy a goal still takes flies to the goal bar instead of breaking.
    if (countsForGoal) return kRemoveDelay;
    playSound(kSoundBreakBlock);
    if (IBoardView* view = BlastPattern::pictureViewOf(board)) {
        const engine::Vec2 pos = board->getCellPos(float(row), float(col));
        engine::Node* flash =
            pro::Util::loadCsb(kBreakEffect, "", false, [](engine::Node* node, engine::Timeline* t) {
                // The flash takes itself off its parent after its last frame, as no pointer to it
                // is kept here.
                t->setLastFrameCallback([node] { node->removeFromParent(); });
            });
        view->showBelowEffect(flash, pos, 0.0f, BlastPattern::cellScale(), nullptr, 0);
        char texture[128];
        // Piece pictures are numbered one below the colour's value: colour 3 takes number 2.
        std::snprintf(texture, sizeof texture, kPieceTexture, int(kind.color) - 1);
        BlastPattern::showBreakPieces(board, row, col, texture);
    }
    runAction(engine::ScaleBy::create(kRemoveDelay, kShrinkTo));
    holdPlace(kRemoveDelay);
    return kRemoveDelay;
}
