/*
 * Hits travel from a part to its master, and removal travels from the master back over the cells
 * of its block.
 */
#include "candy/BigCandySprite.h"

#include "board/Board.h"
#include "pro/List.h"

bool BigCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    // Until setMaster is called, isMaster() is false even for the top-left piece.
    master = nullptr;
    return true;
}

bool BigCandySprite::passToMaster(int uid, ExplosionReason reason, int score, bool withTile,
                                  CandyColor hitColor) {
    if (isMaster()) return false;
    // A block already taken off ignores what is still on its way to it.
    if (master && !master->destroyed) master->destroy(uid, reason, score, withTile, hitColor);
    processDelayedDestroy();
    return true;
}

void BigCandySprite::removeBlock(bool masterCounts) {
    pro::List<CandySprite*> parts;
    const pro::IntVec2 size = getCandySize();
    if (board)
        for (int dr = 0; dr < size.row; ++dr)
            for (int dc = 0; dc < size.col; ++dc) {
                // The scan starts at this candy's own cell, so it must run on the master;
                // comparing master pointers spares neighbours and other blocks.
                auto* part = dynamic_cast<BigCandySprite*>(board->getCandy(row + dr, col + dc));
                if (part && part != this && part->master == this) parts.add(part);
            }
    // The parts are collected first, so the scan never reads a board that is already changing.
    for (CandySprite* part : parts)
        part->destroyImmediately(true, true);
    destroyImmediately(!masterCounts, !masterCounts);
}
