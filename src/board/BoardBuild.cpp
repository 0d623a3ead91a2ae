/*
 * Builds a board's cells and starting candies from the level's description and draws the cells
 * through the view. initWithLevel sets the order: cells are created, then linked, then drawn, and
 * only then filled with candies. Linking comes before drawing because it clears warp numbers and
 * roll flags that lead nowhere, and the drawing code trusts what is left. The drawing methods keep
 * their nodes on the cell, some by name, so drawCell can run again later. The addNew methods at
 * the end let the view make a candy and then enter it in the board's own layers.
 */
#include "board/Board.h"

#include <algorithm>
#include <functional>

#include "board/BoardRules.h"
#include "board/BorderCell.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BigCandySprite.h"
#include "candy/CandySprite.h"
#include "engine/render/Sprite.h"
#include "level/Level.h"
#include "pro/Util.h"

// Building a board from its description and drawing its cells.

using board_rules::colorOf;

namespace {

constexpr const char* kDropExitMark = "effect/drop_out.csb";
constexpr const char* kWarpInTile = "images/plist/tex_map/tile_warp_1.png";
constexpr const char* kWarpOutTile = "images/plist/tex_map/tile_warp_2.png";
constexpr const char* kPlates[2] = {"images/plist/tex_map/map_cell_1.png",
                                    "images/plist/tex_map/map_cell_2.png"};
constexpr const char* kRollDown = "images/plist/img_candy/tile_roll.png";
constexpr const char* kRollUp = "images/plist/img_candy/tile_roll_2.png";
// These z values share the cell layer: a roll tile lies lowest, then the outline, the plate and a
// warp tile on top.
constexpr int kWarpTileZ = 2;
constexpr int kOutlineZ = 0;
constexpr int kPlateZ = 1;
constexpr int kRollTileZ = -1;

// The order drawCell redraws the neighbours in.
constexpr pro::Direction8 kEight[] = {
    pro::Direction8::Up,     pro::Direction8::Left,     pro::Direction8::Down,      pro::Direction8::Right,
    pro::Direction8::UpLeft, pro::Direction8::DownLeft, pro::Direction8::DownRight, pro::Direction8::UpRight};

// The outline flags in setBorder's order, as (dRow, dCol).
constexpr pro::IntVec2 kOutlineSteps[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                           {1, 1},   {1, 0},  {1, -1}, {0, -1}};

// Pictures on a cell turn with the way its candies fall (they are drawn for a fall from above).
float gravityRotation(int gravity) {
    // A gravity other than 2, 4 or 8 leaves the picture unturned.
    switch (gravity) {
    case 2:
        return -90.0f;
    case 4:
        return 180.0f;
    case 8:
        return 90.0f;
    default:
        return 0.0f;
    }
}

// The bottom layer a layout code asks for; type None for none.
CandyKind bottomKind(int code) {
    if (code == 1) return {CandyType::Tile, CandyColor::None, 0};
    // The level restarts at 1 within a range: code 3 gives jelly of level 2, and code 5 gives an
    // ice cookie of level 1.
    if (code >= 2 && code <= 4) return {CandyType::Jelly, CandyColor::None, code - 1};
    if (code >= 5 && code <= 7) return {CandyType::IceCookie, CandyColor::None, code - 4};
    return {};
}

} // namespace

// --- Building ---

void Board::initWithLevel(Level* lvl) {
    level = lvl;
    // Lava broken in an earlier level must not hold back this board's first spread.
    context.lavaExploded = 0;
    // The whole grid must exist before linking, since a cell may be linked to one that comes later
    // in the grid.
    createCells();
    linkCells();
    for (auto& row : grid)
        for (Cell* cell : row) {
            // Neighbours are left out because this loop reaches them itself; drawCell skips
            // missing cells.
            drawCell(cell, false);
            if (cell->info.exists) drawCellExtras(cell);
        }
    placeStartingCandies();
    enterCandies();
}

