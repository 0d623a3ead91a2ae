#include "board/Board.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/BorderCell.h"
#include "board/CandyList.h"
#include "board/CandySource.h"
#include "board/Cell.h"
#include "board/IBoardView.h"
#include "candy/BigCandySprite.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundManager.h"
#include "pro/Util.h"

namespace {

constexpr const char* kDropExitMark = "effect/drop_out.csb";
constexpr const char* kWarpInTile = "images/plist/tex_map/tile_warp_1.png";
constexpr const char* kWarpOutTile = "images/plist/tex_map/tile_warp_2.png";
constexpr const char* kPlates[2] = {"images/plist/tex_map/map_cell_1.png",
                                    "images/plist/tex_map/map_cell_2.png"};
constexpr const char* kRollDown = "images/plist/img_candy/tile_roll.png";
constexpr const char* kRollUp = "images/plist/img_candy/tile_roll_2.png";
constexpr int kWarpTileZ = 2;
constexpr int kOutlineZ = 0;
constexpr int kPlateZ = 1;
constexpr int kRollTileZ = -1;

// The straight neighbours in the order the queries visit them.
constexpr pro::Direction8 kFour[] = {pro::Direction8::Up, pro::Direction8::Left, pro::Direction8::Down,
                                     pro::Direction8::Right};
// The order drawCell redraws the neighbours in.
constexpr pro::Direction8 kEight[] = {
    pro::Direction8::Up,     pro::Direction8::Left,     pro::Direction8::Down,      pro::Direction8::Right,
    pro::Direction8::UpLeft, pro::Direction8::DownLeft, pro::Direction8::DownRight, pro::Direction8::UpRight};

// The outline flags in setBorder's order, as (dRow, dCol).
constexpr pro::IntVec2 kOutlineSteps[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                           {1, 1},   {1, 0},  {1, -1}, {0, -1}};

// Pictures on a cell turn with the way its candies fall (they are drawn for a fall from above).
float gravityRotation(int gravity) {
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
    if (code >= 2 && code <= 4) return {CandyType::Jelly, CandyColor::None, code - 1};
    if (code >= 5 && code <= 7) return {CandyType::IceCookie, CandyColor::None, code - 4};
    return {};
}

CandyColor colorOf(const CandySprite* candy) {
    return candy ? candy->kind.color : CandyColor::None;
}

bool isAlive(const CandySprite* candy) {
    return candy->state != CandySprite::Destroying && !candy->destroyed;
}

} // namespace

Board::Board(const BoardInfo& info) {
    copyFrom(info);
}

Board::~Board() {
    for (auto& row : grid)
        for (Cell*& cell : row) {
            delete cell;
            cell = nullptr;
        }
    returnCandies();
    deletePendingLists();
}

void Board::returnCandies() {
    SpawnManager* factory = SpawnManager::getInstance();
    auto giveBack = [factory](CandySprite* candy) {
        if (!candy) return;
        engine::RefPtr<CandySprite> keep(candy);
        // Out of the drawing layers, so the pool hands out parentless candies only.
        candy->removeFromParent();
        factory->returnCandySprite(candy);
    };
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            giveBack(candies[r][c]);
            giveBack(groundCandies[r][c]);
            giveBack(bottomCandies[r][c]);
            for (CandySprite* top : topCandies[r][c])
                giveBack(top);
            candies[r][c] = groundCandies[r][c] = bottomCandies[r][c] = nullptr;
            topCandies[r][c].clear();
        }
}

// --- Building ---

void Board::initWithLevel(Level* lvl) {
    level = lvl;
    createCells();
    linkCells();
    for (auto& row : grid)
        for (Cell* cell : row) {
            drawCell(cell, false);
            if (cell->info.exists) drawCellExtras(cell);
        }
    placeStartingCandies();
}

void Board::createCells() {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            delete grid[r][c];
            grid[r][c] = new Cell(cells[r][c]);
            grid[r][c]->board = this;
        }
}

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
            const bool downOpen = isOnGrid(info.row + 1, info.col) && !cellExists(info.row + 1, info.col);
            const bool keep = info.exists && ((info.expand == 1 && upOpen) || (info.expand == 4 && downOpen));
            if (!keep) info.expand = 0;
            cell->border = cell->calcBorder(this);
        }
}

void Board::linkWarps(Cell* cell) {
    CellInfo& info = cell->info;
    auto findFirst = [this](auto matches) -> Cell* {
        for (auto& row : grid)
            for (Cell* other : row)
                if (other->info.exists && matches(other->info)) return other;
        return nullptr;
    };
    // Cells are linked in order, so a number cleared here is no longer found by later cells.
    if (info.warpIn > 0) {
        cell->warpOutCell = findFirst([&](const CellInfo& o) { return o.warpOut == info.warpIn; });
        if (!cell->warpOutCell) info.warpIn = 0;
    }
    if (info.warpOut > 0) {
        cell->warpInCell = findFirst([&](const CellInfo& o) { return o.warpIn == info.warpOut; });
        if (!cell->warpInCell) info.warpOut = 0;
    }
}

engine::Node* Board::addTile(Cell* cell, const char* frame, const engine::Vec2& p, float rotation,
                             engine::Node* parent, int zOrder) {
    engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame);
    if (!tile || !parent) return nullptr;
    tile->setPosition(p);
    tile->setScale(layer->getBoardScale());
    tile->setRotation(rotation);
    parent->addChild(tile, zOrder);
    cell->addNode(tile);
    return tile;
}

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
            if (!candies[r][c]) placeMainCandy(r, c);
            placeLayers(cell);
        }
}

void Board::placeMainCandy(int r, int c) {
    const CandyKind kind =
        level->getInitCandyKind(*this, {r, c}, colorOf(getCandy(r - 1, c)), colorOf(getCandy(r, c - 1)));
    if (kind.type == CandyType::None) return;
    if (!isMultiCellCandyType(kind.type)) {
        layer->addNewCandy(r, c, kind, this);
        return;
    }
    // A multi-cell candy is one object per covered cell; the top-left one is the master.
    CandySprite* first = layer->addNewCandy(r, c, {kind.type, kind.color, 0}, this);
    auto* master = dynamic_cast<BigCandySprite*>(first);
    if (!master) return;
    master->setMaster(master);
    const pro::IntVec2 size = master->getCandySize();
    for (int dr = 0; dr < size.row; ++dr)
        for (int dc = 0; dc < size.col; ++dc) {
            if (dr == 0 && dc == 0) continue;
            auto* part = dynamic_cast<BigCandySprite*>(
                layer->addNewCandy(r + dr, c + dc, {kind.type, kind.color, 1}, this));
            if (part) part->setMaster(master);
        }
}

