#include "candy/BottomCandySprite.h"

bool BottomCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!CandySprite::initWithKind(k, b)) return false;
    if (image) {
        const engine::Size size = image->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f)
            image->setScale(gMatchDefCellSize.width / size.width, gMatchDefCellSize.height / size.height);
    }
    return true;
}
