// Building a board from a level: cells, warps, roll tiles, starting candies and their layers.
#include "BoardFixture.h"
#include "board/BorderCell.h"
#include "board/Cell.h"
#include "candy/BigCandySprite.h"
#include "engine/render/Sprite.h"

namespace {

// Map word bit fields.
long long cellWord(int warpIn = 0, int warpOut = 0, int expand = 0, int groundLevel = 0) {
    // Bit 0 marks the cell as existing; the arguments are shifted to their own bits without
    // masking, so a value too wide would run into the next field. cellWord(3, 0) is 1 | 768 = 769.
    // Fields without an argument, such as gravity at bit 20, are or-ed in by the caller.
    return 1 | (expand << 4) | (warpIn << 8) | (warpOut << 14) | (groundLevel << 24);
}

class BoardBuildTest : public BoardFixture {
protected:
    // Runs the path from level text to a standing board, in the order text, layer, board; both
    // functions give one word for each cell. In the layout, 255 leaves a cell without a candy and
    // 0 asks for a random colour.
    void build(const std::function<long long(int, int)>& map,
               const std::function<long long(int, int)>& layout,
               std::initializer_list<std::pair<int, int>> goals = {{3, 5}}) {
        LevelText text;
        text.targets = LevelText::targetList(goals);
        text.boards = "\"boards\": [" + boardJson(map, layout) + "]";
        loadLevelText(text.str());
        makeLayer();
        buildBoard();
    }
    // Compares frame objects and not names, so it relies on the cache handing out the same object
    // that the cell's sprite was given. Callers look at pictures first, because without the sprite
    // sheets there is no frame to find.
    static bool hasTile(Cell* cell, const char* frame) {
        const engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        for (engine::Node* node : cell->nodes)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getSpriteFrame() == f)
                return true;
        return false;
    }
};

// Two entrances share number 3 with one exit at (7, 4). Both link forward to it, but the exit
// holds a single link back, which goes to (2, 1), the first entrance in reading order. The exit at
// (6, 6) is alone with number 5, so building resets that number to 0.
TEST_F(BoardBuildTest, WarpsLinkToTheFirstPartnerAndLoseNumbersWithoutOne) {
    build(
        [](int r, int c) {
            if (r == 2 && (c == 1 || c == 5)) return cellWord(3, 0);
            if (r == 7 && c == 4) return cellWord(0, 3);
            if (r == 6 && c == 6) return cellWord(0, 5);
            return cellWord();
        },
        [](int, int) { return 255; });
    Cell* exit = board->getCell(7, 4);
    EXPECT_EQ(board->getCell(2, 1)->warpOutCell, exit);
    EXPECT_EQ(board->getCell(2, 5)->warpOutCell, exit);
    EXPECT_EQ(exit->warpInCell, board->getCell(2, 1));
    Cell* lonely = board->getCell(6, 6);
    EXPECT_EQ(lonely->info.warpOut, 0);
    if (!pictures) return;
    EXPECT_TRUE(hasTile(exit, "images/plist/tex_map/tile_warp_2.png"));
    EXPECT_TRUE(hasTile(board->getCell(2, 5), "images/plist/tex_map/tile_warp_1.png"));
    EXPECT_FALSE(hasTile(lonely, "images/plist/tex_map/tile_warp_2.png"));
}