// Candies made by the addNew methods had this call once already, when later cells were still
// empty. It therefore reaches them twice during a build, and onEnterBoard has to bear the repeat.
void Board::enterCandies() {
    // Candies that link to their neighbours (padlocks and chains, a ground and its cookies) find
    // them only once every layer of every cell is placed.
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            // A candy whose own row and col differ from the slot is passed over, so one that fills
            // several slots is not entered once per slot.
            for (CandySprite* candy : {candies[r][c], groundCandies[r][c], bottomCandies[r][c]})
                if (candy && candy->row == r && candy->col == c) candy->onEnterBoard(this);
            for (CandySprite* top : topCandies[r][c])
                top->onEnterBoard(this);
        }
}

// The grid owns its cells: those of an earlier build are deleted here, so no pointer to a Cell may
// be kept across a rebuild. Missing cells get an object too, with exists false, which is why later
// loops use the slots without a null test.
void Board::createCells() {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            delete grid[r][c];
            grid[r][c] = new Cell(cells[r][c]);
            grid[r][c]->board = this;
        }
}

// False both for a hole in the board and for a position without a cell, so callers may ask about
// neighbours past the edge.
bool Board::cellExists(int row, int col) const {
    const Cell* cell = getCell(row, col);
    return cell && cell->info.exists;
}

void Board::linkCells() {
    for (auto& row : grid)
        for (Cell* cell : row) {
            CellInfo& info = cell->info;
            if (info.exists) linkWarps(cell);
            // A roll tile needs a missing cell on the side it unrolls toward.
            const bool upOpen = isOnGrid(info.row - 1, info.col) && !cellExists(info.row - 1, info.col);
            // The isOnGrid test matters because cellExists is also false past the edge: a cell in
            // the last row with expand 4 has no hole below it and loses its roll tile.
            const bool downOpen = isOnGrid(info.row + 1, info.col) && !cellExists(info.row + 1, info.col);
            const bool keep = info.exists && ((info.expand == 1 && upOpen) || (info.expand == 4 && downOpen));
            // After this, expand is 1, 4 or 0, and it is 0 for a missing cell.
            if (!keep) info.expand = 0;
            cell->border = cell->calcBorder(this);
        }
}

// The two ends are resolved separately, when each cell has its turn. A cell with warpIn 3 stores
// the cell whose warpOut is 3 in warpOutCell; that cell later stores the first one in warpInCell.
void Board::linkWarps(Cell* cell) {
    CellInfo& info = cell->info;
    // With duplicate numbers the first match in grid order wins, so two cells with warpIn 3 share
    // one exit, which points back only to the first of them.
    auto findFirst = [this](auto matches) -> Cell* {
        for (auto& row : grid)
            for (Cell* other : row)
                if (other->info.exists && matches(other->info)) return other;
        return nullptr;
    };
    // Cells are linked in order, so a number cleared here is no longer found by later cells.
    if (info.warpIn > 0) {
        cell->warpOutCell = findFirst([&](const CellInfo& o) { return o.warpOut == info.warpIn; });
        // A zero here also keeps drawCellExtras from drawing a warp tile for a link without a
        // partner.
        if (!cell->warpOutCell) info.warpIn = 0;
    }
    if (info.warpOut > 0) {
        cell->warpInCell = findFirst([&](const CellInfo& o) { return o.warpIn == info.warpOut; });
        if (!cell->warpInCell) info.warpOut = 0;
    }
}

// Returns null, with nothing added, when the picture can't be made or there is no parent, so
// callers test the result before using it.
engine::Node* Board::addTile(Cell* cell, const char* frame, const engine::Vec2& p, float rotation,
                             engine::Node* parent, int zOrder) {
    engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame);
    if (!tile || !parent) return nullptr;
    tile->setPosition(p);
    tile->setScale(layer->getBoardScale());
    tile->setRotation(rotation);
    parent->addChild(tile, zOrder);
    // The cell records the node as well as the parent, so anything that removes it must take it
    // out of both, as drawRollTile does.
    cell->addNode(tile);
    return tile;
}

