/*
 * Finds reasons why a level that reads correctly still cannot be played, and returns them as
 * readable lines, none when it passes. The text is parsed twice: into the level record, which
 * holds derived links and bounds, and into a plain document, which still shows what was written
 * where the reader dropped it. Goals are checked once for the level, then refill, 2x2 objects and
 * belts for each board. The checks append to one list and do not stop at the first fault. The
 * refill check replays the board's feeding rules, so it must change together with them.
 */
#include "level/LevelChecker.h"

#include <functional>

#include <rapidjson/document.h>

#include "level/BitField.h"
#include "level/FeedSide.h"
#include "level/LevelInfo.h"
#include "level/LevelJson.h"

namespace {

using pro::IntVec2;
using Faults = std::vector<std::string>;

// The layout code of a cell without a candy; the three other cells a 2x2 object covers must carry
// it.
constexpr int kNoCandy = 255;
constexpr int kFirstBigCode = 25;
constexpr int kLastBigCode = 28;
constexpr int kBigSize = 2;
constexpr int kMaxTargetId = 34;
constexpr int kBeltShift = 28;
constexpr int kBeltBits = 4;

std::string cellName(int board, const IntVec2& pos) {
    return "board " + std::to_string(board + 1) + " cell " + std::to_string(pos.row) + "," +
           std::to_string(pos.col);
}

std::string posName(const IntVec2& pos) {
    return std::to_string(pos.row) + "," + std::to_string(pos.col);
}

const CellInfo* cellAt(const BoardInfo& board, const IntVec2& pos) {
    // Null off the board, so callers can step over the edge without a test of their own.
    return BoardInfo::isOnBoard(pos) ? &board.getCellInfo(pos) : nullptr;
}

bool exists(const BoardInfo& board, const IntVec2& pos) {
    const CellInfo* cell = cellAt(board, pos);
    return cell && cell->exists;
}

bool isGap(const CellInfo* cell) {
    // A position off the board is no gap, which ends loops that walk across gaps.
    return cell && !cell->exists && cell->passThrough;
}

// The board links a warp exit only to an existing entrance of the same number.
IntVec2 warpEntranceOf(const BoardInfo& board, const CellInfo& exit) {
    // Scanned row by row, so the first entrance wins if a number is used twice. warpOut 0 means no
    // exit and must not match, as cells without an entrance have warpIn 0.
    for (const auto& row : board.cells)
        for (const CellInfo& cell : row)
            if (exit.warpOut > 0 && cell.exists && cell.warpIn == exit.warpOut) return cell.getPos();
    return IntVec2::MINUS_ONE;
}

// The board's spawner rule: a cell is a spawner when everything toward its feeder up to the
// edge (the grid's top or left edge, the box's bottom or right edge) is a gap, or when its feeder
// is a wall that no diagonal slide reaches past.
bool isSpawner(const BoardInfo& board, const CellInfo& cell) {
    const FeedSide* side = FeedSide::of(cell.gravity);
    // A cell with a linked warp gets its candies there and is no spawner, whatever lies toward its
    // feeder.
    if (!cell.exists || !side || warpEntranceOf(board, cell) != IntVec2::MINUS_ONE) return false;
    const int lastRow = board.firstRow + board.rowCount - 1, lastCol = board.firstCol + board.colCount - 1;
    auto inReach = [&](const IntVec2& p) {
        // Only the side the walk heads for is cut to the box: with firstRow 2 and rowCount 6,
        // gravity 4 stops after row 7, while gravity 1 goes on to row 0.
        return p.row >= 0 && p.col >= 0 && p.row <= (side->step.row > 0 ? lastRow : kBoardRows - 1) &&
               p.col <= (side->step.col > 0 ? lastCol : kBoardCols - 1);
    };
    bool open = true;
    // A cell at the edge never enters the loop and stays open. From row 2 with gravity 1, rows 1
    // and 0 must both be gaps.
    for (IntVec2 p = cell.getPos() + side->step; open && inReach(p); p = p + side->step)
        open = isGap(cellAt(board, p));
    if (open) return true;
    const CellInfo* feeder = cellAt(board, cell.getPos() + side->step);
    // Only a wall, neither playable nor passed through, lets the diagonals decide; an existing
    // feeder hands candies on itself.
    if (!feeder || feeder->exists || feeder->passThrough) return false;
    const bool vertical = side->step.row != 0;
    auto looked = [&](const IntVec2& offset) {
        const IntVec2 p = cell.getPos() + offset;
        if (vertical ? (p.col == -1 || p.col == board.firstCol + board.colCount)
                     : (p.row == -1 || p.row == board.firstRow + board.rowCount))
            return false;
        return exists(board, p);
    };
    // For gravity 1 at row 3, column 4 the diagonals are 2,3 and 2,5; if either exists, a candy
    // can slide in from it and this cell is no spawner.
    return !looked(side->diagonalA) && !looked(side->diagonalB);
}

// Whether a cell can be refilled once the cells it depends on can: straight down its chain of
// feeders across gaps, through a warp, or by a slide from beside a walled feeder.
bool canBeFed(const BoardInfo& board, const CellInfo& cell, const bool fed[kBoardRows][kBoardCols]) {
    // The existence test comes first and keeps fed from being indexed off the board.
    auto isFed = [&](const IntVec2& p) { return exists(board, p) && fed[p.row][p.col]; };
    const IntVec2 entrance = warpEntranceOf(board, cell);
    if (entrance != IntVec2::MINUS_ONE && isFed(entrance)) return true;
    const FeedSide* side = FeedSide::of(cell.gravity);
    if (!side) return false;
    IntVec2 p = cell.getPos() + side->step;
    while (isGap(cellAt(board, p)))
        p = p + side->step;
    // The first cell past the gaps decides alone when it exists; slides count only where the walk
    // ends at a wall or the edge.
    if (exists(board, p)) return isFed(p);
    auto slides = [&](const IntVec2& offset) {
        const IntVec2 from = cell.getPos() + offset;
        // The sliding cell must share this cell's gravity; a neighbour that flows another way does
        // not feed it.
        return isFed(from) && board.getCellInfo(from).gravity == cell.gravity;
    };
    return slides(side->diagonalA) || slides(side->diagonalB);
}

void checkRefill(const BoardInfo& board, Faults& faults) {
    bool fed[kBoardRows][kBoardCols] = {};
    for (const IntVec2& pos : LevelChecker::findSpawners(board))
        fed[pos.row][pos.col] = true;
    // Repeats until a pass adds nothing, which must come because the grid is finite. A column fed
    // from above fills in one pass, but one fed from below gains one cell a pass: from a spawner
    // in row 9, first row 8, then row 7.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& row : board.cells)
            for (const CellInfo& cell : row)
                if (cell.exists && !fed[cell.row][cell.col] && canBeFed(board, cell, fed))
                    fed[cell.row][cell.col] = changed = true;
    }
    for (const auto& row : board.cells)
        for (const CellInfo& cell : row)
            if (cell.exists && !fed[cell.row][cell.col])
                faults.push_back(
                    cellName(board.index, cell.getPos()) +
                    ": refill: no spawner, warp or slide feeds this cell, so it never fills again");
}

