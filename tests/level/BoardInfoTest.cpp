/*
 * Builds boards from packed cell words and checks what initConstruct() derives from them: belts
 * closed into rings, links between neighbouring belt cells, and the bounds of the playable area.
 * Every board goes through fill(), which sets all cells before it starts the construction, because
 * a belt can only be linked once its neighbours are known. Fixed cases pin the exact rings, random
 * boards check the general rules, and the last test makes sure that copies share no ring with
 * their source.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "level/BoardInfo.h"

namespace {

using pro::IntVec2;

// Bit 0 of a cell word marks the cell as playable; without it a belt kind in the same word has no
// effect.
constexpr int kPlayable = 1;

int belt(ConveyerType type) {
    // The kind sits in the top four bits. Shifting it as unsigned avoids overflow of a signed int
    // for kinds from 8 up; kind 12 gives 0xC0000001.
    return kPlayable | int(uint32_t(type) << 28);
}

struct Word {
    int row, col, word;
};

// A board whose cells are all outside the playfield except those given.
void fill(BoardInfo& board, const std::vector<Word>& words, int others = 0) {
    // Each cell is initialised, not just the listed ones, so that nothing remains from an earlier
    // filling and every cell gets its own position.
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            board.cells[r][c].init(r, c, others);
    for (const Word& w : words)
        board.cells[w.row][w.col].init(w.row, w.col, w.word);
    board.initConstruct();
}

std::vector<IntVec2> ringAt(const BoardInfo& board, int i) {
    // The list holds pointers to rings, and i must be below its count. Copying into a vector
    // allows a plain comparison with the expected cells.
    const BoardInfo::Ring& ring = *board.conveyers.get(i);
    return {ring.begin(), ring.end()};
}

} // namespace

TEST(BoardInfoConveyers, BeltsLinkIntoRings) {
    using C = ConveyerType;
    struct Case {
        const char* name;
        std::vector<Word> cells;
        std::vector<std::vector<IntVec2>> rings; // in order of travel
    };
    // A ring begins at its first cell in row, then column order and follows the direction of
    // travel. In the upward column that is (7, 0), where the belt ends, so the next cell is (9,
    // 0), where it begins, and then (8, 0).
    const Case cases[] = {
        {"a lone belt cell is no belt", {{4, 4, belt(C::LeftToRight)}}, {}},
        {"an open belt of three closes from its tail to its head",
         {{2, 3, belt(C::LeftToRight)}, {2, 4, belt(C::LeftToRight)}, {2, 5, belt(C::LeftToRight)}},
         {{{2, 3}, {2, 4}, {2, 5}}}},
        {"a leftward belt starts its ring at its leftmost cell, the tail",
         {{1, 0, belt(C::RightToLeft)}, {1, 1, belt(C::RightToLeft)}},
         {{{1, 0}, {1, 1}}}},
        {"a downward column",
         {{0, 8, belt(C::TopToBottom)}, {1, 8, belt(C::TopToBottom)}, {2, 8, belt(C::TopToBottom)}},
         {{{0, 8}, {1, 8}, {2, 8}}}},
        {"an upward column",
         {{7, 0, belt(C::BottomToTop)}, {8, 0, belt(C::BottomToTop)}, {9, 0, belt(C::BottomToTop)}},
         {{{7, 0}, {9, 0}, {8, 0}}}},
        {"a clockwise square",
         {{0, 0, belt(C::BottomToRight)},
          {0, 1, belt(C::LeftToBottom)},
          {1, 1, belt(C::TopToLeft)},
          {1, 0, belt(C::RightToTop)}},
         {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
        {"a counter-clockwise square",
         {{5, 5, belt(C::RightToBottom)},
          {6, 5, belt(C::TopToRight)},
          {6, 6, belt(C::LeftToTop)},
          {5, 6, belt(C::BottomToLeft)}},
         {{{5, 5}, {6, 5}, {6, 6}, {5, 6}}}},
        {"belt words outside the playfield are ignored",
         {{3, 3, int(uint32_t(C::LeftToRight) << 28)}, {3, 4, int(uint32_t(C::LeftToRight) << 28)}},
         {}},
        {"two belts give two rings, topmost first",
         {{6, 0, belt(C::LeftToRight)},
          {6, 1, belt(C::LeftToRight)},
          {2, 7, belt(C::TopToBottom)},
          {3, 7, belt(C::TopToBottom)}},
         {{{2, 7}, {3, 7}}, {{6, 0}, {6, 1}}}},
        {"kinds above 12 are no belt",
         {{4, 1, kPlayable | int(13u << 28)}, {4, 2, belt(C::LeftToRight)}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardInfo board;
        fill(board, c.cells);
        ASSERT_EQ(board.conveyers.count, int(c.rings.size()));
        for (size_t i = 0; i < c.rings.size(); ++i) {
            const std::vector<IntVec2>& ring = c.rings[i];
            EXPECT_EQ(ringAt(board, int(i)), ring);
            for (size_t k = 0; k < ring.size(); ++k) {
                // The modulo leads from the last cell back to the first: in a ring of three, k = 2
                // gives 3 % 3 = 0. Each link is checked from both of its ends.
                const IntVec2 next = ring[(k + 1) % ring.size()];
                EXPECT_EQ(board.getCellInfo(ring[k]).nextConveyerPos, next);
                EXPECT_EQ(board.getCellInfo(next).prevConveyerPos, ring[k]);
            }
        }
        for (const Word& w : c.cells) {
            if (!(w.word & kPlayable)) continue;
            const bool keepsBelt = board.getCellInfo({w.row, w.col}).conveyer != ConveyerType::None;
            // Within one case either all playable belt cells end up in rings or none do, so one
            // condition fits them all. A belt cell that joins no ring must have its kind cleared
            // to None.
            EXPECT_EQ(keepsBelt, !c.rings.empty()) << w.row << "," << w.col;
        }
    }
}

TEST(BoardInfoConveyers, PositionQueriesWorkFromTheKindAlone) {
    CellInfo cell;
    cell.init(4, 4, belt(ConveyerType::TopToLeft));
    // TopToLeft enters from the cell above and leaves to the left, so from (4, 4) the next cell is
    // (4, 3) and the previous one (3, 4). No board is needed.
    EXPECT_EQ(BoardInfo::getNextConveyerPos(cell), IntVec2(4, 3));
    EXPECT_EQ(BoardInfo::getPrevConveyerPos(cell), IntVec2(3, 4));
    cell.init(4, 4, int(uint32_t(ConveyerType::TopToLeft) << 28)); // not playable
    EXPECT_EQ(BoardInfo::getNextConveyerPos(cell), IntVec2::MINUS_ONE);
    EXPECT_EQ(BoardInfo::getPrevConveyerPos(cell), IntVec2::MINUS_ONE);
    EXPECT_EQ(BoardInfo::getNextConveyerPos({0, 0}, ConveyerType::None), IntVec2::MINUS_ONE);
    EXPECT_EQ(BoardInfo::getPrevConveyerPos({0, 0}, ConveyerType::None), IntVec2::MINUS_ONE);
    // For a kind above 12 the two queries differ: next gives MINUS_ONE, while previous returns the
    // position it was given.
    EXPECT_EQ(BoardInfo::getNextConveyerPos({2, 2}, ConveyerType(14)), IntVec2::MINUS_ONE);
    EXPECT_EQ(BoardInfo::getPrevConveyerPos({2, 2}, ConveyerType(14)), IntVec2(2, 2));
    EXPECT_EQ(BoardInfo::getNextConveyerPos({0, 8}, ConveyerType::LeftToRight),
              IntVec2(0, 9)); // may leave the board
}

// Any mix of belt words must end in closed rings that hold every remaining belt cell exactly once.
TEST(BoardInfoConveyers, RandomBeltsAlwaysCloseIntoDisjointRings) {
    // The fixed seed gives the same boards on each run of a build, so a failing round can be
    // repeated.
    std::mt19937 random(20261223);
    for (int round = 0; round < 3000; ++round) {
        BoardInfo board;
        std::vector<Word> words;
        // About five cells in six are playable. Kinds run from 0 to 15, so plain cells and kinds
        // that are no belt are mixed in as well.
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                words.push_back({r, c, int((random() % 6 ? 1u : 0u) | (uint32_t(random() % 16) << 28))});
        fill(board, words);
        int ringCells = 0;
        for (int i = 0; i < board.conveyers.count; ++i) {
            const std::vector<IntVec2> ring = ringAt(board, i);
            ringCells += int(ring.size());
            ASSERT_EQ(board.getCellInfo(ring.back()).nextConveyerPos, ring.front()) << "round " << round;
        }
        int beltCells = 0;
        for (const auto& row : board.cells)
            for (const CellInfo& cell : row)
                if (cell.exists && cell.conveyer != ConveyerType::None) ++beltCells;
        // Equal totals catch a cell counted in two rings as well as a belt cell left outside them.
        // The belts are counted after construction, when unlinked cells have already lost their
        // kind.
        ASSERT_EQ(ringCells, beltCells) << "round " << round;
    }
}

TEST(BoardInfoBounds, SpanThePlayableCells) {
    struct Case {
        const char* name;
        int firstRow, lastRow, firstCol, lastCol; // playable rectangle; firstRow -1: none
        int expect[4];                            // firstRow, firstCol, rowCount, colCount
    };
    const Case cases[] = {
        {"rows 2-7, columns 1-7", 2, 7, 1, 7, {2, 1, 6, 7}},
        {"the full grid", 0, 9, 0, 8, {0, 0, 10, 9}},
        {"one cell", 9, 9, 8, 8, {9, 8, 1, 1}},
        {"no playable cell", -1, -1, -1, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Word> words;
        // The row test r >= 0 makes the case with firstRow -1 add no words at all.
        for (int r = c.firstRow; r >= 0 && r <= c.lastRow; ++r)
            for (int col = c.firstCol; col <= c.lastCol; ++col)
                words.push_back({r, col, 1});
        BoardInfo board;
        fill(board, words, 2); // pass-through gaps elsewhere do not count
        EXPECT_EQ(board.firstRow, c.expect[0]);
        EXPECT_EQ(board.firstCol, c.expect[1]);
        // Both ends count: rows 2 to 7 give 7 - 2 + 1 = 6. A board without playable cells reports
        // zeros, not -1.
        EXPECT_EQ(board.rowCount, c.expect[2]);
        EXPECT_EQ(board.colCount, c.expect[3]);
    }
}

TEST(BoardInfoCopy, CopiesCellsAndDeepCopiesRings) {
    BoardInfo source;
    fill(source, {{2, 3, belt(ConveyerType::LeftToRight)}, {2, 4, belt(ConveyerType::LeftToRight)}});
    source.initCandies[2][3].init(0x0405);
    source.index = 1;
    source.link = 1;

    BoardInfo copy;
    // The target starts with a belt of its own, so the single ring expected later proves that
    // copyFrom() replaces the old rings.
    fill(copy, {{0, 0, belt(ConveyerType::TopToBottom)}, {1, 0, belt(ConveyerType::TopToBottom)}});
    copy.copyFrom(source);
    // Changing the source after the copy would show up in the copy if both pointed to the same
    // ring.
    source.conveyers.get(0)->get(0) = {9, 9};

    EXPECT_EQ(copy.index, 1);
    EXPECT_EQ(copy.link, 1);
    EXPECT_EQ(copy.initCandies[2][3].candyId, 5);
    EXPECT_EQ(copy.cells[2][4].nextConveyerPos, IntVec2(2, 3));
    EXPECT_EQ(copy.firstRow, 2);
    ASSERT_EQ(copy.conveyers.count, 1);
    EXPECT_EQ(ringAt(copy, 0), (std::vector<IntVec2>{{2, 3}, {2, 4}}));

    // This form returns a new list, and the caller owns both the list and its rings.
    pro::List<BoardInfo::Ring*>* fresh = copy.getConveyerList();
    copy.getConveyerList(*fresh); // replaces, never appends
    ASSERT_EQ(fresh->count, 1);
    EXPECT_NE(fresh->get(0), copy.conveyers.get(0));
    // The rings go first, since they can only be reached through the list.
    for (BoardInfo::Ring* ring : *fresh)
        delete ring;
    delete fresh;
}
