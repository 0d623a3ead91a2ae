// Geometry and the query operations every board rule uses.
#include "BoardFixture.h"
#include "board/Cell.h"

namespace {

// Checks the lookups the board rules build on: cell positions, neighbours, filtered lists of cells
// and candies, the quiet check, hits on the floor and border bits. The tests start from an empty
// board and place the few candies they need, so the expected counts can be read off the test
// itself.
class BoardQueryTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // board would still be built for a skipped test.
        if (IsSkipped()) return;
        buildEmptyBoard({{3, 5}, {31, 2}});
    }
};

TEST_F(BoardQueryTest, CellPositionsStackBoardsThirteenRowsApart) {
    const struct {
        int board;
        float row, col;
        engine::Vec2 pos;
    } cases[] = {{0, 0, 0, {0, 0}},           {0, 2, 3, {225, -150}}, {0, 9, 8, {600, -675}},
                 {0, 2.5f, 1, {75, -187.5f}}, {1, 0, 0, {0, -975}},   {1, 4, 2, {150, -1275}}};
    for (const auto& c : cases) {
        BoardInfo info;
        info.index = c.board;
        Board other(info, game);
        other.layer = layer;
        // x is 75 per column and y is -75 per row, less 975 for each board: row 4, column 2 of
        // board 1 gives 150 and -300 - 975 = -1275. Fractional rows are valid, and 2.5 gives
        // -187.5.
        EXPECT_EQ(other.getCellPos(c.row, c.col), c.pos) << c.board << " " << c.row << "," << c.col;
    }
    // In scene coordinates the layer's own placement is added.
    layer->setPosition(100.0f, 900.0f);
    // Cell (2, 3) lies at (225, -150) in the layer, and the layer's (100, 900) makes it (325,
    // 750).
    EXPECT_EQ(board->getCellWorldPos({2, 3}), engine::Vec2(325.0f, 750.0f));
}

TEST_F(BoardQueryTest, NeighbourPositionsStayOnTheGrid) {
    const struct {
        pro::IntVec2 from;
        pro::Direction d;
        bool ok;
        pro::IntVec2 out;
    } cases[] = {{{4, 4}, pro::Direction::Up, true, {3, 4}},   {{4, 4}, pro::Direction::Right, true, {4, 5}},
                 {{0, 4}, pro::Direction::Up, false, {-1, 4}}, {{9, 8}, pro::Direction::Down, false, {10, 8}},
                 {{4, 4}, pro::Direction(3), false, {4, 4}},   {{4, 4}, pro::Direction::None, false, {4, 4}}};
    for (const auto& c : cases) {
        // The odd start value shows that out is written on failure too. A step off the grid stores
        // the position outside it, such as (-1, 4), and an invalid direction stores the starting
        // cell, so callers must go by the returned bool.
        pro::IntVec2 out{-7, -7};
        EXPECT_EQ(Board::getNeighborPos(c.from, c.d, &out), c.ok) << int(c.d);
        EXPECT_EQ(out, c.out) << int(c.d);
    }
    EXPECT_EQ(board->getNeighborCell(board->getCell(0, 0), pro::Direction8::UpLeft), nullptr);
    EXPECT_EQ(board->getNeighborCell(pro::IntVec2{5, 5}, pro::Direction8::DownRight), board->getCell(6, 6));
    EXPECT_EQ(board->getNeighborCell(pro::IntVec2{5, 5}, pro::Direction8(3)), nullptr);
    EXPECT_EQ(board->getCell(10, 0), nullptr);
    EXPECT_EQ(board->getCandy(-1, 3), nullptr);
}