// A roll stays only when the cell it points at is on the board but missing from the map. Value 1
// points up and 4 down: (0, 1) has no row above it and (1, 2) has an existing cell below, so both
// drop to 0, while (3, 3) faces the missing (4, 3) and keeps its 4.
TEST_F(BoardBuildTest, RollTilesStayOnlyWhereTheyCanUnroll) {
    // Rows 0..3 exist except (2, 6) and (3, 6); rows below are missing.
    build(
        [](int r, int c) -> long long {
            if (r > 3 || (c == 6 && r >= 2)) return 0;
            if (r == 0 && c == 1) return cellWord(0, 0, 1); // nothing above row 0
            if (r == 1 && c == 2) return cellWord(0, 0, 4); // the cell below exists
            if (r == 3 && c == 3) return cellWord(0, 0, 4);
            if (r == 1 && c == 6) return cellWord(0, 0, 4);
            return cellWord();
        },
        [](int, int) { return 255; });
    EXPECT_EQ(board->getCell(0, 1)->info.expand, 0);
    EXPECT_EQ(board->getCell(1, 2)->info.expand, 0);
    Cell* roll = board->getCell(3, 3);
    EXPECT_EQ(roll->info.expand, 4);
    if (pictures) {
        ASSERT_NE(roll->findNode("expand"), nullptr);
    }
    EXPECT_FALSE(board->getCell(4, 3)->info.exists);

    // Something destroyed on the roll unrolls it one cell.
    roll->destroyBottom(1, false);
    // The hit makes (4, 3) exist with the old cell's gravity. The roll moves on rather than being
    // copied: the 4 is now here and the old cell is left with 0.
    Cell* grown = board->getCell(4, 3);
    EXPECT_TRUE(grown->info.exists);
    EXPECT_EQ(grown->info.gravity, roll->info.gravity);
    EXPECT_EQ(grown->info.expand, 4);
    EXPECT_EQ(roll->info.expand, 0);
    if (pictures) {
        EXPECT_EQ(roll->findNode("expand"), nullptr);
        EXPECT_NE(grown->findNode("expand"), nullptr);
        EXPECT_NE(grown->findNode("plate"), nullptr);
        // The outline of the old cell no longer ends below it.
        auto* outline = static_cast<BorderCell*>(roll->findNode("border"));
        EXPECT_EQ(outline->getNeiborValue(0, -1), 0);
    }

    // A hit on a cell without a roll changes nothing.
    board->getCell(0, 0)->destroyBottom(2, false);
    EXPECT_FALSE(board->getCell(1, 0)->info.expand);
}

TEST_F(BoardBuildTest, BeltsExitsAndWarpsAreDrawnTurnedWithTheirCell) {
    if (!pictures) GTEST_SKIP() << kNoPictures;
    // A counter-clockwise ring of four corner belts (kinds 5 to 8 draw a mirrored belt picture),
    // drop exits with gravity 2 (one with its mark hidden), a warp entrance fed from the right.
    const int belts[2][2] = {{8, 5}, {7, 6}};
    build(
        [&](int r, int c) -> long long {
            // The cast comes before the shift because kind 8 moved up 28 bits is 2147483648, one
            // more than a 32-bit int can hold.
            if (r >= 1 && r <= 2 && c >= 1 && c <= 2)
                return cellWord() | (long long)belts[r - 1][c - 1] << 28;
            if (r == 6 && c == 0) return cellWord() | 1 << 3 | 2 << 20;
            if (r == 6 && c == 1) return cellWord() | 1 << 2 | 1 << 3;
            if (r == 7 && c == 7) return cellWord(4) | 8 << 20;
            if (r == 8 && c == 7) return cellWord(0, 4);
            return cellWord();
        },
        [](int, int) { return 255; });
    ASSERT_EQ(layer->conveyorLayer->getChildrenCount(), 8u);
    // The layer holds two sprites for each belt, the belt first and its arrow second, so four
    // corners give 8 children and the loop steps by two. Only the belt picture is mirrored; the
    // arrow has a picture of its own for the turn.
    for (int i = 0; i < 8; i += 2) {
        auto* belt = static_cast<engine::Sprite*>(layer->conveyorLayer->getChildren()[size_t(i)]);
        auto* arrow = static_cast<engine::Sprite*>(layer->conveyorLayer->getChildren()[size_t(i) + 1]);
        EXPECT_TRUE(belt->isFlippedX());
        EXPECT_FALSE(arrow->isFlippedX());
        EXPECT_EQ(belt->getPosition(), arrow->getPosition());
    }
    EXPECT_TRUE(hasTile(board->getCell(1, 1), "images/plist/img_candy/tile_movecorner_TR_2.png"));
    EXPECT_TRUE(hasTile(board->getCell(1, 1), "images/plist/img_candy/tile_movecorner_TL_down.png"));

    ASSERT_EQ(layer->markerLayer->getChildrenCount(), 1u);
    engine::Node* mark = layer->markerLayer->getChildren()[0];
    EXPECT_EQ(mark->getPosition(), board->getCellPos(6, 0));
    EXPECT_FLOAT_EQ(mark->getRotation(), -90.0f);
    EXPECT_EQ(board->getCell(6, 0)->nodes[2], mark); // after the outline and the plate
    EXPECT_EQ(board->getCell(6, 1)->nodes.count, 2); // outline and plate only

    ASSERT_TRUE(hasTile(board->getCell(7, 7), "images/plist/tex_map/tile_warp_1.png"));
    EXPECT_FLOAT_EQ(board->getCell(7, 7)->nodes[2]->getRotation(), 90.0f);
}

