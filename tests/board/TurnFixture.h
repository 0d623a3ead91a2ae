#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "CandyLetters.h"
#include "board/CandyList.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "board/ITurnLedger.h"

// A board of real candies (the factory's own classes) drawn as letters (CandyLetters.h), with
// '-' the background (green, blue
// and yellow along the diagonals, so it holds no line of three and no red), '.' an empty cell and
// ' ' a cell that is not part of the playfield. Rows not given are background.
class TurnFixture : public BoardFixture {
protected:
    void TearDown() override {
        if (board) {
            for (CandyList* list : board->pendingLists)
                delete list;
            board->pendingLists.clear();
        }
        BoardFixture::TearDown();
        sources.clear();
        view = nullptr;
    }

    // A fresh board for the next case of a table.
    void rebuild() {
        TearDown();
        probes.clear();
        SetUp();
    }

    static char background(int r, int c) { return "gby"[(r + c) % 3]; }

    using MapWord = std::function<long long(int row, int col)>;

    // The level's goals and colours, then the board drawn by rows; mapWord, when given, gives the
    // map word of every cell that is part of the playfield.
    void build(std::vector<std::string> rows, const std::vector<std::pair<int, int>>& goals = {{3, 50}},
               const std::string& colors = "", const MapWord& mapWord = {}) {
        rows.resize(kBoardRows);
        for (std::string& row : rows)
            row.resize(kBoardCols, '-');
        LevelText text;
        text.targets = LevelText::targetList(goals);
        if (!colors.empty()) text.colors = "\"colors\": " + colors;
        text.boards =
            "\"boards\": [" +
            boardJson([&](int r, int c) { return rows[r][c] == ' ' ? 0
                                                 : mapWord         ? mapWord(r, c)
                                                                   : 1; },
                      [](int, int) { return 255; }) +
            "]";
        loadLevelText(text.str());
        makeLayer();
        view = layer;
        buildBoard();
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                if (!board->getCell(r, c)->info.exists) continue;
                const char ch = rows[r][c] == '-' ? background(r, c) : rows[r][c];
                if (const CandyKind kind = kindOfLetter(ch); kind.type != CandyType::None) place(r, c, kind);
            }
        step();
    }

    // A new candy of kind in place of the one at (row, col).
    CandySprite* replaceAt(int row, int col, CandyKind kind) {
        if (CandySprite* old = board->getCandy(row, col)) old->destroyImmediately(true, false);
        return place(row, col, kind);
    }

    // Every cell as its letter: '.' empty, ' ' not part of the playfield.
    std::vector<std::string> snapshot() const {
        std::vector<std::string> out(kBoardRows, std::string(kBoardCols, ' '));
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                if (board->getCell(r, c)->info.exists) {
                    const CandySprite* candy = board->getCandy(r, c);
                    out[r][c] = candy ? letterOf(candy) : '.';
                }
        return out;
    }
    static std::string joined(const std::vector<std::string>& rows) {
        std::string s;
        for (const std::string& row : rows)
            s += row + "\n";
        return s;
    }

    // The player's swap as the playing layer makes it: the test commits it and plays it.
    int swap(int row, int col, pro::Direction d) {
        CandySprite* other = nullptr;
        const int result = board->canSwapCandies({row, col}, d, &other, true, true, nullptr);
        if (result > 0) {
            board->playSwapAnimation(board->getCandy(row, col), other, {});
            while (board->busyCount > 0)
                step();
        }
        return result;
    }

    // The spawners the playing layer would give the cells of these columns.
    void enableSpawners(std::initializer_list<int> cols) {
        for (int c : cols) {
            Cell* cell = board->getCell(board->firstRow, c);
            cell->onEnterBoard(board);
            if (!cell->isSource) continue;
            sources.push_back(std::make_unique<CandySource>());
            cell->source = sources.back().get();
            cell->source->initWithCell(cell, board, level.get());
        }
    }

    // The frame loop in the playing layer's order until the board is settled: each frame that
    // reports work notes E (explode), D (drop), U (per-frame rules) or Q (quiet rules); the end
    // notes '.'.
    std::string runUntilSettled(int maxFrames = 60 * 30) {
        std::string log;
        for (int frame = 0; frame < maxFrames; ++frame) {
            step();
            for (auto& source : sources)
                source->update(kFrame);
            if (board->busyCount > 0) continue;
            if (board->explodeCandies()) {
                log += 'E';
                continue;
            }
            if (board->dropCandies()) {
                log += 'D';
                continue;
            }
            if (board->onUpdate()) {
                log += 'U';
                continue;
            }
            if (!board->checkQuiet()) continue;
            if (board->onQuiet()) {
                log += 'Q';
                continue;
            }
            return log + '.';
        }
        return log + "(not settled)";
    }

    // Lets every pattern of the explosion play out without refilling, firing primed bombs once
    // the board is quiet: what is left shows which cells were cleared.
    void playOutWithoutRefill() {
        for (int round = 0; round < 4; ++round) {
            stepSeconds(5.0f);
            if (!board->checkQuiet() || !board->onQuiet()) return;
        }
    }

    // The label floated at the cell of (row, col), or -1.
    int labelAt(int row, int col) const {
        const engine::Vec2 p = board->getCellPos(float(row), float(col));
        for (const RecordingView::Label& label : view->labels)
            if ((label.pos - p).length() < 1.0f) return label.score;
        return -1;
    }

    RecordingView* view = nullptr;
    std::vector<std::unique_ptr<CandySource>> sources;
};