// The caller must pass a code from 25 to 28; 26 gives entry 1, the big cup. The names follow the
// order of the codes.
const char* bigName(int code) {
    static const char* const kNames[] = {"vault", "big cup", "bookshelf", "umbrella"};
    return kNames[code - kFirstBigCode];
}

void checkBigObjects(const BoardInfo& board, Faults& faults) {
    // For each cell, the top-left position of the 2x2 object that claimed it first; MINUS_ONE
    // while free.
    IntVec2 owner[kBoardRows][kBoardCols];
    for (auto& row : owner)
        for (IntVec2& p : row)
            p = IntVec2::MINUS_ONE;
    for (int r = 0; r < kBoardRows; ++r) {
        for (int c = 0; c < kBoardCols; ++c) {
            const int code = board.initCandies[r][c].candyId;
            if (code < kFirstBigCode || code > kLastBigCode) continue;
            for (int dr = 0; dr < kBigSize; ++dr) {
                for (int dc = 0; dc < kBigSize; ++dc) {
                    const IntVec2 part{r + dr, c + dc};
                    const std::string what = std::string("the ") + bigName(code) + " at " + posName({r, c});
                    // Also true for a part past the grid, such as row 10 of an object at row 9;
                    // the continue keeps that position from indexing owner and initCandies.
                    if (!exists(board, part)) {
                        faults.push_back(cellName(board.index, part) + ": 2x2 object: " + what +
                                         " covers a cell outside the playfield");
                        continue;
                    }
                    IntVec2& first = owner[part.row][part.col];
                    // With objects written at 2,2 and 3,3, the first reports that 3,3 holds a
                    // candy of its own, and the second then reports the overlap there.
                    if (first != IntVec2::MINUS_ONE)
                        faults.push_back(cellName(board.index, part) + ": 2x2 object: " + what +
                                         " overlaps the " +
                                         bigName(board.initCandies[first.row][first.col].candyId) + " at " +
                                         posName(first));
                    else if ((dr || dc) && board.initCandies[part.row][part.col].candyId != kNoCandy)
                        faults.push_back(cellName(board.index, part) + ": 2x2 object: " + what +
                                         " covers a cell that holds a candy of its own (write 255 there)");
                    if (first == IntVec2::MINUS_ONE) first = {r, c};
                }
            }
        }
    }
}

