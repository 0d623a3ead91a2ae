/*
 * Holds the level-file fields of one cell and converts them to and from the two words a level
 * stores for it. A grid is filled through set(), where a later value for a field replaces an
 * earlier one. coverBigObjects() must run once the candies are set and before finish(), because it
 * changes the default that finish() gives to unset candy fields. mapWord() and layoutWord() then
 * pack the values, leaving the bit layout to CellInfo and InitCandyInfo.
 */
#include "CellFields.h"

#include "level/CellInfo.h"
#include "level/InitCandyInfo.h"

namespace {

constexpr int kNoCandy = 255;
constexpr int kFedFromAbove = 1;
constexpr int kFirstBigCode = 25;
constexpr int kLastBigCode = 28;

// The width in bits of each field, in TileField order.
constexpr int kFieldBits[kTileFieldCount] = {1, 1, 1, 1, 4, 6, 6, 4, 4, 4, 8, 4, 4, 2, 2, 1, 8};

} // namespace

CellFields::CellFields() {
    // Written straight into the array, not through set(), so the field still counts as unset.
    values_[int(TileField::Gravity)] = kFedFromAbove;
}

CellFields CellFields::fromCell(const CellInfo& cell, const InitCandyInfo& candy) {
    CellFields out;
    const std::pair<TileField, int> values[] = {
        {TileField::Cell, cell.exists},
        {TileField::Gap, cell.passThrough},
        {TileField::HiddenMark, cell.hideExitMark},
        {TileField::Exit, cell.dropExit},
        {TileField::Roll, cell.expand},
        {TileField::WarpIn, cell.warpIn},
        {TileField::WarpOut, cell.warpOut},
        {TileField::Gravity, cell.gravity},
        {TileField::Ground, cell.groundLevel},
        {TileField::Belt, int(cell.conveyer)},
        {TileField::Candy, candy.candyId},
        {TileField::Color, candy.color},
        {TileField::Bottom, candy.bottom},
        {TileField::Frozen, candy.frozen},
        {TileField::Tied, candy.tied},
        {TileField::Chain, candy.padlockChain},
        {TileField::Level, candy.level},
    };
    // Going through set() marks every field as set, zeros included, so a later finish() changes
    // nothing here.
    for (const auto& [field, value] : values)
        out.set(field, value);
    return out;
}

void CellFields::set(TileField field, int value) {
    values_[int(field)] = value;
    set_[int(field)] = true;
}

int CellFields::defaultValue(TileField field) const {
    // Depends on the Cell field and covered_, so the answer can change while a grid is being
    // filled. An unset Cell already reads 0, its own default, so finish() need not settle it
    // first.
    if (field == TileField::Candy) return get(TileField::Cell) && !covered_ ? 0 : kNoCandy;
    return field == TileField::Gravity ? kFedFromAbove : 0;
}

void CellFields::finish() {
    for (int f = 0; f < kTileFieldCount; ++f)
        if (!set_[f]) values_[f] = defaultValue(TileField(f));
}

void CellFields::coverBigObjects(CellFields (&grid)[kBoardRows][kBoardCols]) {
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardCols; ++c) {
            const int code = grid[r][c].get(TileField::Candy);
            // An unset candy still reads 0 here, which is outside the range, so unpainted cells
            // cover nothing.
            if (code < kFirstBigCode || code > kLastBigCode) continue;
            // A big code at row 3, column 4 marks (3,5), (4,4) and (4,5). Neighbours beyond the
            // board edge are skipped.
            for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}})
                if (r + dr < kBoardRows && c + dc < kBoardCols) grid[r + dr][c + dc].covered_ = true;
        }
    }
}

bool CellFields::fits(TileField field, int value) {
    // A field of 4 bits takes 0 to 15, since 1 << 4 is 16.
    return value >= 0 && value < (1 << kFieldBits[int(field)]);
}

unsigned CellFields::mapWord() const {
    CellInfo cell;
    cell.exists = get(TileField::Cell);
    cell.passThrough = get(TileField::Gap);
    cell.hideExitMark = get(TileField::HiddenMark);
    cell.dropExit = get(TileField::Exit);
    cell.expand = get(TileField::Roll);
    cell.warpIn = get(TileField::WarpIn);
    cell.warpOut = get(TileField::WarpOut);
    cell.gravity = get(TileField::Gravity);
    cell.groundLevel = get(TileField::Ground);
    cell.conveyer = ConveyerType(get(TileField::Belt));
    return unsigned(cell.toWord());
}

unsigned CellFields::layoutWord() const {
    InitCandyInfo candy;
    candy.candyId = get(TileField::Candy);
    candy.color = get(TileField::Color);
    candy.bottom = get(TileField::Bottom);
    candy.frozen = get(TileField::Frozen);
    candy.tied = get(TileField::Tied);
    candy.padlockChain = get(TileField::Chain);
    candy.level = get(TileField::Level);
    return unsigned(candy.toWord());
}
