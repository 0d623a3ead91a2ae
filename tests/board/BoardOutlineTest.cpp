// Plates and outline pieces: which picture each piece of a cell shows, for hand-made and shipped shapes.
#include "BoardFixture.h"
#include "board/BorderCell.h"
#include "board/Cell.h"
#include "engine/render/Sprite.h"

#include <map>

namespace {

// Frames are cached under their full path, so lookups join this prefix, a short name and the
// ending .png.
const std::string kDir = "images/plist/tex_map/";

// Builds boards from text shapes or shipped levels and compares the drawn outline with the
// neighbours that are missing. buildShape makes the board, pieces reads a cell's outline back in
// child order, and nameOf turns each frame into a short name, so an expected outline can be
// written as a list of names.
class BoardOutlineTest : public BoardFixture {
protected:
    // A board whose playable cells are the '#' of rows (top first; missing rows and the columns
    // past a row's end are empty).
    void buildShape(std::vector<std::string> rows) {
        // Pads the shape to the full height, so that rows[r] below is valid for each board row.
        // Columns past a row's end are caught by the size check instead.
        rows.resize(kBoardRows, std::string(kBoardCols, '.'));
        LevelText text;
        text.boards =
            "\"boards\": [" +
            boardJson([&](int r, int c) { return c < int(rows[r].size()) && rows[r][c] == '#' ? 1 : 0; },
                      [](int, int) { return 255; }) +
            "]";
        loadLevelText(text.str());
        makeLayer();
        buildBoard();
    }
    // The short picture name each child of the cell's outline shows ("" for an empty piece).
    std::vector<std::string> pieces(int row, int col) const {
        std::vector<std::string> names;
        auto* outline = board->getCell(row, col)->findNode("border");
        // A cell without an outline gives an empty list, which differs from an outline whose
        // pieces show nothing, a list of "" entries.
        if (!outline) return names;
        for (engine::Node* child : outline->getChildren())
            names.push_back(nameOf(static_cast<engine::Sprite*>(child)->getSpriteFrame()));
        return names;
    }
    // Finds the name by comparing pointers with the cached frames. A frame outside kAll gives "?",
    // so an unexpected picture fails the comparison and is not mistaken for an empty piece.
    static std::string nameOf(const engine::SpriteFrame* frame) {
        if (!frame) return "";
        static const char* const kAll[] = {"borders_1",          "borders_2",          "borders_3",
                                           "borders_4",          "borders_5",          "borders_6",
                                           "borders_7",          "borders_8",          "borders_9",
                                           "interior_borders_1", "interior_borders_3", "interior_borders_7",
                                           "interior_borders_9", "cross_border_1",     "cross_border_2"};
        for (const char* name : kAll)
            if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kDir + name + ".png") == frame)
                return name;
        return "?";
    }
};