// The belt kind each cell was written with, before the reader dropped lone belt cells.
int writtenBelt(const rapidjson::Value& document, int board, const IntVec2& pos) {
    // Each level of the document is tested before it is indexed; a missing or misshapen part gives
    // 0, the same as no belt.
    const rapidjson::Value* boards = levelJson::find(document, "boards");
    const rapidjson::Value* map = boards && boards->IsArray() && int(boards->Size()) > board
                                      ? levelJson::find((*boards)[board], "map")
                                      : nullptr;
    int word = 0;
    if (!map || !map->IsArray() || int(map->Size()) <= pos.row || !(*map)[pos.row].IsArray() ||
        int((*map)[pos.row].Size()) <= pos.col || !levelJson::toInt((*map)[pos.row][pos.col], word))
        return 0;
    return bitField(word, kBeltShift, kBeltBits);
}

void checkBelts(const BoardInfo& board, const rapidjson::Value& document, Faults& faults) {
    for (const auto& row : board.cells) {
        for (const CellInfo& cell : row) {
            if (!cell.exists) continue;
            const std::string where = cellName(board.index, cell.getPos());
            // The written kind is compared with the linked record: a kind in the file but None in
            // the record means the reader took the cell out of its belt.
            const int written = writtenBelt(document, board.index, cell.getPos());
            if (written > kConveyerTypeCount - 1)
                faults.push_back(where + ": belt: there is no belt kind " + std::to_string(written));
            else if (written && cell.conveyer == ConveyerType::None)
                faults.push_back(where + ": belt: a lone belt cell, no belt runs into it or out of it");
            if (cell.conveyer == ConveyerType::None) continue;
            // A belt closes when each cell hands on to the neighbour its kind points at.
            if (cell.nextConveyerPos != BoardInfo::getNextConveyerPos(cell))
                faults.push_back(where +
                                 ": belt: the belt does not close: it ends here, and candies would jump to " +
                                 posName(cell.nextConveyerPos));
        }
    }
}

// What a goal needs somewhere on the level's boards to be reachable at all.
struct GoalNeed {
    TargetId id;
    const char* what;
    std::function<bool(const CellInfo&, const InitCandyInfo&)> cellGives;
};

