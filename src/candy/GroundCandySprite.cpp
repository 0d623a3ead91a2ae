/*
 * Gives a buried object its size and picture by level and digs it out once no cookie lies over it.
 * Entering the board links the cookies on its rectangle to it; each cookie that breaks then calls
 * notifyCoverDeath, which counts the rest afresh and destroys the ground at zero.
 */
#include "candy/GroundCandySprite.h"

#include "board/Board.h"
#include "candy/IceCookieCandySprite.h"
#include "engine/render/Sprite.h"

namespace {

constexpr int kSoundDugOut = 8;

struct Shape {
    int rows;
    int cols;
    const char* frame;
    float rotation;
};

// Indexed by level; the wide shapes turn the tall pictures.
constexpr Shape kShapes[] = {
    {0, 0, nullptr, 0.0f},
    {2, 1, "images/plist/img_candy/ground_1.png", 0.0f},
    {1, 2, "images/plist/img_candy/ground_1.png", -90.0f},
    {2, 2, "images/plist/img_candy/ground_2.png", 0.0f},
    {3, 2, "images/plist/img_candy/ground_3.png", 0.0f},
    {2, 3, "images/plist/img_candy/ground_3.png", -90.0f},
    {3, 3, "images/plist/img_candy/ground_4.png", 0.0f},
};
constexpr int kShapeCount = int(sizeof kShapes / sizeof kShapes[0]);

const Shape& shapeOf(int level) {
    // A level outside 1 to 6 gets the empty first entry, so such a ground covers no cell and links
    // no cookie.
    return kShapes[level > 0 && level < kShapeCount ? level : 0];
}

} // namespace

pro::IntVec2 GroundCandySprite::getCandySize() const {
    const Shape& shape = shapeOf(kind.level);
    return {shape.rows, shape.cols};
}

void GroundCandySprite::updateImage() {
    CandySprite::updateImage();
    auto* sprite = dynamic_cast<engine::Sprite*>(image);
    if (!sprite) return;
    const Shape& shape = shapeOf(kind.level);
    if (shape.frame) sprite->setSpriteFrame(shape.frame);
    sprite->setRotation(shape.rotation);
}

void GroundCandySprite::onEnterBoard(Board* b) {
    CandySprite::onEnterBoard(b);
    coverCount = linkCovers(nullptr);
}

bool GroundCandySprite::covers(int r, int c) const {
    const pro::IntVec2 size = getCandySize();
    // The far edges are exclusive: level 5 (2 rows, 3 columns) at (4, 1) takes in rows 4 to 5 and
    // columns 1 to 3.
    return r >= row && r < row + size.row && c >= col && c < col + size.col;
}

int GroundCandySprite::linkCovers(const CandySprite* except) {
    if (!board) return 0;
    int n = 0;
    const pro::IntVec2 size = getCandySize();
    for (int dr = 0; dr < size.row; ++dr)
        for (int dc = 0; dc < size.col; ++dc) {
            auto* cookie = dynamic_cast<IceCookieCandySprite*>(board->getBottomCandy(row + dr, col + dc));
            // The breaking cookie reports before its own base destroy runs, so it may still lie on
            // its cell unmarked; except keeps it out of the count.
            if (!cookie || cookie == except || cookie->destroyed) continue;
            cookie->coveredGround = this;
            ++n;
        }
    return n;
}

void GroundCandySprite::notifyCoverDeath(CandySprite* cover) {
    // Counted again from the cells, so cookies belts carried on or off the ground count as they lie.
    coverCount = linkCovers(cover);
    if (coverCount != 0) return;
    playSound(kSoundDugOut);
    destroyImmediately(false, false);
}
