#pragma once

#include "TileCatalog.h"
#include "level/Vocabulary.h"

struct CellInfo;
struct InitCandyInfo;

// The level-file fields of one cell, as the tiles set them: a cell of a Tiled map is the sum of
// the tiles painted on it, and every field a tile does not set keeps its default.
class CellFields {
public:
    // All defaults; the candy field's default depends on whether the cell is part of the playfield,
    // so it is only settled by finish().
    CellFields();
    static CellFields fromCell(const CellInfo& cell, const InitCandyInfo& candy);

    int get(TileField field) const { return values_[int(field)]; }
    void set(TileField field, int value);
    bool isSet(TileField field) const { return set_[int(field)]; }
    // The value a field has when no tile sets it: no candy outside the playfield, a random candy
    // on it, fed from above, and 0 for everything else.
    int defaultValue(TileField field) const;
    bool isDefault(TileField field) const { return get(field) == defaultValue(field); }
    // Gives unset fields their defaults.
    void finish();
    // Marks the cells a 2 x 2 object stands on besides its top-left one: they hold no candy of
    // their own, so that is their default there.
    static void coverBigObjects(CellFields (&grid)[kBoardRows][kBoardCols]);

    // Whether value fits the field's bits.
    static bool fits(TileField field, int value);
    unsigned mapWord() const;
    unsigned layoutWord() const;

private:
    int values_[kTileFieldCount] = {};
    bool set_[kTileFieldCount] = {};
    bool covered_ = false;
};