void Board::placeLayers(Cell* cell) {
    const int r = cell->info.row, c = cell->info.col;
    const InitCandyInfo& init = initCandies[r][c];
    const CandyKind bottom = bottomKind(init.bottom);
    if (bottom.type != CandyType::None) layer->addNewBottomCandy(r, c, bottom, this);

    struct TopLayer {
        CandyType type;
        int level;
        bool blocksMatch;
    };
    const TopLayer tops[] = {{CandyType::Frozen, init.frozen, true},
                             {CandyType::Tied, init.tied, false},
                             {CandyType::PadlockChain, init.padlockChain, true}};
    for (const TopLayer& top : tops) {
        if (top.level < 1) continue;
        layer->addNewTopCandy(r, c, {top.type, CandyColor::None, top.level}, this);
        if (top.blocksMatch) cell->matchBlock += top.level;
        cell->moveBlock += top.level;
        cell->swapBlock += top.level;
    }
    if (cell->info.groundLevel != 0)
        layer->addNewGroundCandy(r, c, {CandyType::Ground, CandyColor::None, cell->info.groundLevel}, this);
}

// --- Drawing ---

engine::Vec2 Board::getCellCenter(const Cell* cell) const {
    return getCellPos(float(cell->info.row), float(cell->info.col));
}

void Board::drawCell(Cell* cell, bool withNeighbours) {
    if (!cell || !cell->info.exists) return;
    const engine::Vec2 p = getCellCenter(cell);
    drawOutline(cell, p);
    drawPlate(cell, p);
    drawRollTile(cell);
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
        outline->setScale((size.width + 1.0f) / BorderCell::kWidth,
                          (size.height + 1.0f) / BorderCell::kHeight);
        layer->getCellLayer()->addChild(outline, kOutlineZ);
        cell->addNode(outline);
    }
    int missing[8];
    for (int i = 0; i < 8; ++i)
        missing[i] =
            !cellExists(cell->info.row + kOutlineSteps[i].row, cell->info.col + kOutlineSteps[i].col);
    outline->setBorder(missing[0], missing[1], missing[2], missing[3], missing[4], missing[5], missing[6],
                       missing[7]);
}

void Board::drawPlate(Cell* cell, const engine::Vec2& p) {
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
    if (picture.width > 0.0f && picture.height > 0.0f)
        plate->setScale(size.width / picture.width, size.height / picture.height);
    layer->getCellLayer()->addChild(plate, kPlateZ);
    cell->addNode(plate);
}

void Board::drawRollTile(Cell* cell) {
    if (engine::Node* old = cell->findNode("expand")) {
        old->removeFromParent();
        cell->removeNode(old);
    }
    const int expand = cell->info.expand;
    if (expand != 1 && expand != 4) return;
    const float h = layer->getCellSize().height;
    engine::Vec2 p = getCellPos(float(cell->info.row) + 0.5f, float(cell->info.col));
    p.y += expand == 4 ? -0.25f * h : h + 20.0f;
    if (engine::Node* roll =
            addTile(cell, expand == 4 ? kRollDown : kRollUp, p, 0.0f, layer->getCellLayer(), kRollTileZ))
        roll->setName("expand");
}

// --- Geometry ---

engine::Vec2 Board::getCellPos(float row, float col) const {
    return layer->getCellPos(this, row, col);
}

engine::Vec2 Board::getCellWorldPos(const pro::IntVec2& pos) const {
    return layer->getCellWorldPos(this, pos);
}

bool Board::getNeighborPos(const pro::IntVec2& pos, pro::Direction d, pro::IntVec2* out) {
    const bool straight = d == pro::Direction::Up || d == pro::Direction::Left || d == pro::Direction::Down ||
                          d == pro::Direction::Right;
    pro::IntVec2 step;
    if (!straight || !pro::directionStep(d, step)) {
        if (out) *out = pos;
        return false;
    }
    const pro::IntVec2 moved = pos + step;
    if (out) *out = moved;
    return isOnGrid(moved);
}

// --- Queries ---

CandySprite* Board::getTopmostCandy(int row, int col) const {
    if (!isOnGrid(row, col)) return nullptr;
    const auto& stack = topCandies[row][col];
    return stack.count > 0 ? stack[stack.count - 1] : nullptr;
}

Cell* Board::getCell(const CellPredicate& pred) const {
    for (auto& row : grid)
        for (Cell* cell : row)
            if (pred(cell)) return cell;
    return nullptr;
}

int Board::getCells(const CellPredicate& pred, pro::List<Cell*>& out, bool unique) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            if (unique && out.contains(cell)) continue;
            if (!pred(cell)) continue;
            out.add(cell);
            ++added;
        }
    return added;
}

int Board::getAliveCandies(const CandyPredicate& pred, pro::List<CandySprite*>& out, bool unique) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            CandySprite* candy = cell->info.exists ? cell->getCandy() : nullptr;
            if (!candy || !isAlive(candy)) continue;
            if (unique && out.contains(candy)) continue;
            if (!pred(cell, candy)) continue;
            out.add(candy);
            ++added;
        }
    return added;
}

int Board::getAliveCellsAndCandies(const CandyPredicate& pred, pro::List<Cell*>* cellsOut,
                                   pro::List<CandySprite*>* candiesOut) const {
    int added = 0;
    for (auto& row : grid)
        for (Cell* cell : row) {
            CandySprite* candy = cell->info.exists ? cell->getCandy() : nullptr;
            if (!candy || !isAlive(candy) || !pred(cell, candy)) continue;
            if (cellsOut) cellsOut->add(cell);
            if (candiesOut) candiesOut->add(candy);
            ++added;
        }
    return added;
}