bool hasCode(const InitCandyInfo& candy, CandyType type) {
    // The empty code is ruled out before the lookup, so a bare cell is not matched to a type.
    return candy.candyId != kNoCandy && LevelInfo::getCandyType(candy.candyId) == type;
}

bool isDropExit(const CellInfo& cell, const InitCandyInfo&) {
    return cell.dropExit;
}

const std::vector<GoalNeed>& goalNeeds() {
    auto code = [](CandyType type) {
        // The type is captured by value because the returned test outlives this call in the static
        // table.
        return [type](const CellInfo&, const InitCandyInfo& candy) { return hasCode(candy, type); };
    };
    static const std::vector<GoalNeed> needs = {
        {TargetId::Jar, "a jar", code(CandyType::Jar)},
        {TargetId::Drop1, "a drop exit", isDropExit},
        {TargetId::Drop2, "a drop exit", isDropExit},
        {TargetId::WoodenBox, "a wooden box", code(CandyType::WoodenBox)},
        {TargetId::ColorBox, "a colour box", code(CandyType::ColorBox)},
        {TargetId::Fireplace, "a fireplace", code(CandyType::Fireplace)},
        {TargetId::Key, "a keybag", code(CandyType::Keybag)},
        {TargetId::Compass, "a compass", code(CandyType::Compass)},
        {TargetId::Crown, "a crown", code(CandyType::Crown)},
        {TargetId::Letter, "a letter", code(CandyType::Letter)},
        {TargetId::Crystal, "a crystal", code(CandyType::Crystal)},
        {TargetId::IronBox, "an iron box", code(CandyType::IronBox)},
        {TargetId::Lava, "lava", code(CandyType::Lava)},
        {TargetId::Bear, "a bear", code(CandyType::Bear)},
        {TargetId::Lamp, "a lamp", code(CandyType::Lamp)},
        {TargetId::Button, "a button", code(CandyType::Button)},
        {TargetId::Goldbar, "a vault", code(CandyType::Vault)},
        {TargetId::Bigcup, "a big cup", code(CandyType::Bigcup)},
        {TargetId::Book, "a bookshelf", code(CandyType::Bookshelf)},
        {TargetId::Umbrella, "an umbrella", code(CandyType::Umbrella)},
        {TargetId::Ground, "ground",
         [](const CellInfo& c, const InitCandyInfo&) { return c.groundLevel > 0; }},
        {TargetId::Tile, "a tile", [](const CellInfo&, const InitCandyInfo& i) { return i.bottom == 1; }},
        {TargetId::Jelly, "jelly",
         [](const CellInfo&, const InitCandyInfo& i) { return i.bottom >= 2 && i.bottom <= 4; }},
        {TargetId::Tied, "a tied candy", [](const CellInfo&, const InitCandyInfo& i) { return i.tied > 0; }},
        {TargetId::Frozen, "a frozen candy",
         [](const CellInfo&, const InitCandyInfo& i) { return i.frozen > 0; }},
    };
    return needs;
}

bool anyCell(const LevelInfo& info, const std::function<bool(const CellInfo&, const InitCandyInfo&)>& test) {
    // One match on one board is enough; cells outside the playfield are skipped even if their
    // words carry data.
    for (const BoardInfo* board : info.boards)
        for (int r = 0; r < kBoardRows; ++r)
            for (int c = 0; c < kBoardCols; ++c)
                if (board->cells[r][c].exists && test(board->cells[r][c], board->initCandies[r][c]))
                    return true;
    return false;
}

bool levelHasColor(const LevelInfo& info, int color) {
    for (int k = 0; k < info.colorCount; ++k)
        if (int(info.colors[k]) == color) return true;
    return false;
}

