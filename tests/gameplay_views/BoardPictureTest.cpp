// A starter board drawn by the real GL renderer offscreen: plates and outline join without gaps and
// candies stand centred on their cells. The pictures are kept beside the test for a look.
#include "board/Cell.h"
#include "engine_render/OffscreenFixture.h"
#include "gameplay_views/LayerFixture.h"

namespace {

class BoardPictureTest : public OffscreenFixture<LayerFixture> {
protected:
    // Draws a shipped level's first board centred on the screen.
    engine::Image draw(int number) {
        loadShippedLevel(number);
        makeLayer();
        buildBoard();
        layer->setPosition(gMatchCenterPos - layer->getBoardCenter(board));
        stepSeconds(1.0f); // past the spawn animations of animated candies
        return capture(scene,
                       std::string(GS_BOARD_SHOT_DIR) + "/board_level_" + std::to_string(number) + ".png");
    }
    // The pixel under a point of the board root (y up).
    uint32_t at(const engine::Image& image, const engine::Vec2& boardPoint) const {
        const engine::Vec2 p = layer->getPosition() + boardPoint;
        return image.pixelAt(int(p.x * float(image.getWidth()) / 720.0f),
                             int((1280.0f - p.y) * float(image.getHeight()) / 1280.0f));
    }
    static bool isClear(uint32_t rgba) { return (rgba >> 8) == 0; }
};

TEST_F(BoardPictureTest, PlatesAndOutlineJoinAndCandiesSitOnTheirCells) {
    for (int number : {6, 10, 3}) {
        SCOPED_TRACE(number);
        const engine::Image image = draw(number);
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                Cell* cell = board->getCell(r, c);
                const engine::Vec2 centre = board->getCellPos(float(r), float(c));
                if (!cell->info.exists) {
                    // Far from every playable cell there is only the clear screen.
                    bool nearPlayable = false;
                    for (int dr = -1; dr <= 1; ++dr)
                        for (int dc = -1; dc <= 1; ++dc)
                            if (Cell* n = board->getCell(r + dr, c + dc); n && n->info.exists)
                                nearPlayable = true;
                    if (!nearPlayable) {
                        EXPECT_TRUE(isClear(at(image, centre))) << r << "," << c;
                    }
                    continue;
                }
                // The candy's picture covers the cell's centre, and the tray shows at every edge
                // a playable neighbour shares: no seam of clear screen between cells.
                EXPECT_FALSE(isClear(at(image, centre))) << r << "," << c;
                CandySprite* candy = cell->getCandy();
                if (candy) {
                    EXPECT_EQ(candy->getPosition(), centre);
                }
                for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
                    Cell* n = board->getCell(r + dr, c + dc);
                    if (!n || !n->info.exists) continue;
                    const engine::Vec2 edge = centre + engine::Vec2(37.5f * float(dc), -37.5f * float(dr));
                    EXPECT_FALSE(isClear(at(image, edge))) << r << "," << c << " toward " << dr << "," << dc;
                }
            }
        TearDown();
        SetUp();
    }
}

// The obstacle workshop levels (76-90), two obstacles each: every object, layer and floor on them has
// a picture of its own drawn over its cell (the pictures are kept for a look at phone size).
TEST_F(BoardPictureTest, EveryObstacleOfTheWorkshopLevelsIsDrawnOnItsCell) {
    for (int number = 76; number <= 90; ++number) {
        SCOPED_TRACE(number);
        const engine::Image image = draw(number);
        int objects = 0;
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c) {
                Cell* cell = board->getCell(r, c);
                if (!cell->info.exists) continue;
                std::vector<CandySprite*> shown;
                CandySprite* main = cell->getCandy();
                // A 2x2 object is drawn by its master only.
                const bool isPart = main && isMultiCellCandyType(main->kind.type) && main->kind.level != 0;
                if (main && main->kind.type != CandyType::Color && !isPart) shown.push_back(main);
                for (CandySprite* layer :
                     {cell->getBottomCandy(), cell->getTopmostCandy(), cell->getGroundCandy()})
                    if (layer) shown.push_back(layer);
                for (CandySprite* candy : shown) {
                    SCOPED_TRACE(int(candy->kind.type));
                    ASSERT_NE(candy->image, nullptr) << r << "," << c;
                    EXPECT_TRUE(candy->image->isVisible());
                    EXPECT_FALSE(isClear(at(image, candy->getPosition()))) << r << "," << c;
                    ++objects;
                }
            }
        EXPECT_GT(objects, 0);
        TearDown();
        SetUp();
    }
}

} // namespace