Cell* Board::getNeighborCell(const Cell* c, pro::Direction8 d, bool) const {
    pro::IntVec2 step;
    if (!c || !pro::directionStep(d, step)) return nullptr;
    return getCell(c->getPos() + step);
}

Cell* Board::getNeighborCell(const pro::IntVec2& pos, pro::Direction8 d, bool) const {
    return getNeighborCell(getCell(pos), d);
}

void Board::getNeighborCells(const Cell* c, const CandyPredicate& pred, pro::List<Cell*>& out, bool) const {
    for (pro::Direction8 d : kFour) {
        Cell* n = getNeighborCell(c, d);
        if (n && !out.contains(n) && pred(n, n->getCandy())) out.add(n);
    }
}

void Board::getNeighborCells(const pro::List<Cell*>& cs, const CandyPredicate& pred, pro::List<Cell*>& out,
                             bool) const {
    for (const Cell* c : cs)
        getNeighborCells(c, pred, out);
}

void Board::getNeighborCandies(const CandySprite* c, const CandyPredicate& pred, pro::List<CandySprite*>& out,
                               bool) const {
    if (!c) return;
    for (pro::Direction8 d : kFour) {
        Cell* n = getNeighborCell(pro::IntVec2{c->row, c->col}, d);
        CandySprite* candy = n && n->info.exists ? n->getCandy() : nullptr;
        if (candy && !out.contains(candy) && pred(n, candy)) out.add(candy);
    }
}

void Board::getNeighborCandies(const pro::List<CandySprite*>& cs, const CandyPredicate& pred,
                               pro::List<CandySprite*>& out, bool) const {
    for (const CandySprite* c : cs)
        getNeighborCandies(c, pred, out);
}

bool Board::checkQuiet() const {
    for (const auto& row : candies)
        for (const CandySprite* candy : row)
            if (candy && candy->state != CandySprite::Converted && candy->state != CandySprite::Idle)
                return false;
    return true;
}

// --- Matches ---

int g_scoreList[Board::kMoveSlots];
int g_rankList[Board::kMoveSlots];

namespace {

constexpr int kSoundShuffle = 37;
constexpr int kSoundSwap = 42;
constexpr int kSoundNoSwap = 43;
constexpr float kSwapTime = 0.12f;
constexpr float kNoSwapShare = 0.3f;
constexpr float kSqueezeWide = 1.2195122f;
constexpr float kSqueezeNarrow = 0.82f;
constexpr float kHintPulseTime = 0.2f;
constexpr int kHintPulses = 3;
constexpr float kHintTime = 1.2f;
constexpr float kShuffleScaleTime = 0.25f;
// Each half of the shuffle lasts as long as its row delays spread: (rowCount + 1) steps of
// 1 / (rowCount + 1) seconds.
constexpr float kShuffleStageTime = 1.0f;

bool isStill(const CandySprite* candy) {
    return candy->state == CandySprite::Converted || candy->state == CandySprite::Idle;
}

bool typeIn(const CandySprite* candy, CandyType first, CandyType last) {
    return int(candy->kind.type) >= int(first) && int(candy->kind.type) <= int(last);
}

// Multi-cell candies and the ground never trade places.
bool isFixedShape(const CandySprite* candy) {
    return typeIn(candy, CandyType::Vault, CandyType::Ground);
}

bool isStripedBombOrRainbow(const CandySprite* candy) {
    const CandyType t = candy->kind.type;
    return t == CandyType::Horizontal || t == CandyType::Vertical || t == CandyType::Bomb ||
           t == CandyType::Rainbow;
}

// Two matchable candies whose swap fires both instead of matching.
bool combine(const CandySprite* a, const CandySprite* b) {
    if (!a->isMatchable() || !b->isMatchable()) return false;
    const bool aRainbow = a->kind.type == CandyType::Rainbow, bRainbow = b->kind.type == CandyType::Rainbow;
    return (aRainbow && typeIn(b, CandyType::Color, CandyType::Rainbow)) ||
           (bRainbow && typeIn(a, CandyType::Color, CandyType::Timebomb)) ||
           (isStripedBombOrRainbow(a) && isStripedBombOrRainbow(b));
}

// The shape of a run through an origin: the line it is made along (its two arms, both always
// members) and how much of the two side arms joins.
struct RunShape {
    bool match = false;
    bool vertical = false;
    ConvertType convert = ConvertType::None;
    // The result without a list.
    int size = 0;
    int lineBefore = 0, lineAfter = 0;
    int sideBefore = 0, sideAfter = 0;
};

int armOfTwoOrMore(int arm) {
    return arm >= 2 ? arm : 0;
}

// line: the arms along the line the shape is made along; side: the other two.
RunShape classify(bool vertical, int lineBefore, int lineAfter, int sideBefore, int sideAfter) {
    RunShape s;
    s.vertical = vertical;
    s.lineBefore = lineBefore;
    s.lineAfter = lineAfter;
    const int line = lineBefore + lineAfter, side = sideBefore + sideAfter;
    s.match = true;
    if (line >= 4) {
        s.convert = ConvertType::ToRainbow;
        s.sideBefore = armOfTwoOrMore(sideBefore);
        s.sideAfter = armOfTwoOrMore(sideAfter);
        s.size = line + 1 + (line >= 6 ? 0 : s.sideBefore + s.sideAfter);
    } else if ((line == 3 && side >= 2) || (!vertical && line == 2 && side == 2)) {
        s.convert = ConvertType::ToBomb;
        s.sideBefore = sideBefore;
        s.sideAfter = sideAfter;
        s.size = line + side + 1;
    } else if (line == 3) {
        // A line of four makes the striped candy that fires across it.
        s.convert = vertical ? ConvertType::ToHorizontal : ConvertType::ToVertical;
        s.size = 4;
    } else if (line == 2) {
        s.size = 3;
    } else {
        return {};
    }
    return s;
}

} // namespace

int Board::countRun(const pro::IntVec2& from, int dRow, int dCol, CandyColor color) const {
    int n = 0;
    for (int r = from.row + dRow, c = from.col + dCol; isOnGrid(r, c); r += dRow, c += dCol) {
        const CandySprite* candy = candies[r][c];
        const Cell* cell = grid[r][c];
        if (!candy || !candy->isMatchable() || candy->kind.color != color || (cell && cell->matchBlock > 0) ||
            candy->reserved || !isStill(candy))
            break;
        ++n;
    }
    return n;
}