std::string goalName(const LevelInfo::Target& target, int k) {
    return "goal " + std::to_string(k + 1) + " (" + std::to_string(target.count) + " " +
           getTargetName(target.id) + ")";
}

void checkGoals(const LevelInfo& info, Faults& faults) {
    for (int k = 0; k < info.targetCount; ++k) {
        const LevelInfo::Target& target = info.targets[k];
        const int id = int(target.id);
        // Colour goals share their numbers with the candy colours, so one id serves to compare
        // layout colours and to name the colour.
        if (id >= int(TargetId::Green) && id <= int(TargetId::Orange)) {
            const bool placed = anyCell(info, [id](const CellInfo&, const InitCandyInfo& i) {
                return i.color == id && hasCode(i, CandyType::Color);
            });
            if (!levelHasColor(info, id) && !placed)
                faults.push_back(goalName(target, k) + ": goal: the level's colours have no " +
                                 getColorName(CandyColor(id)) + " and no board holds a " +
                                 getColorName(CandyColor(id)) + " candy");
            continue;
        }
        for (const GoalNeed& need : goalNeeds())
            if (need.id == target.id && !anyCell(info, need.cellGives))
                faults.push_back(goalName(target, k) + ": goal: no board has " + need.what);
        // The cup goal needs two things, the cup from the table and an exit, and can report both.
        if (target.id == TargetId::Bigcup && !anyCell(info, isDropExit))
            faults.push_back(goalName(target, k) +
                             ": goal: no board has a drop exit for the cup to leave by");
    }
}

// The reader takes the first four goal entries, the four places of the goal bar: a goal written
// past them would silently not be played.
void checkGoalCount(const rapidjson::Value& document, Faults& faults) {
    const rapidjson::Value* targets = levelJson::find(document, "targets");
    if (!targets || !targets->IsArray()) return;
    // Counts valid entries for the message, while k is the place in the array. With entry 1
    // invalid and entries 0, 2, 3 and 4 valid, entry 4 is reported as goal 4, targets[4].
    int used = 0;
    for (rapidjson::SizeType k = 0; k < targets->Size(); ++k) {
        int target = 0, count = 0;
        std::string ignored;
        const rapidjson::Value& entry = (*targets)[k];
        // Entries that are not valid goals are passed over and their reading messages dropped, as
        // they are no surplus goals.
        if (!entry.IsObject() || !levelJson::readInt(entry, "target", 0, target, "", ignored) ||
            !levelJson::readInt(entry, "count", 0, count, "", ignored) || target < 1 ||
            target > kMaxTargetId || count < 1)
            continue;
        ++used;
        if (int(k) >= LevelInfo::kMaxTargets)
            faults.push_back("goal " + std::to_string(used) + " (targets[" + std::to_string(k) +
                             "]): goal count: the goal bar shows the first " +
                             std::to_string(LevelInfo::kMaxTargets) + " goal entries only");
    }
}

} // namespace

std::vector<IntVec2> LevelChecker::findSpawners(const BoardInfo& board) {
    std::vector<IntVec2> out;
    for (const auto& row : board.cells)
        for (const CellInfo& cell : row)
            if (isSpawner(board, cell)) out.push_back(cell.getPos());
    return out;
}

// The document must come from the same text as info: belts are looked up in it by board index and
// cell.
std::vector<std::string> LevelChecker::check(const LevelInfo& info, const rapidjson::Value& document) {
    Faults faults;
    checkGoalCount(document, faults);
    checkGoals(info, faults);
    for (const BoardInfo* board : info.boards) {
        checkRefill(*board, faults);
        checkBigObjects(*board, faults);
        checkBelts(*board, document, faults);
    }
    return faults;
}

std::vector<std::string> LevelChecker::checkText(const std::string& text) {
    rapidjson::Document document;
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    LevelInfo info;
    std::string error;
    // A reading error comes back as the only fault; the checks need a fully read level.
    if (!info.initWithString(text, error)) return {error};
    return check(info, document);
}
