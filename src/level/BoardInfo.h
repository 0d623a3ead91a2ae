#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "level/CellInfo.h"
#include "level/InitCandyInfo.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

// One board of a level file: the full grid of cell and candy records, plus what is derived from
// them when the board is read (belt rings and the bounds of the playfield). The board engine's
// board extends this record and copies a level's board into itself.
class BoardInfo {
public:
    using Ring = pro::List<pro::IntVec2>;

    // Position in the level's "boards" array; -1 before reading.
    int index = -1;
    // 1: linked to the next board of the level.
    int link = 0;
    CellInfo cells[kBoardRows][kBoardCols];
    InitCandyInfo initCandies[kBoardRows][kBoardCols];
    // Smallest playable row and column, and the span from the first to the last playable one.
    int firstRow = 0;
    int firstCol = 0;
    int rowCount = 0;
    int colCount = 0;
    // One list per belt ring, in the order of travel from its topmost-leftmost cell; owned.
    pro::List<Ring*> conveyers;

    BoardInfo() = default;
    virtual ~BoardInfo();
    BoardInfo(const BoardInfo&) = delete;
    BoardInfo& operator=(const BoardInfo&) = delete;

    // Fills the board from a board object and derives rings and bounds; false (with error set)
    // when "map" or "layout" is missing or not 10 rows of 9 integers.
    bool init(int index, const rapidjson::Value& json, std::string& error);
    // Derives belt rings and bounds from the cell records (called by init).
    void initConstruct();
    // Copies everything, with deep copies of the rings.
    void copyFrom(const BoardInfo& other);

    // Fresh copies of every ring; the caller owns the list and the rings.
    pro::List<Ring*>* getConveyerList() const;
    // Deletes the rings out holds, empties it and appends fresh copies.
    void getConveyerList(pro::List<Ring*>& out) const;

    static bool isOnBoard(const pro::IntVec2& pos);
    CellInfo& getCellInfo(const pro::IntVec2& pos) { return cells[pos.row][pos.col]; }
    const CellInfo& getCellInfo(const pro::IntVec2& pos) const { return cells[pos.row][pos.col]; }

    // Where a belt cell hands on to (by its kind alone); MINUS_ONE when the cell does not exist or
    // carries no belt of kind 1..12.
    static pro::IntVec2 getNextConveyerPos(const CellInfo& cell);
    static pro::IntVec2 getNextConveyerPos(const pro::IntVec2& pos, ConveyerType type);
    // The cell that feeds a belt cell (by its kind alone); MINUS_ONE when the cell does not exist
    // or has kind 0, the position itself for kinds above 12.
    static pro::IntVec2 getPrevConveyerPos(const CellInfo& cell);
    static pro::IntVec2 getPrevConveyerPos(const pro::IntVec2& pos, ConveyerType type);

private:
    bool checkColors(const std::string& where, std::string& error) const;
    void linkConveyers();
    void collectRings();
    void computeBounds();
    bool isInAnyRing(const pro::IntVec2& pos) const;
    // The existing cell at pos, or null when pos is off the board or not part of the playfield.
    CellInfo* existingCell(const pro::IntVec2& pos);
    void deleteRings();
};
