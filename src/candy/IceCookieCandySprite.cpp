#include "candy/IceCookieCandySprite.h"

#include "board/Board.h"
#include "candy/GroundCandySprite.h"

bool IceCookieCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!BottomCandySprite::initWithKind(k, b)) return false;
    coveredGround = nullptr;
    return true;
}

void IceCookieCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor) {
    if (!takeFloorHit()) return;
    coveredGround = findGround();
    if (coveredGround) coveredGround->notifyCoverDeath(this);
    CandySprite::destroy(uid, reason, score, withTile, CandyColor::None);
}

GroundCandySprite* IceCookieCandySprite::findGround() const {
    if (!board) return nullptr;
    // A ground is kept on its top-left cell: look up and to the left as far as the largest shape.
    for (int dr = 0; dr < GroundCandySprite::kMostCells; ++dr)
        for (int dc = 0; dc < GroundCandySprite::kMostCells; ++dc)
            if (auto* ground = dynamic_cast<GroundCandySprite*>(board->getGroundCandy(row - dr, col - dc)))
                if (!ground->destroyed && ground->covers(row, col)) return ground;
    return nullptr;
}
