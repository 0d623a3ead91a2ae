#pragma once

#include <cstdint>
#include <string>

#include "level/CellInfo.h"
#include "pro/Direction.h"
#include "pro/List.h"

namespace engine {
class Node;
}

class Board;
class CandySource;
class CandySprite;

// One grid position of a board: its own copy of the cell description (the board changes exists,
// gravity, expand and the warp numbers at run time), the block counters the top layers raise, and
// every picture drawn for it.
class Cell {
public:
    explicit Cell(const CellInfo& info);
    virtual ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    // The board's four layers at this cell.
    CandySprite* getCandy() const;
    CandySprite* getBottomCandy() const;
    CandySprite* getGroundCandy() const;
    // The last of the top stack, or null.
    CandySprite* getTopmostCandy() const;
    bool getBottomTileFlag() const;

    // Neighbours, or null off the grid.
    Cell* getTopCell() const;
    Cell* getLeftCell() const;
    Cell* getBottomCell() const;
    Cell* getRightCell() const;
    Cell* getTopLeftCell() const;
    Cell* getLeftBottomCell() const;
    Cell* getBottomRightCell() const;
    Cell* getRightTopCell() const;

    // The Direction8 bit set of missing neighbours (off the grid or not part of the playfield); 0
    // for a cell that is not part of the playfield itself.
    uint8_t calcBorder(const Board* board) const;

    // Pictures; the cell keeps a reference on each.
    void addNode(engine::Node* node);
    void removeNode(engine::Node* node);
    engine::Node* findNode(const std::string& name) const;
    void setVisible(bool visible);

    void onEnterBoard(Board* board);
    void onExitBoard();
    // Shows or hides the pictures; an enabled cell is a spawner when its feeding side is open
    // (nothing but gaps up to the edge) or a wall no diagonal slide can reach past.
    void setEnabled(bool on);

    // The floor's share of a hit after delay seconds, while the cell is shown.
    void destroyDelay(float delay, int uid, bool hasTile, pro::TDirection from);
    // The floor's share of a hit: unrolls a roll tile, lays or hits the bottom layer.
    void destroyBottom(int uid, bool hasTile);
    // Grows the playfield by one cell when this cell carries a roll tile.
    void processExpand();

    pro::IntVec2 getPos() const { return info.getPos(); }

    CellInfo info;
    Board* board = nullptr;
    Cell* warpOutCell = nullptr;
    Cell* warpInCell = nullptr;
    bool isSource = false;
    CandySource* source = nullptr;
    int matchBlock = 0;
    int moveBlock = 0;
    int swapBlock = 0;
    uint8_t border = 0;
    pro::List<engine::Node*> nodes;

private:
    Cell* neighbor(int dRow, int dCol) const;
    bool decideSource() const;
    // Whether a covering candy or top layer keeps hits off the floor.
    bool isFloorShielded() const;
};