TEST_F(BoardQueryTest, NeighbourQueriesNeverAppendTwice) {
    CandySprite* centre = place(4, 4, kindOf(CandyType::Color, CandyColor::Red));
    for (pro::IntVec2 p : {pro::IntVec2{3, 4}, {4, 3}, {5, 4}})
        place(p.row, p.col, kindOf(CandyType::Color, CandyColor::Blue));
    auto any = [](Cell*, CandySprite*) { return true; };
    pro::List<CandySprite*> candies;
    board->getNeighborCandies(centre, any, candies);
    board->getNeighborCandies(centre, any, candies);
    // Three neighbours hold a candy and the right one is empty. The second call finds the same
    // three and adds none.
    ASSERT_EQ(candies.count, 3);
    EXPECT_EQ(candies[0], board->getCandy(3, 4)); // up, left, down, right
    EXPECT_EQ(candies[1], board->getCandy(4, 3));
    pro::List<Cell*> cells;
    board->getNeighborCells(board->getCell(4, 4), any, cells);
    board->getNeighborCells(board->getCell(4, 4), any, cells);
    EXPECT_EQ(cells.count, 4); // empty cells count too
    pro::List<Cell*> withCandy;
    // The return value is the number of cells added by this call, not the length of the list:
    // first the centre and its three neighbours, then 0 because they are already in it.
    EXPECT_EQ(board->getCells([](Cell* c) { return c->getCandy() != nullptr; }, withCandy, true), 4);
    EXPECT_EQ(board->getCells([](Cell* c) { return c->getCandy() != nullptr; }, withCandy, true), 0);
}

