#include "board/MatchScanMemo.h"

#include "board/Board.h"
#include "board/BoardRules.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"

namespace {

enum ReadingFlag : uint8_t {
    CellOpen = 1,     // an existing cell without a match block: a scan starts a run here
    CellBlocked = 2,  // a match block: runs stop here
    CandyStill = 4,   // idle or just converted
    CandyReserved = 8 // taken by a group already
};

} // namespace

bool MatchScanMemo::unchangedSinceEmptyScan(const Board& board) {
    bool same = _haveEmpty;
    CellReading* reading = _current.data();
    const CellReading* empty = _empty.data();
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c, ++reading, ++empty) {
            uint8_t flags = 0;
            if (const Cell* cell = board.grid[r][c])
                flags = cell->matchBlock > 0 ? CellBlocked : cell->info.exists ? CellOpen : 0;
            // The candy's class (whether it matches at all) goes with its address.
            const CandySprite* candy = board.candies[r][c];
            CandyColor color = CandyColor::None;
            if (candy) {
                color = candy->kind.color;
                flags |=
                    (board_rules::isStill(candy) ? CandyStill : 0) | (candy->reserved ? CandyReserved : 0);
            }
            *reading = {candy, color, flags};
            same = same && *reading == *empty;
        }
    return same;
}

void MatchScanMemo::recordScan(bool foundMatch) {
    _haveEmpty = !foundMatch;
    if (_haveEmpty) _empty = _current;
}