TEST_F(BoardBuildTest, StartingCandiesOfAShippedLevelStandCentredOnTheirCells) {
    loadShippedLevel(1);
    makeLayer();
    buildBoard();
    int placed = 0;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            CandySprite* candy = board->getCandy(r, c);
            if (!board->getCell(r, c)->info.exists) {
                EXPECT_EQ(candy, nullptr);
                continue;
            }
            ASSERT_NE(candy, nullptr) << r << "," << c;
            ++placed;
            // Level 1 writes every colour into its layout.
            EXPECT_EQ(int(candy->kind.color), board->initCandies[r][c].color);
            EXPECT_EQ(candy->getParent(), layer->candyLayer);
            EXPECT_EQ(candy->getPosition(), board->getCellPos(float(r), float(c)));
            EXPECT_EQ(candy->row, r);
            EXPECT_EQ(candy->state, CandySprite::Idle);
            EXPECT_EQ(candy->board, board);
        }
    // Keeps the loop from passing on an empty board: level 1 uses 49 of the 90 cells.
    EXPECT_EQ(placed, 49);
}

// Looking up and left from each cell covers every pair of side-by-side cells once, so no two
// neighbours share a colour and the board cannot start with a finished line. Row 0 and column 0
// skip the neighbour they lack.
TEST_F(BoardBuildTest, RandomStartingColoursDifferFromTheCandiesAboveAndLeft) {
    build([](int, int) { return cellWord(); }, [](int, int) { return 0; });
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const CandyColor color = board->getCandy(r, c)->kind.color;
            EXPECT_NE(color, CandyColor::None);
            if (r > 0) {
                EXPECT_NE(color, board->getCandy(r - 1, c)->kind.color);
            }
            if (c > 0) {
                EXPECT_NE(color, board->getCandy(r, c - 1)->kind.color);
            }
        }
}