TEST_F(BoardQueryTest, QuietOnlyWhileEveryMainCandyIsIdle) {
    CandySprite* a = place(1, 1, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* b = place(8, 7, kindOf(CandyType::Color, CandyColor::Green));
    EXPECT_TRUE(board->checkQuiet());
    // One busy candy anywhere is enough to make the board not quiet; a stays idle throughout.
    for (int state : {CandySprite::Moving, CandySprite::Destroying}) {
        b->state = state;
        EXPECT_FALSE(board->checkQuiet()) << state;
    }
    b->state = CandySprite::Converted;
    EXPECT_TRUE(board->checkQuiet());
    // Candies being destroyed are not alive.
    a->destroyDelay(1.0f, 1, ExplosionReason::Blast, 0, false, CandyColor::None);
    pro::List<CandySprite*> alive;
    // a has a whole second left before it goes but is already left out, while b counts although
    // its state is Converted.
    EXPECT_EQ(board->getAliveCandies([](Cell*, CandySprite*) { return true; }, alive, false), 1);
    EXPECT_EQ(alive[0], b);
}

TEST_F(BoardQueryTest, FloorHitsLayTilesOnlyWhereNothingCoversTheFloor) {
    ProbeCandy* stone = placeProbe(3, 3, kindOf(CandyType::Stone));
    // Set by hand, so the test depends on the flag and not on what a stone does by itself.
    stone->coversFloor = true;
    board->getCell(3, 3)->destroyBottom(1, true);
    EXPECT_EQ(board->getBottomCandy(3, 3), nullptr);

    Cell* open = board->getCell(3, 4);
    // The bool decides whether a hit may lay a tile on bare floor. With false the cell stays bare,
    // with true the next hit lays one.
    open->destroyBottom(2, false);
    EXPECT_EQ(open->getBottomCandy(), nullptr);
    open->destroyBottom(3, true);
    ASSERT_TRUE(open->getBottomTileFlag());
    // The second target starts at 2 in SetUp, and one laid tile brings it to 1.
    EXPECT_EQ(level->targets[1].remaining, 1);
    // An existing tile stays as it is.
    CandySprite* tile = open->getBottomCandy();
    open->destroyBottom(4, true);
    EXPECT_EQ(open->getBottomCandy(), tile);
    EXPECT_FALSE(tile->destroyed);

    // Other floor layers are hit.
    CandySprite* jelly = board->addNewBottomCandy(5, 5, kindOf(CandyType::Jelly, CandyColor::None, 1));
    // The flag concerns laying tiles only: a jelly is destroyed by a hit that passes false.
    board->getCell(5, 5)->destroyBottom(5, false);
    EXPECT_TRUE(jelly->destroyed);

    // A covering top layer shields the floor as well.
    CandySprite* shielded = board->addNewBottomCandy(6, 6, kindOf(CandyType::Jelly, CandyColor::None, 1));
    board->addNewTopCandy(6, 6, kindOf(CandyType::Frozen, CandyColor::None, 1));
    // The frozen layer on top takes the floor out of reach, so the jelly below survives even a hit
    // that may lay tiles.
    board->getCell(6, 6)->destroyBottom(6, true);
    EXPECT_FALSE(shielded->destroyed);
}

TEST_F(BoardQueryTest, ACellKnowsItsEightNeighbours) {
    const Cell* cell = board->getCell(4, 4);
    const struct {
        const Cell* got;
        int row, col;
    } cases[] = {{cell->getTopCell(), 3, 4},         {cell->getLeftCell(), 4, 3},
                 {cell->getBottomCell(), 5, 4},      {cell->getRightCell(), 4, 5},
                 {cell->getTopLeftCell(), 3, 3},     {cell->getLeftBottomCell(), 5, 3},
                 {cell->getBottomRightCell(), 5, 5}, {cell->getRightTopCell(), 3, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.got, board->getCell(c.row, c.col)) << c.row << "," << c.col;
    // (9, 0) is the bottom left corner of the grid, so its lower left neighbour is null and
    // callers must check for that.
    EXPECT_EQ(board->getCell(9, 0)->getLeftBottomCell(), nullptr);
}

TEST_F(BoardQueryTest, TheBorderNamesEachMissingNeighbourByItsDirection) {
    const struct {
        int dRow, dCol;
        pro::Direction8 bit;
    } cases[] = {{-1, 0, pro::Direction8::Up},       {0, -1, pro::Direction8::Left},
                 {1, 0, pro::Direction8::Down},      {0, 1, pro::Direction8::Right},
                 {-1, -1, pro::Direction8::UpLeft},  {1, -1, pro::Direction8::DownLeft},
                 {1, 1, pro::Direction8::DownRight}, {-1, 1, pro::Direction8::UpRight}};
    const Cell* cell = board->getCell(4, 4);
    for (const auto& c : cases) {
        Cell* missing = board->getCell(4 + c.dRow, 4 + c.dCol);
        // One neighbour is taken away at a time and put back afterwards. Otherwise the bits would
        // add up and no longer equal a single direction.
        missing->info.exists = false;
        EXPECT_EQ(int(cell->calcBorder(board)), int(c.bit)) << c.dRow << "," << c.dCol;
        missing->info.exists = true;
    }
    // Off the grid counts as missing; a cell outside the playfield has no border.
    EXPECT_EQ(int(board->getCell(0, 0)->calcBorder(board)),
              int(pro::Direction8::Up) | int(pro::Direction8::Left) | int(pro::Direction8::UpLeft) |
                  int(pro::Direction8::DownLeft) | int(pro::Direction8::UpRight));
    // The cell's own absence decides here: its neighbours exist, and the result is still 0.
    board->getCell(5, 5)->info.exists = false;
    EXPECT_EQ(int(board->getCell(5, 5)->calcBorder(board)), 0);
}

TEST_F(BoardQueryTest, DelayedFloorHitsWaitForTheirTime) {
    Cell* cell = board->getCell(6, 2);
    // After one step the floor is still bare. The 0.25 s that follow pass the 0.2 s delay, and the
    // tile appears because the hit was allowed to lay one.
    cell->destroyDelay(0.2f, 1, true, pro::TDirectionAll);
    step();
    EXPECT_EQ(cell->getBottomCandy(), nullptr);
    stepSeconds(0.25f);
    EXPECT_TRUE(cell->getBottomTileFlag());
}

} // namespace