// Meant to run once per cell and build: unlike drawCell it doesn't look for earlier nodes, so a
// second call would stack the same pictures again.
void Board::drawCellExtras(Cell* cell) {
    const CellInfo& info = cell->info;
    const engine::Vec2 p = getCellCenter(cell);
    const float rotation = gravityRotation(info.gravity);
    if (info.dropExit && !info.hideExitMark) {
        engine::Node* mark = pro::Util::loadCsb(kDropExitMark, "", true);
        mark->setPosition(p);
        mark->setScale(layer->getBoardScale());
        mark->setRotation(rotation);
        layer->getMarkerLayer()->addChild(mark);
        cell->addNode(mark);
    }
    if (info.warpIn >= 1) addTile(cell, kWarpInTile, p, rotation, layer->getCellLayer(), kWarpTileZ);
    if (info.warpOut >= 1) addTile(cell, kWarpOutTile, p, rotation, layer->getCellLayer(), kWarpTileZ);
    const int belt = int(info.conveyer);
    // belt may index the conveyor tables only once this test has passed.
    if (isConveyerType(info.conveyer)) {
        const std::string bg = std::string(kConveyerSpriteDir) + gszConveyerBgElems[belt];
        const std::string arrow = std::string(kConveyerSpriteDir) + gszConveyerChainElems[belt];
        if (auto* sprite = static_cast<engine::Sprite*>(
                addTile(cell, bg.c_str(), p, 0.0f, layer->getConveyorLayer(), 0)))
            sprite->setFlippedX(gConveyerBgFlipped[belt]);
        addTile(cell, arrow.c_str(), p, 0.0f, layer->getConveyorLayer(), 0);
    }
}

void Board::placeStartingCandies() {
    for (auto& row : grid)
        for (Cell* cell : row) {
            if (!cell->info.exists) continue;
            const int r = cell->info.row, c = cell->info.col;
            // The slot can be filled already by a part of a multi-cell candy whose top-left cell
            // came earlier; the layers below are still placed for such a cell.
            if (!candies[r][c]) placeMainCandy(r, c);
            placeLayers(cell);
        }
}

void Board::placeMainCandy(int r, int c) {
    // The grid is filled row by row from the left, so the candies above and to the left are in
    // place when their colours are passed on.
    const CandyKind kind = level->getInitCandyKind(*context.random, *this, {r, c},
                                                   colorOf(getCandy(r - 1, c)), colorOf(getCandy(r, c - 1)));
    if (kind.type == CandyType::None) return;
    if (!isMultiCellCandyType(kind.type)) {
        addNewCandy(r, c, kind);
        return;
    }
    // A multi-cell candy is one object per covered cell; the top-left one is the master.
    CandySprite* first = addNewCandy(r, c, {kind.type, kind.color, 0});
    // Null both when no candy was made and when it is of another class; the other covered cells
    // are then left alone.
    auto* master = dynamic_cast<BigCandySprite*>(first);
    if (!master) return;
    // addNewCandy has already called onEnterBoard, before a master was known; enterCandies calls
    // it again once the parts are tied together.
    master->setMaster(master);
    // For a size of 2 by 2 the loop adds parts at (0,1), (1,0) and (1,1) from the master, with
    // level 1 where the master has 0.
    const pro::IntVec2 size = master->getCandySize();
    for (int dr = 0; dr < size.row; ++dr)
        for (int dc = 0; dc < size.col; ++dc) {
            if (dr == 0 && dc == 0) continue;
            auto* part =
                dynamic_cast<BigCandySprite*>(addNewCandy(r + dr, c + dc, {kind.type, kind.color, 1}));
            if (part) part->setMaster(master);
        }
}