int Board::canBeBroken(const pro::IntVec2& pos, CandyList* list, bool reserve, int* hint) {
    CandySprite* origin = getCandy(pos.row, pos.col);
    if (!origin || origin->reserved || !origin->isMatchable() || !isStill(origin) ||
        origin->kind.color == CandyColor::None)
        return 0;
    const CandyColor color = origin->kind.color;
    const int up = countRun(pos, -1, 0, color), down = countRun(pos, 1, 0, color);
    const int left = countRun(pos, 0, -1, color), right = countRun(pos, 0, 1, color);
    const RunShape shape = up + down > left + right ? classify(true, up, down, left, right)
                                                    : classify(false, left, right, up, down);
    if (!shape.match) return 0;

    // Along the line the shape is made along, then the side arms that join.
    const pro::IntVec2 lineStep = shape.vertical ? pro::IntVec2{1, 0} : pro::IntVec2{0, 1};
    const pro::IntVec2 sideStep = shape.vertical ? pro::IntVec2{0, 1} : pro::IntVec2{1, 0};
    if (hint) {
        const int arms[4] = {shape.lineBefore, shape.lineAfter, shape.sideBefore, shape.sideAfter};
        hint[HintRow] = pos.row;
        hint[HintCol] = pos.col;
        hint[HintUp] = shape.vertical ? arms[0] : arms[2];
        hint[HintDown] = shape.vertical ? arms[1] : arms[3];
        hint[HintLeft] = shape.vertical ? arms[2] : arms[0];
        hint[HintRight] = shape.vertical ? arms[3] : arms[1];
        hint[HintSpare] = 0;
    }
    if (!list) return shape.size;

    list->convertType = shape.convert;
    list->candies.add(origin);
    auto addRange = [&](const pro::IntVec2& stepDir, int from, int to) {
        for (int i = from; i <= to; ++i)
            if (i != 0) list->candies.add(getCandy(pos.row + stepDir.row * i, pos.col + stepDir.col * i));
    };
    if (shape.convert == ConvertType::ToBomb) {
        // A bomb lists its column before its row, whichever line it was made along.
        addRange({1, 0}, -up, down);
        addRange({0, 1}, -left, right);
    } else {
        addRange(lineStep, -shape.lineBefore, shape.lineAfter);
        addRange(sideStep, -shape.sideBefore, -1);
        addRange(sideStep, 1, shape.sideAfter);
    }
    if (reserve)
        for (CandySprite* candy : list->candies)
            candy->reserved = true;
    return list->candies.count;
}

int Board::canBeBroken(int row, int col) {
    const Cell* cell = getCell(row, col);
    if (!cell || !cell->info.exists || cell->matchBlock > 0) return 0;
    return canBeBroken(pro::IntVec2{row, col}, nullptr, false, nullptr);
}

// --- Swaps ---

bool Board::canTakeSwap(const Cell* cell, const CandySprite* candy) const {
    return cell && cell->info.exists && cell->moveBlock <= 0 && cell->swapBlock <= 0 && candy &&
           candy->isMovable() && !isFixedShape(candy);
}

int Board::canSwapCandies(const pro::IntVec2& pos, pro::Direction d, CandySprite** other, bool commit,
                          bool byUser, int* hint) {
    CandySprite* a = getCandy(pos.row, pos.col);
    if (!canTakeSwap(getCell(pos), a)) return kSwapRefused;
    pro::IntVec2 npos;
    if (!getNeighborPos(pos, d, &npos)) return kSwapRefused;
    CandySprite* b = getCandy(npos.row, npos.col);
    if (!canTakeSwap(getCell(npos), b)) return kSwapRefused;
    if (other) *other = b;
    if (combine(a, b)) return registerCombination(a, b, pos, d, commit, byUser, hint);
    const bool plainA = typeIn(a, CandyType::Color, CandyType::Timebomb);
    const bool plainB = typeIn(b, CandyType::Color, CandyType::Timebomb);
    if ((!a->isMatchable() && !b->isMatchable()) || (!plainA && !plainB)) return 0;
    return trySwap(a, b, pos, npos, commit, byUser, hint);
}

int Board::registerCombination(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, pro::Direction d,
                               bool commit, bool byUser, int* hint) {
    if (commit) {
        auto* list = new CandyList(2);
        list->candies.add(a);
        list->candies.add(b);
        list->byUser = byUser;
        list->calcBottomTileFlag(a, b);
        pendingLists.add(list);
    }
    if (hint) {
        hint[HintRow] = pos.row;
        hint[HintCol] = pos.col;
        hint[HintUp] = d == pro::Direction::Up ? -1 : 0;
        hint[HintLeft] = d == pro::Direction::Left ? -1 : 0;
        hint[HintDown] = d == pro::Direction::Down ? -1 : 0;
        hint[HintRight] = d == pro::Direction::Right ? -1 : 0;
        hint[HintKind] = HintCombination;
        hint[HintSpare] = 0;
    }
    return kSwapCombination;
}

int Board::trySwap(CandySprite* a, CandySprite* b, const pro::IntVec2& pos, const pro::IntVec2& npos,
                   bool commit, bool byUser, int* hint) {
    swapCandiesInternal(a, b);
    CandyList* first = commit ? new CandyList() : nullptr;
    CandyList* second = commit ? new CandyList() : nullptr;
    int hintFirst[kHintSize] = {}, hintSecond[kHintSize] = {};
    const int r1 = canBeBroken(pos, first, false, hint ? hintFirst : nullptr);
    const int r2 = canBeBroken(npos, second, false, hint ? hintSecond : nullptr);
    registerList(first, byUser);
    registerList(second, byUser);
    if (hint) {
        const bool atSecond = r1 < r2;
        std::copy(atSecond ? hintSecond : hintFirst, (atSecond ? hintSecond : hintFirst) + kHintSize, hint);
        hint[HintKind] = atSecond ? HintAtSecond : HintAtFirst;
    }
    swapCandiesInternal(a, b);
    return std::max(r1, r2);
}

