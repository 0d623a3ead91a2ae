#pragma once

#include "engine/scene/Node.h"

// The background and outline pieces of one playable cell. The pieces are drawn for a cell of 86 by
// 100 units (a 40-unit centre, 23-unit side strips, 30-unit top and bottom strips) and the node is
// scaled to the cell, so neighbouring cells' pieces meet edge to edge.
class BorderCell : public engine::Node {
public:
    static constexpr float kWidth = 86.0f;
    static constexpr float kHeight = 100.0f;

    static BorderCell* create();

    // Rebuilds the pieces; a flag is nonzero when that neighbour is missing. The trailing flags
    // have no effect.
    void setBorder(int topLeft, int top, int topRight, int right, int bottomRight, int bottom, int bottomLeft,
                   int left, bool = false, bool = false, bool = false);
    // The flag of the neighbour at column offset dx and row offset dy (dy = 1 is up); 0 otherwise.
    int getNeiborValue(int dx, int dy) const;

    // Flags in the order topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left.
    int flags[8] = {};

protected:
    BorderCell() = default;

private:
    void addEdges();
    void addCorner(int i, int dx, int dy);
    engine::Node* addPiece(const char* frame, const engine::Vec2& anchor, const engine::Vec2& pos,
                           float scaleX, float scaleY);
};

// Piece pictures.
extern const char* const cornerNames[12];
extern const char* const curveNames[4];
extern const char* const crossCornerNames[2];