TEST_F(BoardBuildTest, LayersAndMultiCellCandiesComeFromTheLayoutWord) {
    // (1, 1): jelly of level 2 under a red candy with ice 2 and ropes 1; ground 2 under (5, 5).
    // (3, 4): a vault written on its top-left cell.
    const long long layered = 1 | (3 << 8) | (3 << 12) | (2 << 16) | (1 << 18);
    // The ground comes from the map word at bit 24, everything else here from the layout word. In
    // layered, 3 << 12 gives the level 2 jelly, 2 << 16 the ice and 1 << 18 the ropes; the field
    // at bit 12 holds 1 for the plain tile at (2, 2).
    build([](int r, int c) { return r == 5 && c == 5 ? cellWord(0, 0, 0, 2) : cellWord(); },
          [=](int r, int c) -> long long {
              if (r == 1 && c == 1) return layered;
              if (r == 2 && c == 2) return 255 | (1 << 12) | (1 << 20); // a tile and a chain, no candy
              if (r == 3 && c == 4) return 25;
              return 255;
          });
    Cell* cell = board->getCell(1, 1);
    ASSERT_NE(cell->getBottomCandy(), nullptr);
    EXPECT_EQ(cell->getBottomCandy()->kind, kindOf(CandyType::Jelly, CandyColor::None, 2));
    EXPECT_EQ(cell->getBottomCandy()->getParent(), layer->bottomLayer);
    // Covers are stacked from the bottom up: the ice is entry 0 and the ropes lie over it as the
    // topmost candy.
    ASSERT_EQ(board->topCandies[1][1].count, 2);
    EXPECT_EQ(board->topCandies[1][1][0]->kind, kindOf(CandyType::Frozen, CandyColor::None, 2));
    EXPECT_EQ(cell->getTopmostCandy()->kind, kindOf(CandyType::Tied, CandyColor::None, 1));
    EXPECT_EQ(cell->getTopmostCandy()->getParent(), layer->topLayer);
    EXPECT_EQ(cell->matchBlock, 2);
    EXPECT_EQ(cell->moveBlock, 3);
    EXPECT_EQ(cell->swapBlock, 3);
    EXPECT_EQ(cell->getCandy()->kind.color, CandyColor::Red);

    Cell* chained = board->getCell(2, 2);
    EXPECT_EQ(chained->getCandy(), nullptr);
    EXPECT_TRUE(chained->getBottomTileFlag());
    EXPECT_EQ(chained->matchBlock, 1);

    CandySprite* ground = board->getGroundCandy(5, 5);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->kind, kindOf(CandyType::Ground, CandyColor::None, 2));
    EXPECT_EQ(ground->getParent(), layer->groundLayer);

    auto* master = dynamic_cast<BigCandySprite*>(board->getCandy(3, 4));
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->isMaster());
    EXPECT_EQ(master->kind.level, 0);
    // The vault's word stands on (3, 4) alone, and building fills the other three cells with
    // pieces of level 1 that point back to the level 0 master. The position checked below is
    // halfway between rows 3 and 4 and columns 4 and 5.
    for (const pro::IntVec2 part : {pro::IntVec2{3, 5}, pro::IntVec2{4, 4}, pro::IntVec2{4, 5}}) {
        auto* piece = dynamic_cast<BigCandySprite*>(board->getCandy(part.row, part.col));
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(piece, master);
        EXPECT_EQ(piece->getMaster(), master);
        EXPECT_EQ(piece->kind.level, 1);
        EXPECT_EQ(piece->image, nullptr); // the master draws the whole vault
    }
    // A 2 by 2 picture stands at the middle of its four cells.
    EXPECT_EQ(master->getPosition(), board->getCellPos(3.5f, 4.5f));
    EXPECT_EQ(board->getCandy(5, 4), nullptr);
}

// Cell (0, 0) carries a ground, a tile and ice besides its random candy, and the other 89 cells
// one candy each, which gives 90 plain candies and one of each extra kind in the pools.
TEST_F(BoardBuildTest, DestroyingTheBoardGivesItsCandiesBackToThePools) {
    build([](int r, int c) { return r == 0 && c == 0 ? cellWord(0, 0, 0, 1) : cellWord(); },
          [](int r, int c) { return r == 0 && c == 0 ? 0 | (1 << 12) | (1 << 16) : 0; });
    // The pointer is cleared so that nothing in the fixture can use the deleted board. The layer
    // stays, and its empty candy layer shows that the sprites were taken out of the scene too.
    delete board;
    board = nullptr;
    SpawnManager& factory = *SpawnManager::getInstance();
    EXPECT_EQ(factory.getCandyPoolSize(CandyType::Color), 90);
    EXPECT_EQ(factory.getCandyPoolSize(CandyType::Tile), 1);
    EXPECT_EQ(factory.getCandyPoolSize(CandyType::Frozen), 1);
    EXPECT_EQ(factory.getCandyPoolSize(CandyType::Ground), 1);
    EXPECT_EQ(layer->candyLayer->getChildrenCount(), 0u);
}

} // namespace