void Board::registerList(CandyList* list, bool byUser) {
    if (!list) return;
    if (list->candies.count == 0) {
        delete list;
        return;
    }
    list->byUser = byUser;
    list->calcBottomTileFlag();
    pendingLists.add(list);
}

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    if (!a || !b || !isOnGrid(a->row, a->col) || !isOnGrid(b->row, b->col)) return;
    std::swap(a->row, b->row);
    std::swap(a->col, b->col);
    candies[a->row][a->col] = a;
    candies[b->row][b->col] = b;
}

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, Callback callback) {
    hintCandies.clear();
    hintsShown = false;
    ++busyCount;
    pro::SoundManager::playEffectSound(kSoundSwap);
    const engine::Vec2 aPos = a->getPosition(), bPos = b->getPosition();
    swapCandiesInternal(a, b);
    a->runAction(engine::Sequence::create(engine::MoveTo::create(kSwapTime, bPos),
                                          engine::CallFunc::create([this, callback] {
                                              if (callback) callback();
                                              --busyCount;
                                          })));
    b->runAction(engine::MoveTo::create(kSwapTime, aPos));
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, Callback callback) {
    hintsShown = false;
    ++busyCount;
    pro::SoundManager::playEffectSound(kSoundNoSwap);
    const engine::Vec2 offset = (b->getPosition() - a->getPosition()) * kNoSwapShare;
    a->runAction(engine::Sequence::create(engine::MoveBy::create(kSwapTime, offset),
                                          engine::MoveBy::create(kSwapTime, offset * -1.0f),
                                          engine::CallFunc::create([this, callback] {
                                              if (callback) callback();
                                              --busyCount;
                                          })));
    // The candy pushed against squeezes across the push.
    const bool stacked = offset.x == 0.0f;
    const float sx = stacked ? kSqueezeWide : kSqueezeNarrow, sy = stacked ? kSqueezeNarrow : kSqueezeWide;
    b->runAction(engine::Sequence::create(engine::ScaleBy::create(kSwapTime, sx, sy),
                                          engine::ScaleBy::create(kSwapTime, sy, sx)));
}

// --- The tutorial's forced move ---

const TutorialInfo* Board::currentTutorialStep() const {
    if (!level || !layer) return nullptr;
    return level->info.getTutorialInfo(layer->getTurnCount());
}

bool Board::acceptsTutorialMove(const TutorialInfo& step, const CandySprite* a, const CandySprite* b) const {
    const auto& ps = step.positions;
    auto on = [](const CandySprite* c, const pro::IntVec2& p) {
        return c && c->row == p.row && c->col == p.col;
    };
    if (ps.count == 1) return !b && on(a, ps[0]);
    if (ps.count == 2) return b && ((on(a, ps[0]) && on(b, ps[1])) || (on(a, ps[1]) && on(b, ps[0])));
    for (const CandyList* list : pendingLists) {
        if (list->candies.count < ps.count - 1) continue;
        bool inside = true;
        for (const CandySprite* c : list->candies)
            inside = inside && ps.contains(pro::IntVec2{c->row, c->col});
        if (inside) return true;
    }
    return false;
}

void Board::checkTutorial(int& result, CandySprite* a, CandySprite* b) {
    const TutorialInfo* step = currentTutorialStep();
    if (!step || step->mode != 1 || step->positions.count == 0 || pendingLists.count == 0) return;
    const bool accepted = acceptsTutorialMove(*step, a, b);
    if (accepted && result > 0) return;
    if (!accepted) result = 0;
    deletePendingLists();
}

void Board::deletePendingLists() {
    for (CandyList* list : pendingLists)
        delete list;
    pendingLists.clear();
}

// --- Move tables ---

namespace {

// Best first, by the exact exchange order the hint and the cascade order rely on.
void rankByScore(const int* scores, int* ranks, int n) {
    for (int i = 0; i < n; ++i)
        ranks[i] = i;
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (scores[ranks[i]] < scores[ranks[j]]) std::swap(ranks[i], ranks[j]);
}

} // namespace

int Board::getSwapPossibilities(int* scores, int* ranks) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            int* slot = scores + r * 27 + c * 3;
            slot[0] = canSwapCandies({r, c}, pro::Direction::Right, nullptr, false, false, nullptr);
            slot[1] = canSwapCandies({r, c}, pro::Direction::Down, nullptr, false, false, nullptr);
            slot[2] = kSwapRefused;
        }
    rankByScore(scores, ranks, kMoveSlots);
    return kMoveSlots;
}

int Board::getExplosionPossibilities(int* scores, int* ranks) {
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c) {
            const Cell* cell = grid[r][c];
            const bool open = cell && cell->info.exists && cell->matchBlock <= 0;
            scores[r * kBoardCols + c] = open ? canBeBroken(pro::IntVec2{r, c}, nullptr, false, nullptr) : 0;
        }
    rankByScore(scores, ranks, kCellSlots);
    return kCellSlots;
}

// --- Hints ---

void Board::addHintLine(int row, int col, int dRow, int dCol, int from, int to) {
    for (int i = from; i <= to; ++i)
        if (i != 0)
            if (CandySprite* candy = getCandy(row + dRow * i, col + dCol * i)) hintCandies.add(candy);
}

bool Board::checkAndGetHints() {
    if (!checkQuiet()) return true;
    hintCandies.clear();
    if (checkTutorialHint()) return true;
    getSwapPossibilities(g_scoreList, g_rankList);
    const int m = g_rankList[0];
    if (g_scoreList[m] <= 0) return false;
    const pro::IntVec2 pos{m / 27, (m / 3) % kBoardCols};
    const pro::Direction d = m % 3 == 0 ? pro::Direction::Right : pro::Direction::Down;
    pro::IntVec2 npos;
    getNeighborPos(pos, d, &npos);
    int hint[kHintSize] = {};
    canSwapCandies(pos, d, nullptr, false, false, hint);
    CandySprite* atPos = getCandy(pos.row, pos.col);
    CandySprite* atNeighbour = getCandy(npos.row, npos.col);
    if (hint[HintKind] == HintCombination) {
        hintCandies.add(atPos);
        hintCandies.add(atNeighbour);
        return true;
    }
    // The candy that moves into the group's centre, then the rest of the group around it.
    hintCandies.add(hint[HintKind] == HintAtFirst ? atNeighbour : atPos);
    const int row = hint[HintRow], col = hint[HintCol];
    addHintLine(row, col, 0, 1, -hint[HintLeft], hint[HintRight]);
    addHintLine(row, col, 1, 0, -hint[HintUp], hint[HintDown]);
    return true;
}