void Board::placeLayers(Cell* cell) {
    const int r = cell->info.row, c = cell->info.col;
    const InitCandyInfo& init = initCandies[r][c];
    const CandyKind bottom = bottomKind(init.bottom);
    if (bottom.type != CandyType::None) addNewBottomCandy(r, c, bottom);

    struct TopLayer {
        CandyType type;
        int level;
        bool blocksMatch;
    };
    // A tie stops a candy from moving and swapping but not from matching, hence its false.
    const TopLayer tops[] = {{CandyType::Frozen, init.frozen, true},
                             {CandyType::Tied, init.tied, false},
                             {CandyType::PadlockChain, init.padlockChain, true}};
    for (const TopLayer& top : tops) {
        if (top.level < 1) continue;
        addNewTopCandy(r, c, {top.type, CandyColor::None, top.level});
        // The blocks add up over the layers: frozen 2 with tied 1 gives matchBlock 2, moveBlock 3
        // and swapBlock 3.
        if (top.blocksMatch) cell->matchBlock += top.level;
        cell->moveBlock += top.level;
        cell->swapBlock += top.level;
    }
    if (cell->info.groundLevel != 0)
        addNewGroundCandy(r, c, {CandyType::Ground, CandyColor::None, cell->info.groundLevel});
}

// Finds the smallest rectangle that holds the existing cells. With cells in rows 2 to 6, firstRow
// is 2 and rowCount is 5.
void Board::recomputeBox() {
    // The start values lie outside the grid, so the first existing cell replaces all four, and a
    // bottom still at -1 means there was none.
    int top = kBoardRows, left = kBoardCols, bottom = -1, right = -1;
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            if (grid[r][c] && grid[r][c]->info.exists) {
                top = std::min(top, r);
                left = std::min(left, c);
                bottom = std::max(bottom, r);
                right = std::max(right, c);
            }
    if (bottom < 0) {
        firstRow = firstCol = rowCount = colCount = 0;
        return;
    }
    firstRow = top;
    firstCol = left;
    rowCount = bottom - top + 1;
    colCount = right - left + 1;
}

// --- Drawing ---

engine::Vec2 Board::getCellCenter(const Cell* cell) const {
    return getCellPos(float(cell->info.row), float(cell->info.col));
}

// Safe to repeat on a drawn cell: the outline and plate are reused and the roll tile is replaced.
void Board::drawCell(Cell* cell, bool withNeighbours) {
    if (!cell || !cell->info.exists) return;
    const engine::Vec2 p = getCellCenter(cell);
    drawOutline(cell, p);
    drawPlate(cell, p);
    drawRollTile(cell);
    // A cell's outline depends on which neighbours exist, so a change to one cell needs its
    // neighbours redrawn. They are drawn with false, which stops the recursion after one step.
    if (!withNeighbours) return;
    for (pro::Direction8 d : kEight)
        drawCell(getNeighborCell(cell, d), false);
}

void Board::drawOutline(Cell* cell, const engine::Vec2& p) {
    auto* outline = static_cast<BorderCell*>(cell->findNode("border"));
    if (!outline) {
        const engine::Size size = layer->getCellSize();
        outline = BorderCell::create();
        outline->setName("border");
        outline->setPosition(p);
        // Position and scale are set only at creation; the outline comes out one unit wider and
        // higher than the cell.
        outline->setScale((size.width + 1.0f) / BorderCell::kWidth,
                          (size.height + 1.0f) / BorderCell::kHeight);
        layer->getCellLayer()->addChild(outline, kOutlineZ);
        cell->addNode(outline);
    }
    // A 1 marks a missing neighbour, and positions off the grid count as missing. For the cell at
    // (0,0) with its three neighbours present, flags 0, 1, 2, 6 and 7 are 1 and the rest 0.
    int missing[8];
    for (int i = 0; i < 8; ++i)
        missing[i] =
            !cellExists(cell->info.row + kOutlineSteps[i].row, cell->info.col + kOutlineSteps[i].col);
    outline->setBorder(missing[0], missing[1], missing[2], missing[3], missing[4], missing[5], missing[6],
                       missing[7]);
}

