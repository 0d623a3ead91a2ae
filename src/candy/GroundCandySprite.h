#pragma once

#include "candy/CandySprite.h"

// A buried hoard of 1 to 9 cells under ice cookies, drawn from its top-left cell over its whole
// rectangle. Nothing hits it: it is dug out when the last cookie over it breaks.
class GroundCandySprite : public CandySprite {
public:
    static GroundCandySprite* create() { return adopt(new GroundCandySprite()); }

    // (rows, columns) by level; 0 x 0 for a level without a shape.
    pro::IntVec2 getCandySize() const override;
    void updateImage() override;
    void onEnterBoard(Board* board) override;
    // A cookie over the ground broke.
    void notifyCoverDeath(CandySprite* cover);
    // Whether the ground's rectangle takes in the cell (row, col).
    bool covers(int row, int col) const;
    // The largest shape reaches this many cells from its top-left one.
    static constexpr int kMostCells = 3;

    int coverCount = 0;

protected:
    GroundCandySprite() = default;

private:
    // The ice cookies lying on its cells now, but for except; each is linked to this ground.
    int linkCovers(const CandySprite* except);
};