bool Board::checkTutorialHint() {
    const TutorialInfo* step = currentTutorialStep();
    if (!step || step->mode != 1) return false;
    const auto& ps = step->positions;
    if (ps.count > 2) {
        int counts[kCandyColorCount + 1] = {};
        for (const pro::IntVec2& p : ps)
            if (const CandySprite* c = getCandy(p.row, p.col))
                if (int(c->kind.color) >= 0 && int(c->kind.color) <= kCandyColorCount)
                    ++counts[int(c->kind.color)];
        const CandyColor most = CandyColor(pro::Math::getMaxIndex(counts, kCandyColorCount + 1));
        for (const pro::IntVec2& p : ps)
            if (CandySprite* c = getCandy(p.row, p.col); c && c->kind.color == most) hintCandies.add(c);
    } else {
        for (const pro::IntVec2& p : ps)
            if (CandySprite* c = getCandy(p.row, p.col)) hintCandies.add(c);
    }
    return hintCandies.count > 0;
}

void Board::showHints() {
    if (hintsShown || hintCandies.count == 0) return;
    hintsShown = true;
    for (CandySprite* candy : hintCandies) {
        auto* pulse = engine::Sequence::create(
            engine::EaseAction::create(engine::ScaleBy::create(kHintPulseTime, 1.1f),
                                       engine::TweenType::SineOut),
            engine::EaseAction::create(engine::ScaleBy::create(kHintPulseTime, 1.0f / 1.1f),
                                       engine::TweenType::SineIn));
        candy->runAction(engine::Repeat::create(pulse, kHintPulses));
    }
    runLater(kHintTime, [this] { hintsShown = false; });
}

void Board::clearHints(bool clearList) {
    if (clearList) hintCandies.clear();
    hintsShown = false;
}

// --- The shuffle ---

int Board::collectShufflable(pro::List<CandySprite*>& out) const {
    out.clear();
    return getAliveCandies(
        [](Cell* cell, CandySprite* candy) {
            return cell->moveBlock <= 0 && cell->swapBlock <= 0 &&
                   (candy->kind.type == CandyType::Color || candy->kind.type == CandyType::Timebomb);
        },
        out, false);
}

// The bottom row moves first, each row above a step later.
float Board::shuffleDelay(int row) const {
    return float(firstRow + rowCount - 1 - row) / float(rowCount + 1);
}

namespace {

void sortBottomRowsFirst(pro::List<CandySprite*>& list) {
    list.sort([](const CandySprite* a, const CandySprite* b) { return a->row < b->row; });
}

} // namespace

void Board::shakeCandies(bool, Callback callback) {
    pro::SoundManager::playEffectSound(kSoundShuffle);
    ++busyCount;
    shakeCandiesFormer(std::move(callback));
}

void Board::shakeCandiesFormer(Callback callback) {
    pro::List<CandySprite*> list;
    if (collectShufflable(list) < 2) {
        if (level && !(layer && layer->isBoosterRunning())) level->forcedFailure = true;
        --busyCount;
        if (callback) callback();
        return;
    }
    sortBottomRowsFirst(list);
    for (CandySprite* candy : list)
        candy->runAction(engine::Sequence::create(engine::DelayTime::create(shuffleDelay(candy->row)),
                                                  engine::ScaleTo::create(kShuffleScaleTime, 0.0f)));
    runLater(kShuffleStageTime, [this, callback] { shakeCandiesLatter(callback); });
}

void Board::shakeCandiesLatter(Callback callback) {
    pro::List<CandySprite*> list;
    const int n = collectShufflable(list);
    if (n >= 2)
        for (int k = 0; k < n - 1; ++k) {
            const int i = pro::Math::random(n);
            int j = pro::Math::random(n);
            while (j == i)
                j = pro::Math::random(n);
            swapCandiesInternal(list[i], list[j]);
        }
    sortBottomRowsFirst(list);
    const float scale = layer ? layer->getNodeScale() : 1.0f;
    for (CandySprite* candy : list) {
        const engine::Vec2 centre = getCellPos(float(candy->row), float(candy->col));
        candy->runAction(engine::Sequence::create(
            engine::DelayTime::create(shuffleDelay(candy->row)),
            engine::CallFunc::create([candy, centre] { candy->setPosition(centre); }),
            engine::ScaleTo::create(kShuffleScaleTime, scale)));
    }
    runLater(kShuffleStageTime, [this, callback] {
        --busyCount;
        if (callback) callback();
    });
}

void Board::runLater(float delay, Callback fn) {
    engine::Node* host = layer ? layer->getCellLayer() : nullptr;
    if (!host) {
        fn();
        return;
    }
    host->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(fn)));
}

// --- Refilling ---

namespace {

constexpr const char* kGravityArrow = "images/plist/img_candy/move_arrow.png";
constexpr uint8_t kGravityArrowOpacity = 200;
constexpr float kGravityArrowStep = 0.1f;
constexpr float kBeltTime = 0.4f;
constexpr float kBeltHalfTime = 0.2f;
// Planning stops after this many passes: only a level whose gravity runs in a circle gets there.
constexpr int kMaxFillPasses = 4 * kBoardRows * kBoardCols;

// The grid step toward the feeder of a gravity; false for a value that feeds nothing.
bool feederStep(int gravity, pro::IntVec2& step) {
    const bool straight = gravity == 1 || gravity == 2 || gravity == 4 || gravity == 8;
    return straight && pro::directionStep(pro::Direction8(gravity), step);
}

// The diagonal cells a slide into an empty cell may come from, in the order they are tried.
struct SlideSources {
    int gravity;
    pro::IntVec2 first, second;
};
constexpr SlideSources kSlideSources[] = {
    {1, {-1, -1}, {-1, 1}},
    {2, {-1, -1}, {1, -1}},
    {4, {1, -1}, {1, 1}},
    {8, {-1, 1}, {1, 1}},
};

bool isWall(const Cell* cell) {
    return !cell->info.exists && !cell->info.passThrough;
}

// Pictures of the arrow point right; it turns to point the way candies fall.
float arrowRotation(int gravity) {
    switch (gravity) {
    case 1:
        return 90.0f;
    case 4:
        return -90.0f;
    case 8:
        return 180.0f;
    default:
        return 0.0f;
    }
}

} // namespace

