/*
 * Answers what lies on and around one grid position, keeps its pictures alive, decides whether it
 * spawns candies and applies hits to its floor. The candy layers stay in the board; the cell looks
 * them up by its own row and column, so those lookups give null while it has no board. Entering a
 * board sets that pointer first and then enables the cell, which shows the pictures and decides
 * the spawner. A hit runs from destroyDelay to destroyBottom, which unrolls a roll tile before it
 * touches the bottom layer.
 */
#include "board/Cell.h"

#include "board/Board.h"
#include "board/IBoardView.h"
#include "board/RulesClock.h"
#include "candy/CandySprite.h"
#include "engine/scene/Node.h"
#include "level/FeedSide.h"
#include "level/Level.h"

namespace {

constexpr int kSoundFindTile = 7;
// The two values of info.expand that processExpand acts on; with any other the cell carries no
// roll.
constexpr int kExpandUp = 1;
constexpr int kExpandDown = 4;

// The Direction8 bits of calcBorder with their grid steps.
struct Neighbour {
    pro::Direction8 bit;
    int dRow, dCol;
};
constexpr Neighbour kNeighbours[] = {
    {pro::Direction8::Up, -1, 0},       {pro::Direction8::Left, 0, -1},    {pro::Direction8::Down, 1, 0},
    {pro::Direction8::Right, 0, 1},     {pro::Direction8::UpLeft, -1, -1}, {pro::Direction8::DownLeft, 1, -1},
    {pro::Direction8::DownRight, 1, 1}, {pro::Direction8::UpRight, -1, 1},
};

// Off the grid and not part of the playfield count alike, so the outline closes at the grid edge
// too.
bool isMissing(const Cell* cell) {
    return !cell || !cell->info.exists;
}

} // namespace

Cell::Cell(const CellInfo& cellInfo) : info(cellInfo) {}

// Pending events go first because their callbacks, such as the one in destroyDelay, capture this
// cell. Each node then loses the one reference addNode took.
Cell::~Cell() {
    if (board && board->clock) board->clock->cancel(this);
    for (engine::Node* node : nodes)
        node->release();
}

CandySprite* Cell::getCandy() const {
    return board ? board->getCandy(info.row, info.col) : nullptr;
}

CandySprite* Cell::getBottomCandy() const {
    return board ? board->getBottomCandy(info.row, info.col) : nullptr;
}

CandySprite* Cell::getGroundCandy() const {
    return board ? board->getGroundCandy(info.row, info.col) : nullptr;
}

CandySprite* Cell::getTopmostCandy() const {
    return board ? board->getTopmostCandy(info.row, info.col) : nullptr;
}

bool Cell::getBottomTileFlag() const {
    CandySprite* bottom = getBottomCandy();
    return bottom && bottom->kind.type == CandyType::Tile;
}

// All eight neighbour getters come through here, so each gives null without a board.
Cell* Cell::neighbor(int dRow, int dCol) const {
    return board ? board->getCell(info.row + dRow, info.col + dCol) : nullptr;
}

Cell* Cell::getTopCell() const {
    return neighbor(-1, 0);
}
Cell* Cell::getLeftCell() const {
    return neighbor(0, -1);
}
Cell* Cell::getBottomCell() const {
    return neighbor(1, 0);
}
Cell* Cell::getRightCell() const {
    return neighbor(0, 1);
}
Cell* Cell::getTopLeftCell() const {
    return neighbor(-1, -1);
}
Cell* Cell::getLeftBottomCell() const {
    return neighbor(1, -1);
}
Cell* Cell::getBottomRightCell() const {
    return neighbor(1, 1);
}
Cell* Cell::getRightTopCell() const {
    return neighbor(-1, 1);
}

// An existing cell in the grid's top left corner whose on-grid neighbours all exist gets five
// bits: Up, Left, UpLeft, DownLeft and UpRight.
uint8_t Cell::calcBorder(const Board* b) const {
    if (!info.exists) return 0;
    uint8_t bits = 0;
    for (const Neighbour& n : kNeighbours)
        if (isMissing(b->getCell(info.row + n.dRow, info.col + n.dCol))) bits |= uint8_t(n.bit);
    return bits;
}

void Cell::addNode(engine::Node* node) {
    if (!node) return;
    node->retain();
    nodes.add(node);
}

// A node this cell does not hold is left alone: releasing it would drop a reference that belongs
// to someone else.
void Cell::removeNode(engine::Node* node) {
    const int i = nodes.indexOf(node);
    if (i < 0) return;
    nodes.removeAt(i);
    node->release();
}

engine::Node* Cell::findNode(const std::string& name) const {
    for (engine::Node* node : nodes)
        if (node->getName() == name) return node;
    return nullptr;
}

void Cell::setVisible(bool visible) {
    for (engine::Node* node : nodes)
        node->setVisible(visible);
}

// The board must be set before setEnabled, because decideSource answers false without one.
void Cell::onEnterBoard(Board* b) {
    board = b;
    setEnabled(true);
}

void Cell::onExitBoard() {
    setVisible(false);
    isSource = false;
    board = nullptr;
}

// A disabled cell is never a spawner, and enabling it decides afresh from the grid as it stands
// now.
void Cell::setEnabled(bool on) {
    setVisible(on);
    isSource = false;
    if (on) isSource = decideSource();
}

