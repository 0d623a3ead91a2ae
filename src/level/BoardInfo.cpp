/*
 * Reads one board of a level from JSON and prepares its conveyor belts and bounds. init parses the
 * "map" grid into cells and the "layout" grid into starting candies, checks the colours, then has
 * initConstruct link the belt cells, collect them into rings and measure the used area. The rings
 * are heap objects owned by the board: deleteRings frees them, and copies of a board get rings of
 * their own.
 */
#include "level/BoardInfo.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "level/LevelJson.h"

namespace {

constexpr int kCellCount = kBoardRows * kBoardCols;

// Reads a "map" or "layout" grid of 10 rows of 9 integers, handing each word to store(row, col, word).
template <typename Store>
bool readGrid(const rapidjson::Value& board, const char* key, const std::string& where, std::string& error,
              Store store) {
    const rapidjson::Value* grid = nullptr;
    if (!levelJson::readArray(board, key, true, kBoardRows, grid, where, error)) return false;
    const std::string gridPath = levelJson::path(where, key);
    for (rapidjson::SizeType r = 0; r < rapidjson::SizeType(kBoardRows); ++r) {
        const rapidjson::Value& row = (*grid)[r];
        const std::string rowPath = levelJson::path(gridPath, r);
        // A row may be longer than needed, the extra values being ignored, but a shorter one is an
        // error because the loop below indexes every column.
        if (!row.IsArray() || row.Size() < rapidjson::SizeType(kBoardCols)) {
            error = "\"" + rowPath + "\" is not an array of " + std::to_string(kBoardCols) + " integers";
            return false;
        }
        for (rapidjson::SizeType c = 0; c < rapidjson::SizeType(kBoardCols); ++c) {
            int word = 0;
            // Reading stops at the first bad value, and the words before it have already been
            // stored.
            if (!levelJson::readIntAt(row, c, word, rowPath, error)) return false;
            store(int(r), int(c), word);
        }
    }
    return true;
}

} // namespace

BoardInfo::~BoardInfo() {
    deleteRings();
}

// Returns false with error set when the JSON does not fit. Cells may then be partly overwritten,
// so the board is not usable until an init succeeds.
bool BoardInfo::init(int index_, const rapidjson::Value& json, std::string& error) {
    const std::string where = levelJson::path("boards", rapidjson::SizeType(index_));
    if (!json.IsObject()) {
        error = "\"" + where + "\" is not an object";
        return false;
    }
    index = index_;
    if (!levelJson::readInt(json, "link", 0, link, where, error)) return false;
    const bool read = readGrid(json, "map", where, error,
                               [this](int r, int c, int word) { cells[r][c].init(r, c, word); }) &&
                      readGrid(json, "layout", where, error,
                               [this](int r, int c, int word) { initCandies[r][c].init(word); });
    if (!read || !checkColors(where, error)) return false;
    // Rings of an earlier init must go first: collectRings just adds, and it skips cells that lie
    // in a ring already present.
    deleteRings();
    initConstruct();
    return true;
}

// Candy colours index the colour tables and pictures, so only the six colours (or 0) can be placed.
bool BoardInfo::checkColors(const std::string& where, std::string& error) const {
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardCols; ++c) {
            const int color = initCandies[r][c].color;
            if (color <= kCandyColorCount) continue;
            error = "\"" + levelJson::path(levelJson::path(levelJson::path(where, "layout"), r), c) +
                    "\" has colour " + std::to_string(color) + ", not 0-" + std::to_string(kCandyColorCount);
            return false;
        }
    }
    return true;
}

// The order matters: collectRings follows the links that linkConveyers sets, and relies on it
// having turned lone belt cells into plain ones.
void BoardInfo::initConstruct() {
    linkConveyers();
    collectRings();
    computeBounds();
}

bool BoardInfo::isOnBoard(const pro::IntVec2& pos) {
    return pos.row >= 0 && pos.row < kBoardRows && pos.col >= 0 && pos.col < kBoardCols;
}

// Gives null both for a position off the board and for a hole in it, so the belt code can pass on
// a computed neighbour without checking it first.
CellInfo* BoardInfo::existingCell(const pro::IntVec2& pos) {
    if (!isOnBoard(pos)) return nullptr;
    CellInfo& cell = getCellInfo(pos);
    return cell.exists ? &cell : nullptr;
}

pro::IntVec2 BoardInfo::getNextConveyerPos(const pro::IntVec2& pos, ConveyerType type) {
    return isConveyerType(type) ? pos + getConveyerExitStep(type) : pro::IntVec2::MINUS_ONE;
}

pro::IntVec2 BoardInfo::getNextConveyerPos(const CellInfo& cell) {
    return cell.exists ? getNextConveyerPos(cell.getPos(), cell.conveyer) : pro::IntVec2::MINUS_ONE;
}

pro::IntVec2 BoardInfo::getPrevConveyerPos(const pro::IntVec2& pos, ConveyerType type) {
    if (int(type) <= 0) return pro::IntVec2::MINUS_ONE;
    return pos + getConveyerEntryStep(type); // kinds above 12 have no step: the position itself
}

pro::IntVec2 BoardInfo::getPrevConveyerPos(const CellInfo& cell) {
    return cell.exists ? getPrevConveyerPos(cell.getPos(), cell.conveyer) : pro::IntVec2::MINUS_ONE;
}