bool Board::isRemovingCandy() const {
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c)
            if (const CandySprite* candy = getCandy(r, c); candy && candy->state == CandySprite::Destroying)
                return true;
    return false;
}

int Board::fillPass(bool straightOnly) {
    int filled = 0;
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c) {
            const Cell* cell = getCell(r, c);
            if (cell && cell->info.exists && !candies[r][c] && getCanFillCandy(r, c, straightOnly)) ++filled;
        }
    return filled;
}

bool Board::dropCandies() {
    if (isRemovingCandy()) return false;
    bool moved = false;
    int passes = 0;
    auto fills = [&](bool straightOnly) {
        ++passes;
        return fillPass(straightOnly) > 0;
    };
    bool round = true;
    while (round && passes < kMaxFillPasses) {
        round = false;
        while (passes < kMaxFillPasses && fills(true))
            round = true;
        if (fills(false)) round = true;
        moved = moved || round;
    }
    if (round) engine::log("board %d: the refill does not settle; its gravity runs in a circle", index);
    if (!moved) return false;
    startPlannedMoves();
    return true;
}

void Board::startPlannedMoves() {
    for (int r = firstRow; r < firstRow + rowCount; ++r)
        for (int c = firstCol; c < firstCol + colCount; ++c)
            if (CandySprite* candy = getCandy(r, c);
                candy && candy->state == CandySprite::Idle && candy->path.getCount() > 0)
                candy->startMoving();
}

CandySprite* Board::getCanFillCandy(int row, int col, bool straightOnly) {
    Cell* cell = getCell(row, col);
    if (!cell) return nullptr;
    if (cell->isSource) {
        float delay = 0.0f;
        CandySprite* candy = cell->source ? cell->source->spawnNewCandy(delay) : nullptr;
        if (candy) candy->addNextMovePos(row, col, delay);
        return candy;
    }
    if (cell->info.warpOut > 0) {
        const Cell* entrance = cell->warpInCell;
        // A hidden entrance is not part of the board shown: the exit is fed like any cell.
        if (entrance && entrance->nodes.count > 0 && entrance->nodes[0]->isVisible())
            return takeFromWarp(cell);
    }
    bool blocked = false;
    if (CandySprite* candy = queryStraightDrop(row, col, blocked)) return candy;
    if (blocked && !straightOnly)
        if (CandySprite* candy = queryDiagonalDrop(row, col, cell->info.gravity)) return candy;
    return queryStraightDrop2x2(row, col);
}

CandySprite* Board::takeFromWarp(Cell* exit) {
    const Cell* entrance = exit->warpInCell;
    CandySprite* candy = entrance->getCandy();
    if (!candy || entrance->moveBlock > 0 || !candy->isMovable() || candy->state != CandySprite::Idle)
        return nullptr;
    candy->addNextMovePos(exit->info.row, exit->info.col, pro::Direction(entrance->info.gravity),
                          pro::Direction(exit->info.gravity));
    return candy;
}

CandySprite* Board::queryStraightDrop(int row, int col, bool& blocked) {
    blocked = false;
    // The target and every cell where the path turns, from the target up the chain.
    pro::List<pro::IntVec2> turns;
    turns.add({row, col});
    const Cell* current = getCell(row, col);
    int gravity = current ? current->info.gravity : 0;
    for (int steps = 0; current; ++steps) {
        pro::IntVec2 step;
        const Cell* feeder =
            feederStep(current->info.gravity, step) ? getCell(current->getPos() + step) : nullptr;
        // A chain longer than the grid runs in a circle: nothing comes down it.
        if (!feeder || isWall(feeder) || (feeder->info.exists && feeder->moveBlock > 0) ||
            steps >= kBoardRows * kBoardCols) {
            blocked = true;
            return nullptr;
        }
        CandySprite* candy = feeder->getCandy();
        if (!candy) {
            // The cell will be fed from there later.
            if (feeder->isSource || feeder->info.warpOut > 0) return nullptr;
            if (feeder->info.gravity != gravity) {
                turns.add(feeder->getPos());
                gravity = feeder->info.gravity;
            }
            current = feeder;
            continue;
        }
        if (!candy->isMovable()) {
            blocked = true;
            return nullptr;
        }
        if (candy->state != CandySprite::Idle || isFixedShape(candy)) return nullptr;
        for (int i = turns.count - 1; i >= 0; --i)
            candy->addNextMovePos(turns[i].row, turns[i].col, true, 0);
        return candy;
    }
    return nullptr;
}

CandySprite* Board::queryDiagonalDrop(int row, int col, int gravity) {
    const Cell* target = getCell(row, col);
    if (!target || !target->info.exists) return nullptr;
    for (const SlideSources& sources : kSlideSources) {
        if (sources.gravity != gravity) continue;
        for (const pro::IntVec2& offset : {sources.first, sources.second}) {
            const Cell* cell = getCell(row + offset.row, col + offset.col);
            if (!cell || !cell->info.exists || cell->moveBlock > 0 || cell->info.gravity != gravity) continue;
            CandySprite* candy = cell->getCandy();
            if (!candy || !candy->isMovable() || candy->state != CandySprite::Idle || isFixedShape(candy))
                continue;
            candy->addNextMovePos(row, col, true, 0);
            return candy;
        }
    }
    return nullptr;
}