namespace {

bool isGap(const Cell* cell) {
    return cell && !cell->info.exists && cell->info.passThrough;
}

} // namespace

// Walks from the cell toward the side its candies come from. A cell with a positive warpOut, or a
// gravity without a feed side, does not spawn.
bool Cell::decideSource() const {
    if (!board || !info.exists || info.warpOut > 0) return false;
    const FeedSide* side = FeedSide::of(info.gravity);
    if (!side) return false;
    // Toward the feeder up to the grid edge (up, left) or the box of existing cells (down, right).
    const int lastRow = board->firstRow + board->rowCount - 1,
              lastCol = board->firstCol + board->colCount - 1;
    auto inReach = [&](int r, int c) {
        return r >= 0 && c >= 0 && r <= (side->step.row > 0 ? lastRow : kBoardRows - 1) &&
               c <= (side->step.col > 0 ? lastCol : kBoardCols - 1);
    };
    // Starts true, so a cell fed from above in row 0 is open without a single step. In row 2 it is
    // open only if rows 1 and 0 of its column are both gaps.
    bool open = true;
    for (int r = info.row + side->step.row, c = info.col + side->step.col; open && inReach(r, c);
         r += side->step.row, c += side->step.col)
        open = isGap(board->getCell(r, c));
    if (open) return true;

    // Under a wall that no diagonal slide can reach.
    const Cell* feeder = neighbor(side->step.row, side->step.col);
    // Only a wall goes on to the diagonal test: an existing feeder can hold candies itself, and a
    // gap lets them through from farther away.
    if (!feeder || feeder->info.exists || feeder->info.passThrough) return false;
    const bool vertical = side->step.row != 0;
    auto looked = [&](const pro::IntVec2& offset) {
        const int r = info.row + offset.row, c = info.col + offset.col;
        // The first diagonal just outside the grid and the second just past the box are not looked at.
        if (vertical ? (c == -1 || c == board->firstCol + board->colCount)
                     : (r == -1 || r == board->firstRow + board->rowCount))
            return false;
        const Cell* cell = board->getCell(r, c);
        return cell && cell->info.exists;
    };
    return !looked(side->diagonalA) && !looked(side->diagonalB);
}

// Only the visibility is tested now; shielding and the bottom layer are read when the delay ends,
// so changes made in the meantime count.
void Cell::destroyDelay(float delay, int uid, bool hasTile, pro::TDirection) {
    // A cell not shown takes no delayed hit (kept as it always played).
    if (nodes.count == 0 || !nodes[0]->isVisible()) return;
    // Without a board the hit would do nothing.
    if (board) board->runLater(this, delay, [this, uid, hasTile] { destroyBottom(uid, hasTile); });
}

// One coverable candy is enough, whether it is the main candy or anywhere in the top stack, not
// just its last entry.
bool Cell::isFloorShielded() const {
    if (CandySprite* candy = getCandy(); candy && candy->isBottomCoverable()) return true;
    if (!board) return false;
    for (CandySprite* top : board->topCandies[info.row][info.col])
        if (top->isBottomCoverable()) return true;
    return false;
}

// The roll comes before the shield test, so a covered cell still unrolls. After that an empty
// floor gets a tile only when hasTile is set, and a floor that is already a tile stays as it is.
void Cell::destroyBottom(int uid, bool hasTile) {
    processExpand();
    if (!board || isFloorShielded()) return;
    CandySprite* bottom = getBottomCandy();
    if (!bottom) {
        if (!hasTile || !board->layer) return;
        // Tiles spread over every cell of a group that touched one.
        const CandyKind tile{CandyType::Tile, CandyColor::None, 0};
        board->addNewBottomCandy(info.row, info.col, tile);
        board->context.sound->playEffect(kSoundFindTile);
        if (board->level) board->level->onCandyAcquired(tile);
        return;
    }
    if (bottom->kind.type != CandyType::Tile)
        bottom->destroy(uid, ExplosionReason::Match, 0, false, CandyColor::None);
}

// With expand 4 in row 3, the missing cell in row 4 joins the playfield. If row 5 is missing too,
// row 4 takes over the 4 and the next hit there goes on; otherwise the roll ends. Nothing happens
// when the target is off the grid or already exists.
void Cell::processExpand() {
    if (!board || (info.expand != kExpandUp && info.expand != kExpandDown)) return;
    const int dir = info.expand == kExpandDown ? 1 : -1;
    Cell* target = neighbor(dir, 0);
    if (!target || target->info.exists) return;
    target->info.exists = true;
    target->isSource = false;
    target->info.gravity = info.gravity;
    // The roll goes on while the next cell that way is still missing.
    Cell* beyond = target->neighbor(dir, 0);
    const bool rollsOn = beyond && !beyond->info.exists;
    target->info.expand = rollsOn ? info.expand : 0;
    // The cell below the new one now has an existing cell above it, so it stops spawning; for an
    // upward roll the same holds for this cell.
    if (info.expand == kExpandDown && beyond && beyond->info.exists) beyond->isSource = false;
    if (info.expand == kExpandUp) isSource = false;
    // Cleared only now, because the target's roll and both spawner tests above still read it; a
    // second hit on this cell then unrolls nothing.
    info.expand = 0;
    // A roll may unroll past the first or last row of the box the refill and spawners scan.
    board->recomputeBox();
    board->drawCell(this, true);
    board->drawCell(target, true);
}