void Board::drawPlate(Cell* cell, const engine::Vec2& p) {
    // Gives a chequered board: (2,3) takes the second picture, (2,4) the first.
    const char* frame = kPlates[(cell->info.row + cell->info.col) % 2];
    if (auto* plate = static_cast<engine::Sprite*>(cell->findNode("plate"))) {
        plate->setSpriteFrame(frame);
        return;
    }
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(frame);
    if (!plate) return;
    const engine::Size size = layer->getCellSize();
    const engine::Size picture = plate->getContentSize();
    plate->setName("plate");
    plate->setPosition(p);
    // Width and height are stretched separately to fill the cell; the test avoids dividing by an
    // empty picture's size.
    if (picture.width > 0.0f && picture.height > 0.0f)
        plate->setScale(size.width / picture.width, size.height / picture.height);
    layer->getCellLayer()->addChild(plate, kPlateZ);
    cell->addNode(plate);
}

void Board::drawRollTile(Cell* cell) {
    // The old tile goes first, because expand may have changed or become 0 since it was drawn.
    if (engine::Node* old = cell->findNode("expand")) {
        old->removeFromParent();
        cell->removeNode(old);
    }
    const int expand = cell->info.expand;
    if (expand != 1 && expand != 4) return;
    const float h = layer->getCellSize().height;
    engine::Vec2 p = getCellPos(float(cell->info.row) + 0.5f, float(cell->info.col));
    // The offset starts half a row below the cell's centre. With h at 80, expand 4 shifts y by -20
    // and expand 1 by 100.
    p.y += expand == 4 ? -0.25f * h : h + 20.0f;
    if (engine::Node* roll =
            addTile(cell, expand == 4 ? kRollDown : kRollUp, p, 0.0f, layer->getCellLayer(), kRollTileZ))
        roll->setName("expand");
}

// --- New candies ---

namespace {

// The board's half of a new candy the view has shown: its slot in a layer, then its links.
CandySprite* enter(Board* board, CandySprite* candy, const std::function<void(CandySprite*)>& toSlot) {
    // Without a view, or when the view made no candy, the board stays as it was and the caller
    // gets null.
    if (!candy) return nullptr;
    // The slot is filled first, so that onEnterBoard already finds the candy in its place on the
    // board.
    toSlot(candy);
    candy->onEnterBoard(board);
    return candy;
}

} // namespace

CandySprite* Board::addNewCandy(int row, int col, const CandyKind& kind) {
    return enter(this, layer ? layer->showNewCandy(row, col, kind, this) : nullptr,
                 [&](CandySprite* candy) { setCandy(row, col, candy); });
}

CandySprite* Board::addNewBottomCandy(int row, int col, const CandyKind& kind) {
    return enter(this, layer ? layer->showNewBottomCandy(row, col, kind, this) : nullptr,
                 [&](CandySprite* candy) { setBottomCandy(row, col, candy); });
}

CandySprite* Board::addNewTopCandy(int row, int col, const CandyKind& kind) {
    return enter(this, layer ? layer->showNewTopCandy(row, col, kind, this) : nullptr,
                 [&](CandySprite* candy) {
                     // A cell can hold several top candies, so this one is added to a list instead
                     // of replacing what is there; the list is indexed directly, hence the bounds
                     // test.
                     if (isOnGrid(row, col)) topCandies[row][col].add(candy);
                 });
}

CandySprite* Board::addNewGroundCandy(int row, int col, const CandyKind& kind) {
    return enter(this, layer ? layer->showNewGroundCandy(row, col, kind, this) : nullptr,
                 [&](CandySprite* candy) { setGroundCandy(row, col, candy); });
}
