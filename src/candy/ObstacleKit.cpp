/*
 * Gives obstacles their shared hit steps, working from the struck candy's own board, cell and
 * picture and keeping no state between calls.
 */
#include "candy/ObstacleKit.h"

#include <cstdio>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/render/Sprite.h"
#include "level/Level.h"
#include "pro/Util.h"

void ObstacleKit::breakEffect(const CandySprite* candy, int sound, const std::string& texture,
                              CandyColor tint) {
    candy->playSound(sound);
    BlastPattern::showBreakPieces(candy->board, candy->row, candy->col, texture, tint);
}

void ObstacleKit::swapPicture(CandySprite* candy, const std::string& frame) {
    engine::Sprite* still = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame leaves the old picture visible, so the object never turns blank.
    if (!still) return;
    // The still takes over the old picture's depth and scale, so it looks the same size and stays
    // in the same layer.
    const int z = candy->image ? candy->image->getLocalZOrder() : 0;
    if (candy->image) {
        still->setScale(candy->image->getScaleX(), candy->image->getScaleY());
        candy->image->setVisible(false);
    }
    still->setName(kStillPicture);
    candy->addChild(still, z);
}

bool ObstacleKit::handOut(const CandySprite* from, const CandyKind& kind, engine::Node* place) {
    Board* board = from->board;
    Level* level = board ? board->context.level : nullptr;
    if (!level || !board->layer) return false;
    // -1 means no goal takes the kind; checking before the spawn avoids taking an item from the
    // pool for nothing.
    if (level->getAcceptableTarget({kind.type, CandyColor::None, kind.level}, true) == -1) return false;
    CandySprite* item = board->context.spawner->spawnCandySprite(kind, board);
    if (!item) return false;
    board->layer->addChildCandy(from->row, from->col, item, board);
    // The item occupies no cell, so its removal must not point at the one from stands on.
    item->row = item->col = -1;
    // Needs the parent set by addChildCandy: place may hang under another node, so its position
    // goes through world space.
    if (place && item->getParent())
        item->setPosition(pro::Util::getLocalPosition(item->getParent(), pro::Util::getWorldPosition(place)));
    item->destroyImmediately(false, false);
    return true;
}

std::string ObstacleKit::format(const char* pattern, int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