TEST_F(BoardOutlineTest, PiecesFollowTheMissingNeighbours) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    const std::string fill = "borders_5";
    // The picture numbers follow a numeric keypad: 5 is the fill, 8 the top edge, 6 the right, 2
    // the bottom, 4 the left, and 7, 9, 3 and 1 the corners clockwise from top left. A corner with
    // one of its two sides missing goes on with that side's edge, so the top edge case shows
    // borders_8 at both upper corners. An inner corner adds two fillers before its own piece,
    // which makes 11 entries instead of 9.
    const struct {
        const char* name;
        std::vector<std::string> shape;
        pro::IntVec2 cell;
        std::vector<std::string> expected; // centre, top, right, bottom, left, then corners (extras first)
    } cases[] = {
        {"lone cell",
         {"", "", "", "", "....#"},
         {4, 4},
         {fill, "borders_8", "borders_6", "borders_2", "borders_4", "borders_7", "borders_9", "borders_3",
          "borders_1"}},
        {"inside a 3 by 3 block",
         {"", "", "", "...###", "...###", "...###"},
         {4, 4},
         {fill, fill, fill, fill, fill, fill, fill, fill, fill}},
        {"top edge of a block",
         {"", "", "", "...###", "...###"},
         {3, 4},
         {fill, "borders_8", fill, fill, fill, "borders_8", "borders_8", fill, fill}},
        // The cell up-left is missing while both sides go on: an inner corner with its two fillers.
        {"inner corner",
         {"", "", "", "...##", "..###"},
         {4, 3},
         {fill, fill, fill, "borders_2", fill, "borders_4", "borders_8", "interior_borders_7", fill,
          "borders_2", "borders_2"}},
        // Touching only at a corner: the top corner draws the cross piece, the bottom one nothing.
        {"diagonal neighbours",
         {"", "", "", "...#", "....#", ".....#"},
         {4, 4},
         {fill, "borders_8", "borders_6", "borders_2", "borders_4", "cross_border_1", "borders_9", "",
          "borders_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buildShape(c.shape);
        EXPECT_EQ(pieces(c.cell.row, c.cell.col), c.expected);
        // The fixture is restarted by hand, so that the next shape starts without the board and
        // layer of this one.
        TearDown();
        SetUp();
    }
}

TEST_F(BoardOutlineTest, PlatesMakeACheckerboardAndTheOutlineIsScaledToTheCell) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    buildShape({"##", "##"});
    // Cells whose row and column add up to an even number get plate 1, the others plate 2.
    const std::map<std::pair<int, int>, const char*> plates = {{{0, 0}, "map_cell_1.png"},
                                                               {{0, 1}, "map_cell_2.png"},
                                                               {{1, 0}, "map_cell_2.png"},
                                                               {{1, 1}, "map_cell_1.png"}};
    for (const auto& [pos, frame] : plates) {
        Cell* cell = board->getCell(pos.first, pos.second);
        auto* plate = static_cast<engine::Sprite*>(cell->findNode("plate"));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kDir + frame));
        // The plate is drawn 75 units wide, the distance between neighbouring cells, so plates
        // meet without a gap.
        EXPECT_FLOAT_EQ(plate->getContentSize().width * plate->getScaleX(), 75.0f);
        EXPECT_EQ(plate->getPosition(), board->getCellPos(float(pos.first), float(pos.second)));
        engine::Node* outline = cell->findNode("border");
        EXPECT_FLOAT_EQ(outline->getScaleX(), 76.0f / 86.0f);
        EXPECT_FLOAT_EQ(outline->getScaleY(), 76.0f / 100.0f);
        // The outline comes first in the cell's nodes, ahead of the plate.
        EXPECT_EQ(cell->nodes[0], outline);
    }
    // Redrawing reuses the nodes.
    board->drawCell(board->getCell(0, 0), true);
    EXPECT_EQ(board->getCell(0, 0)->nodes.count, 2);
    // Four cells with a plate and an outline each make 8 nodes. A redraw that added nodes instead
    // of reusing them would raise this.
    EXPECT_EQ(layer->cellLayer->getChildrenCount(), 8u);
}

TEST_F(BoardOutlineTest, ShippedShapesGetAnOutlineMatchingTheirNeighbours) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    for (int number : {1, 3, 6, 10, 13}) {
        SCOPED_TRACE(number);
        loadShippedLevel(number);
        makeLayer();
        for (int b = 0; b < level->info.boardCount; ++b) {
            buildBoard(b);
            for (int r = 0; r < kBoardRows; ++r)
                for (int c = 0; c < kBoardCols; ++c) {
                    Cell* cell = board->getCell(r, c);
                    if (!cell->info.exists) {
                        // A cell outside the playfield draws nothing and stores no border bits.
                        EXPECT_EQ(cell->nodes.count, 0);
                        EXPECT_EQ(cell->border, 0);
                        continue;
                    }
                    auto* outline = static_cast<BorderCell*>(cell->findNode("border"));
                    ASSERT_NE(outline, nullptr);
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            if (!dx && !dy) continue;
                            // dy points up while rows count downward, so dy = 1 is row r - 1. The
                            // result is null past the edge of the grid, which the outline treats
                            // as a missing neighbour.
                            Cell* n = board->getCell(r - dy, c + dx);
                            EXPECT_EQ(outline->getNeiborValue(dx, dy) != 0, !n || !n->info.exists);
                        }
                    // The stored border must match a fresh calculation from the finished board,
                    // when all neighbours are known.
                    EXPECT_EQ(cell->border, cell->calcBorder(board));
                    EXPECT_NE(cell->findNode("plate"), nullptr);
                }
            // The level's next board replaces this one, so it is deleted first, and the null keeps
            // the freed pointer from being used.
            delete board;
            board = nullptr;
        }
        TearDown();
        SetUp();
    }
}

TEST(BorderCellTest, NeighbourValuesAreReadByOffset) {
    // This test has no fixture, so it resets the director itself before creating a node.
    engine::Director::getInstance().reset();
    BorderCell* cell = BorderCell::create();
    // The eight values run clockwise from the upper left: 1 is (-1, 1), 4 is the right side (1, 0)
    // and 8 the left side (-1, 0). The centre and offsets of two or more read as 0.
    cell->setBorder(1, 2, 3, 4, 5, 6, 7, 8);
    const struct {
        int dx, dy, value;
    } cases[] = {{-1, 1, 1},  {0, 1, 2},  {1, 1, 3}, {1, 0, 4}, {1, -1, 5}, {0, -1, 6},
                 {-1, -1, 7}, {-1, 0, 8}, {0, 0, 0}, {2, 0, 0}, {0, -2, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(cell->getNeiborValue(c.dx, c.dy), c.value) << c.dx << "," << c.dy;
    // Lets the autoreleased node go.
    engine::Director::getInstance().reset();
}

} // namespace
