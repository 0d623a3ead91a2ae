/*
 * Keeps a cell's block counters in step with the strength of the layer on it. Each accepted hit
 * lowers the counters by one: at level 3, the first two hits leave levels 2 and 1, and the third
 * removes the layer.
 */
#include "candy/TopCandySprite.h"

#include "board/Cell.h"
#include "candy/ObstacleKit.h"

void TopCandySprite::changeBlocks(bool withMatch, int amount) {
    Cell* cell = getCell();
    if (!cell) return;
    if (withMatch) cell->matchBlock += amount;
    cell->moveBlock += amount;
    cell->swapBlock += amount;
}

void TopCandySprite::takeLayerHit(bool withMatch, int sound, const char* pieces, int uid,
                                  ExplosionReason reason, int score, bool withTile) {
    // A layer riding a belt or already broken takes nothing.
    if (state == Moving || destroyed) return;
    ObstacleKit::breakEffect(this, sound, pieces);
    changeBlocks(withMatch, -1);
    if (kind.level < 2) {
        CandySprite::destroy(uid, reason, score, withTile, CandyColor::None);
        return;
    }
    --kind.level;
    updateImage();
}
