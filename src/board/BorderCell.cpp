/*
 * Builds a cell's background from a centre, four edges and four corners, chosen by which of its
 * eight neighbours are missing. setBorder stores the flags first, because addEdges and addCorner
 * read them back. Each piece is anchored on the centre square and grows outward, and an inner
 * corner adds two extra pieces beneath its curve.
 */
#include "board/BorderCell.h"

#include "engine/render/Sprite.h"

// Three groups of four in corner order, clockwise from the top-left: inner curves, then top or
// bottom edges carried into the corner (4 + i), then side edges (8 + i).
const char* const cornerNames[12] = {
    "images/plist/tex_map/interior_borders_7.png", "images/plist/tex_map/interior_borders_9.png",
    "images/plist/tex_map/interior_borders_3.png", "images/plist/tex_map/interior_borders_1.png",
    "images/plist/tex_map/borders_8.png",          "images/plist/tex_map/borders_8.png",
    "images/plist/tex_map/borders_2.png",          "images/plist/tex_map/borders_2.png",
    "images/plist/tex_map/borders_4.png",          "images/plist/tex_map/borders_6.png",
    "images/plist/tex_map/borders_6.png",          "images/plist/tex_map/borders_4.png",
};
const char* const curveNames[4] = {
    "images/plist/tex_map/borders_7.png",
    "images/plist/tex_map/borders_9.png",
    "images/plist/tex_map/borders_3.png",
    "images/plist/tex_map/borders_1.png",
};
const char* const crossCornerNames[2] = {
    "images/plist/tex_map/cross_border_1.png",
    "images/plist/tex_map/cross_border_2.png",
};

namespace {

constexpr const char* kFill = "images/plist/tex_map/borders_5.png";
// The strips are slices of the 40-unit fill: 23 units wide at the sides, 30 tall at top and bottom.
constexpr float kSideShare = 0.575f;
constexpr float kEndShare = 0.75f;
constexpr float kHalf = 20.0f;

struct Edge {
    // The straight neighbours sit at the odd places: 1 top, 3 right, 5 bottom, 7 left.
    int flag; // index into the flags
    engine::Vec2 anchor;
    engine::Vec2 pos;
    const char* missing;
    // Scale of the plain fill when the neighbour is present; the outline picture is drawn at full
    // size.
    float presentScaleX, presentScaleY;
};

constexpr Edge kEdges[] = {
    {1, {0, 0}, {-kHalf, kHalf}, "images/plist/tex_map/borders_8.png", 1.0f, kEndShare},
    {3, {0, 1}, {kHalf, kHalf}, "images/plist/tex_map/borders_6.png", kSideShare, 1.0f},
    {5, {1, 1}, {kHalf, -kHalf}, "images/plist/tex_map/borders_2.png", 1.0f, kEndShare},
    {7, {1, 0}, {-kHalf, -kHalf}, "images/plist/tex_map/borders_4.png", kSideShare, 1.0f},
};

// Corners clockwise from the top-left: their (dx, dy) with dy = 1 up.
constexpr int kCornerDx[4] = {-1, 1, 1, -1};
constexpr int kCornerDy[4] = {1, 1, -1, -1};

} // namespace

BorderCell* BorderCell::create() {
    auto* cell = new BorderCell();
    return engine::autoreleaseIf(cell, cell->init());
}

// For dx = 1, dy = 1 the table gives row 0, column 2, so flag 2, the top right. The cell itself is
// marked -1 and reads as 0, like offsets out of range.
int BorderCell::getNeiborValue(int dx, int dy) const {
    static constexpr int kIndex[3][3] = {
        // dx = -1, 0, 1 for dy = 1 (up), 0, -1 (down)
        {0, 1, 2},
        {7, -1, 3},
        {6, 5, 4},
    };
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
    const int i = kIndex[1 - dy][dx + 1];
    return i < 0 ? 0 : flags[i];
}

void BorderCell::setBorder(int topLeft, int top, int topRight, int right, int bottomRight, int bottom,
                           int bottomLeft, int left, bool, bool, bool) {
    // The old pieces go first, so the border can be set again when neighbours change.
    removeAllChildren();
    const int values[8] = {topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left};
    for (int i = 0; i < 8; ++i)
        flags[i] = values[i];
    addPiece(kFill, {0.5f, 0.5f}, {0, 0}, 1.0f, 1.0f);
    addEdges();
    for (int i = 0; i < 4; ++i)
        addCorner(i, kCornerDx[i], kCornerDy[i]);
}

void BorderCell::addEdges() {
    for (const Edge& e : kEdges) {
        if (flags[e.flag])
            addPiece(e.missing, e.anchor, e.pos, 1.0f, 1.0f);
        else
            addPiece(kFill, e.anchor, e.pos, e.presentScaleX, e.presentScaleY);
    }
}

// h, v and d are true when the neighbour beside, above or below, and across the corner is missing.
// If the diagonal cell is present and just one side is missing, no picture is chosen and an empty
// piece is added.
void BorderCell::addCorner(int i, int dx, int dy) {
    const bool h = getNeiborValue(dx, 0) != 0;
    const bool v = getNeiborValue(0, dy) != 0;
    const bool d = getNeiborValue(dx, dy) != 0;
    // The top-left corner has dx = -1, dy = 1, so anchor (1, 0) at (-20, 20): the piece's lower
    // right point touches the centre square and it grows up and left.
    const engine::Vec2 anchor((1.0f - float(dx)) / 2.0f, (1.0f - float(dy)) / 2.0f);
    const engine::Vec2 pos(kHalf * float(dx), kHalf * float(dy));
    const char* frame = nullptr;
    float sx = 1.0f, sy = 1.0f;
    if (!d) {
        if (!h && !v) {
            frame = kFill;
            sx = kSideShare;
            sy = kEndShare;
        } else if (h && v && dy > 0) {
            // Only the top corners draw the piece where two cells touch diagonally.
            frame = crossCornerNames[i];
        }
    } else if (h && v) {
        frame = curveNames[i];
    } else if (h) {
        frame = cornerNames[8 + i];
        sy = kEndShare;
    } else if (v) {
        frame = cornerNames[4 + i];
        sx = kSideShare;
    } else {
        // An inner corner: the diagonal cell is missing while both sides go on, so the two strips
        // that meet there are finished off under the curve.
        addPiece(cornerNames[8 + i], {(1.0f - float(dx)) / 2.0f, (1.0f - 5.0f * float(dy)) / 2.0f}, pos, 1.0f,
                 0.5f);
        addPiece(cornerNames[4 + i], {(1.0f - 43.0f * float(dx) / 3.0f) / 2.0f, (1.0f - float(dy)) / 2.0f},
                 pos, 0.15f, 1.0f);
        frame = cornerNames[i];
    }
    addPiece(frame, anchor, pos, sx, sy);
}

engine::Node* BorderCell::addPiece(const char* frame, const engine::Vec2& anchor, const engine::Vec2& pos,
                                   float sx, float sy) {
    // No frame: an empty piece keeps the child list the same shape for every cell.
    engine::Sprite* piece =
        frame ? engine::Sprite::createWithSpriteFrameName(frame) : engine::Sprite::create();
    // A picture that cannot be found becomes an empty sprite, so the calls below have a piece to
    // work on.
    if (!piece) piece = engine::Sprite::create();
    piece->setAnchorPoint(anchor);
    piece->setPosition(pos);
    piece->setScale(sx, sy);
    addChild(piece);
    return piece;
}