// A belt cell whose exit neighbour takes from it links to that neighbour. Otherwise it is the tail
// of an open belt: it links back to the belt's head so that candies leaving the tail re-enter
// there. A belt cell that nothing feeds and that feeds nothing is no belt.
void BoardInfo::linkConveyers() {
    for (auto& row : cells) {
        for (CellInfo& cell : row) {
            if (!cell.exists || cell.conveyer == ConveyerType::None) continue;
            const pro::IntVec2 pos = cell.getPos();
            const pro::IntVec2 nextPos = getNextConveyerPos(cell);
            CellInfo* next = existingCell(nextPos);
            // Both sides must agree: this cell's exit leads to the neighbour, and the neighbour's
            // entry leads back here. A belt that merely points at the side of another is therefore
            // not joined to it.
            if (next && next->conveyer != ConveyerType::None && getPrevConveyerPos(*next) == pos) {
                cell.nextConveyerPos = nextPos;
                next->prevConveyerPos = pos;
                continue;
            }
            // Walks backwards from the tail for as long as each feeder's exit matches. For a belt
            // running right over (2,1), (2,2) and (2,3), the tail (2,3) steps to (2,2) and then to
            // (2,1), where no feeder is left. The walk cannot circle back to the tail, as the
            // tail's own exit has no taker.
            pro::IntVec2 head = pos;
            pro::IntVec2 feederPos = getPrevConveyerPos(cell);
            for (CellInfo* feeder = existingCell(feederPos); feeder && getNextConveyerPos(*feeder) == head;
                 feeder = existingCell(feederPos)) {
                head = feederPos;
                feederPos = getPrevConveyerPos(*feeder);
            }
            // The head has not moved, so no cell feeds this one either.
            if (head == pos) {
                cell.conveyer = ConveyerType::None;
                continue;
            }
            // Closes the open belt: in the example (2,3) gets (2,1) as its next position, and
            // (2,1) gets (2,3) as its previous one.
            cell.nextConveyerPos = head;
            getCellInfo(head).prevConveyerPos = pos;
        }
    }
}

bool BoardInfo::isInAnyRing(const pro::IntVec2& pos) const {
    for (const Ring* ring : conveyers)
        if (ring->contains(pos)) return true;
    return false;
}

void BoardInfo::collectRings() {
    for (const auto& row : cells) {
        for (const CellInfo& cell : row) {
            const pro::IntVec2 start = cell.getPos();
            // Cells are visited in row order, so a ring starts at its first cell in that order,
            // and its other cells are skipped once it has been collected.
            if (!cell.exists || cell.conveyer == ConveyerType::None || isInAnyRing(start)) continue;
            Ring* ring = new Ring();
            // Linking always closes every belt into a ring; the bounds only guard the walk.
            pro::IntVec2 pos = start;
            // The body runs before the test, since the walk begins at start and would otherwise
            // end at once.
            do {
                ring->add(pos);
                pos = getCellInfo(pos).nextConveyerPos;
            } while (pos != start && isOnBoard(pos) && ring->count < kCellCount);
            conveyers.add(ring);
        }
    }
}

void BoardInfo::computeBounds() {
    // The starting values lie outside the board on the opposite sides, so the first existing cell
    // replaces all four.
    int lastRow = -1;
    int lastCol = -1;
    firstRow = kBoardRows;
    firstCol = kBoardCols;
    for (const auto& row : cells) {
        for (const CellInfo& cell : row) {
            if (!cell.exists) continue;
            firstRow = std::min(firstRow, cell.row);
            firstCol = std::min(firstCol, cell.col);
            lastRow = std::max(lastRow, cell.row);
            lastCol = std::max(lastCol, cell.col);
        }
    }
    // No cell exists, so the bounds become an empty area at 0 instead of keeping the out-of-range
    // starting values.
    if (lastRow < 0) {
        firstRow = firstCol = rowCount = colCount = 0;
        return;
    }
    // Both ends count: existing cells from row 2 to row 7 give 6 rows.
    rowCount = lastRow - firstRow + 1;
    colCount = lastCol - firstCol + 1;
}

void BoardInfo::deleteRings() {
    for (Ring* ring : conveyers)
        delete ring;
    conveyers.clear();
}

void BoardInfo::copyFrom(const BoardInfo& other) {
    // Copying onto itself would make getConveyerList delete the very rings it is about to read.
    if (this == &other) return;
    index = other.index;
    link = other.link;
    firstRow = other.firstRow;
    firstCol = other.firstCol;
    rowCount = other.rowCount;
    colCount = other.colCount;
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardCols; ++c) {
            cells[r][c] = other.cells[r][c];
            initCandies[r][c] = other.initCandies[r][c];
        }
    }
    // The rings are copied one by one rather than shared, because each board deletes its own. This
    // also frees the rings held here before.
    other.getConveyerList(conveyers);
}

// Replaces the contents of out with fresh copies. The rings already in out are deleted, so they
// must be heap objects that nobody else still uses.
void BoardInfo::getConveyerList(pro::List<Ring*>& out) const {
    for (Ring* ring : out)
        delete ring;
    out.clear();
    for (const Ring* ring : conveyers) {
        Ring* copy = new Ring();
        copy->setSize(ring->count);
        for (const pro::IntVec2& pos : *ring)
            copy->add(pos);
        out.add(copy);
    }
}

// The caller owns the returned list and the ring copies in it; the board's own rings are not
// affected by what happens to them.
pro::List<BoardInfo::Ring*>* BoardInfo::getConveyerList() const {
    auto* list = new pro::List<Ring*>();
    getConveyerList(*list);
    return list;
}
