#pragma once

#include "level/CandyKind.h"
#include "level/Vocabulary.h"

#include <array>
#include <cstdint>

class Board;
class CandySprite;

// What the board's match scan reads of each cell, kept from the last scan that found nothing. Most
// frames of play scan a board that has not changed since the frame before; when every cell reads
// as it did then, the scan would find nothing again and need not run.
class MatchScanMemo {
public:
    // Reads the board as a scan would; true when it reads exactly as at the last scan that found
    // nothing (and nothing was forgotten since).
    bool unchangedSinceEmptyScan(const Board& board);
    // The outcome of the scan of what was just read: a scan that found a match leaves nothing to
    // compare with.
    void recordScan(bool foundMatch);

private:
    // Everything canBeBroken looks at on one cell.
    struct CellReading {
        const CandySprite* candy = nullptr;
        CandyColor color = CandyColor::None;
        uint8_t flags = 0;
        bool operator==(const CellReading&) const = default;
    };
    using Reading = std::array<CellReading, kBoardRows * kBoardCols>;

    Reading _current{};
    Reading _empty{};
    bool _haveEmpty = false;
};