CandySprite* Board::queryStraightDrop2x2(int row, int col) {
    if (row < 1 || getCandy(row, col + 1)) return nullptr;
    auto* left = dynamic_cast<BigCandySprite*>(getCandy(row - 1, col));
    auto* right = dynamic_cast<BigCandySprite*>(getCandy(row - 1, col + 1));
    if (!left || !right || left->kind.type != CandyType::Bigcup || right->kind.type != CandyType::Bigcup ||
        !left->getMaster() || left->getMaster() != right->getMaster())
        return nullptr;
    const BigCandySprite* master = left->getMaster();
    const pro::IntVec2 size = master->getCandySize();
    // Every part must be still: a cup already falling is not moved again until it lands.
    pro::List<CandySprite*> parts;
    for (int dr = size.row - 1; dr >= 0; --dr)
        for (int dc = 0; dc < size.col; ++dc) {
            CandySprite* part = getCandy(master->row + dr, master->col + dc);
            if (!part || part->state != CandySprite::Idle) return nullptr;
            parts.add(part);
        }
    for (CandySprite* part : parts)
        part->addNextMovePos(part->row + 1, part->col, true, 0);
    return left;
}

// --- Belts ---

void Board::moveConveyers() {
    pro::List<Ring*> rings;
    getConveyerList(rings);
    for (const Ring* ring : rings)
        for (const pro::IntVec2& p : *ring) {
            const Cell* cell = getCell(p);
            if (!cell || !isOnGrid(cell->info.nextConveyerPos)) continue;
            const pro::IntVec2 n = cell->info.nextConveyerPos;
            // The main candy, the floor, then the top stack from the bottom up; the ground stays.
            pro::List<CandySprite*> riders;
            if (CandySprite* main = getCandy(p.row, p.col)) riders.add(main);
            if (CandySprite* bottom = getBottomCandy(p.row, p.col)) riders.add(bottom);
            for (CandySprite* top : topCandies[p.row][p.col])
                riders.add(top);
            for (CandySprite* rider : riders)
                moveOnBelt(rider, p, n);
        }
    for (Ring* ring : rings)
        delete ring;
}

void Board::moveOnBelt(CandySprite* candy, const pro::IntVec2& from, const pro::IntVec2& to) {
    candy->putOffBoard();
    ++busyCount;
    std::vector<engine::FiniteTimeAction*> steps;
    const engine::Vec2 target = getCellPos(float(to.row), float(to.col));
    const pro::IntVec2 d = to - from;
    if (std::abs(d.row) + std::abs(d.col) == 1) {
        steps.push_back(engine::MoveTo::create(kBeltTime, target));
    } else {
        // The ring's tail hands over to its head: out past the tail's end, in before the head.
        const pro::IntVec2 past = getNextConveyerPos(from, getCell(from)->info.conveyer);
        const pro::IntVec2 before = getPrevConveyerPos(to, getCell(to)->info.conveyer);
        const engine::Vec2 entry = getCellPos(float(before.row), float(before.col));
        steps.push_back(engine::MoveTo::create(kBeltHalfTime, getCellPos(float(past.row), float(past.col))));
        steps.push_back(engine::CallFunc::create([candy, entry] { candy->setPosition(entry); }));
        steps.push_back(engine::MoveTo::create(kBeltHalfTime, target));
    }
    steps.push_back(engine::CallFunc::create([this, candy, to] {
        candy->putOnBoard(to.row, to.col);
        --busyCount;
    }));
    candy->runAction(engine::Sequence::create(steps));
}

// --- The gravity map ---

void Board::showGravityMap() {
    bool shown[kBoardRows][kBoardCols] = {};
    for (auto& row : grid)
        for (Cell* cell : row)
            if (cell->info.exists && cell->isSource) showGravityArrows(cell, 0, shown);
}

void Board::showGravityArrows(Cell* cell, int depth, bool (&shown)[kBoardRows][kBoardCols]) {
    const pro::IntVec2 p = cell->getPos();
    shown[p.row][p.col] = true;
    if (cell->info.exists && layer)
        if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(kGravityArrow)) {
            arrow->setOpacity(kGravityArrowOpacity);
            arrow->setVisible(false);
            layer->showEffect(
                arrow, getCellCenter(cell), arrowRotation(cell->info.gravity), 1.0f,
                engine::Sequence::create(engine::DelayTime::create(float(depth) * kGravityArrowStep),
                                         engine::Show::create(), engine::DelayTime::create(kGravityArrowStep),
                                         engine::RemoveSelf::create()),
                0);
        }
    pro::IntVec2 ownFeeder;
    const bool fed = feederStep(cell->info.gravity, ownFeeder);
    for (pro::Direction8 d : kFour) {
        Cell* next = getNeighborCell(cell, d);
        pro::IntVec2 step, back;
        pro::directionStep(d, step);
        if (!next || shown[next->info.row][next->info.col] || (fed && step == ownFeeder)) continue;
        // next is fed from this cell.
        if (feederStep(next->info.gravity, back) && back == pro::IntVec2{-step.row, -step.col})
            showGravityArrows(next, depth + 1, shown);
    }
}

// --- Placing a special candy ---

namespace {

// A new special counts as quiet at once but refills move it only after this.
constexpr float kConvertedTime = 0.3f;

} // namespace

CandySprite* Board::convertCandy(const pro::IntVec2& pos, CandyColor color, ConvertType type, int score,
                                 bool noFlash) {
    if (CandySprite* old = getCandy(pos.row, pos.col)) old->destroyImmediately(false, true);
    const int t = int(type);
    if (t <= 0 || t > int(ConvertType::ToLava) || !layer) return nullptr;
    const engine::Vec2 p = getCellPos(float(pos.row), float(pos.col));
    if (score > 0) layer->showScoreLabel(score, p, color);
    if (type != ConvertType::ToLava && !noFlash) layer->showEffect(kConvertFlashFile, "", p, 1.0f, {}, 0);
    if (const int sound = getConvertSound(type); sound >= 0) pro::SoundManager::playEffectSound(sound);
    CandySprite* candy = layer->addNewCandy(pos.row, pos.col, getConvertedKind(type, color), this);
    if (!candy) return nullptr;
    candy->state = CandySprite::Converted;
    // Only a candy still waiting becomes idle: one hit or moved meanwhile keeps its state.
    candy->runAction(
        engine::Sequence::create(engine::DelayTime::create(kConvertedTime), engine::CallFunc::create([candy] {
                                     if (candy->state == CandySprite::Converted)
                                         candy->state = CandySprite::Idle;
                                 })));
    return candy;
}
