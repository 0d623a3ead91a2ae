#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "CandyLetters.h"
#include "board/CandyList.h"
#include "board/Cell.h"

// A full empty board on which the test draws probe candies as letters (CandyLetters.h); a stone is
// neither matchable nor movable, a vault part not matchable. Rows are given from the top, starting
// at row top.
class MatchFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (IsSkipped()) return;
        buildEmptyBoard({{3, 50}});
    }

    void TearDown() override {
        if (board)
            for (CandyList* list : board->pendingLists)
                delete list;
        if (board) board->pendingLists.clear();
        BoardFixture::TearDown();
    }

    // A fresh empty board, for the next case of a table.
    void rebuild() {
        TearDown();
        probes.clear();
        SetUp();
    }

    void draw(const std::vector<std::string>& rows, int top = 0) {
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c) {
                const CandyKind kind = kindOfLetter(rows[r][c]);
                if (kind.type == CandyType::None) continue;
                ProbeCandy* probe = placeProbe(top + r, c, kind);
                // The base picks a level colour for colourless kinds; the rainbow has none.
                probe->kind.color = kind.color;
                const bool blocker = kind.type == CandyType::Stone;
                probe->matchable = !blocker && kind.type != CandyType::Vault;
                probe->movable = !blocker;
            }
    }

    // Every main candy as its letter (plain candies by colour), row by row.
    std::string snapshot() const {
        std::string out;
        for (int r = 0; r < kBoardRows; ++r) {
            for (int c = 0; c < kBoardCols; ++c) {
                const CandySprite* candy = board->getCandy(r, c);
                out += candy ? letterOf(candy) : '.';
            }
            out += '\n';
        }
        return out;
    }

    static std::vector<pro::IntVec2> positionsOf(const pro::List<CandySprite*>& list) {
        std::vector<pro::IntVec2> out;
        for (const CandySprite* c : list)
            out.push_back({c->row, c->col});
        return out;
    }
};
