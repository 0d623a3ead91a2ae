/*
 * Turns the JSON text of a level into a filled record, or stops at the first problem and describes
 * it in error. initWithString parses the text and passes the document to initWithJson, which runs
 * one reader per section. Tutorials come last because their move steps are checked against the
 * cells of the boards just read. A failed read leaves the record partly filled, so its values
 * count only after a true result.
 */
#include "level/LevelInfo.h"

#include <algorithm>
#include <cstdint>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "level/LevelJson.h"

namespace {

// Highest goal id that is kept; readTargets skips an entry with a higher id instead of failing.
constexpr int kMaxTargetId = 34;
constexpr int kMaxDropGoal = 9999;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

LevelInfo::~LevelInfo() {
    deleteBoards();
}

// Runs from the destructor and before each new read of the boards, so reading into a used record
// does not leak. It walks the list, not boardCount, which is still 0 when a read failed after some
// boards were added.
void LevelInfo::deleteBoards() {
    for (BoardInfo* board : boards)
        delete board;
    boards.clear();
    boardCount = 0;
}

// Codes 25 to 28 map onto four consecutive types starting at Vault, so 27 gives Vault + 2. Codes
// with no case of their own, such as 0, 1 or 29, fall through to Color.
CandyType LevelInfo::getCandyType(InitCandyId id) {
    if (id == 255) return CandyType::None;
    if (inRange(id, 2, 24)) return CandyType(id);
    if (inRange(id, 25, 28)) return CandyType(int(CandyType::Vault) + id - 25);
    return CandyType::Color;
}

TutorialInfo* LevelInfo::getTutorialInfo(int i) {
    return i >= 0 && i < tutorials.count ? &tutorials.get(i) : nullptr;
}

bool LevelInfo::initWithString(const std::string& text, std::string& error) {
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested input from exhausting the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("JSON syntax error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    // doc is destroyed on return, so nothing kept in the record may point into it.
    return initWithJson(doc, error);
}

bool LevelInfo::initWithJson(const rapidjson::Value& json, std::string& error) {
    if (!json.IsObject()) {
        error = "the level is not a JSON object";
        return false;
    }
    moveLimited = true;
    // The && chain stops at the first reader that fails, so error keeps that reader's message.
    return levelJson::readInt(json, "movecount", 0, moveCount, "", error) && readTargets(json, error) &&
           readScores(json, error) && readColors(json, error) && readBoards(json, error) &&
           readTutorials(json, error);
}

bool LevelInfo::readTargets(const rapidjson::Value& json, std::string& error) {
    const rapidjson::Value* list = nullptr;
    if (!levelJson::readArray(json, "targets", true, kMaxTargets, list, "", error)) return false;
    targetCount = 0;
    // readArray has ensured at least kMaxTargets entries, so indexing is in range; entries past
    // the fourth are not looked at.
    for (rapidjson::SizeType k = 0; k < rapidjson::SizeType(kMaxTargets); ++k) {
        const rapidjson::Value& entry = (*list)[k];
        const std::string where = levelJson::path("targets", k);
        if (!entry.IsObject()) {
            error = "\"" + where + "\" is not an object";
            return false;
        }
        int target = 0;
        int count = 0;
        if (!levelJson::readInt(entry, "target", 0, target, where, error) ||
            !levelJson::readInt(entry, "count", 0, count, where, error))
            return false;
        const bool isDrop = target == int(TargetId::Drop1) || target == int(TargetId::Drop2);
        // Every drop of a goal is queued when the level starts, so their number must stay sane.
        if (isDrop && count > kMaxDropGoal) {
            error = "\"" + where + ".count\" asks for " + std::to_string(count) + " drops, more than " +
                    std::to_string(kMaxDropGoal);
            return false;
        }
        // Unused entries are dropped and the rest packed to the front: ids 5, 0, 7, 0 with counts
        // 10, 0, 3, 0 fill slots 0 and 1 and give targetCount 2. Slots from targetCount on are not
        // reset.
        if (inRange(target, 1, kMaxTargetId) && count >= 1)
            targets[targetCount++] = {TargetId(target), count};
    }
    return true;
}

bool LevelInfo::readScores(const rapidjson::Value& json, std::string& error) {
    const rapidjson::Value* list = nullptr;
    if (!levelJson::readArray(json, "scores", true, kStarCount, list, "", error)) return false;
    for (rapidjson::SizeType k = 0; k < rapidjson::SizeType(kStarCount); ++k)
        if (!levelJson::readIntAt(*list, k, starScores[k], "scores", error)) return false;
    return true;
}

bool LevelInfo::readColors(const rapidjson::Value& json, std::string& error) {
    colorCount = 0;
    const rapidjson::Value* list = nullptr;
    if (!levelJson::readArray(json, "colors", false, 0, list, "", error)) return false;
    if (!list) return true;
    int64_t totalWeight = 0;
    // The array is flat, colour then weight, so [1, 30, 2, 70, 3] gives two pairs and the trailing
    // 3 is ignored. Testing k + 1 against the size also handles an empty array, where an unsigned
    // Size() - 1 would wrap.
    for (rapidjson::SizeType k = 0; k + 1 < list->Size(); k += 2) {
        int color = 0;
        int weight = 0;
        if (!levelJson::readIntAt(*list, k, color, "colors", error) ||
            !levelJson::readIntAt(*list, k + 1, weight, "colors", error))
            return false;
        // Skipped pairs take no slot and add nothing to the total, so they never cause the errors
        // below.
        if (!inRange(color, 1, kCandyColorCount) || weight < 1) continue;
        // The colour and weight tables hold six pairs; more cannot be stored.
        if (colorCount == kMaxColors) {
            error = "\"colors\" has more than " + std::to_string(kMaxColors) + " usable colour pairs";
            return false;
        }
        colors[colorCount] = CandyColor(color);
        colorWeights[colorCount++] = weight;
        // Colours are drawn against the sum of the weights, which must fit in an int.
        totalWeight += weight;
        // Two weights of 2000000000 each fit in an int, but their sum of 4000000000 does not; the
        // 64-bit total lets this test see it.
        if (totalWeight > INT32_MAX) {
            error = "\"colors\" weights add up to more than " + std::to_string(INT32_MAX);
            return false;
        }
    }
    return true;
}

bool LevelInfo::readBoards(const rapidjson::Value& json, std::string& error) {
    deleteBoards();
    const rapidjson::Value* list = nullptr;
    if (!levelJson::readArray(json, "boards", false, 0, list, "", error)) return false;
    // Without a board there is nothing to play and the level would never end.
    if (!list || list->Empty()) {
        error = "the level has no boards";
        return false;
    }
    if (!levelJson::checkMost(*list, kMaxBoards, "boards", "boards", error)) return false;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        auto* board = new BoardInfo();
        if (!board->init(int(i), (*list)[i], error)) {
            // The list does not own the board until it is added, so a failed one must be freed
            // here; those added earlier are left to deleteBoards.
            delete board;
            return false;
        }
        boards.add(board);
    }
    boardCount = boards.count;
    return true;
}

bool LevelInfo::readTutorials(const rapidjson::Value& json, std::string& error) {
    tutorials.clear();
    const rapidjson::Value* list = nullptr;
    if (!levelJson::readArray(json, "tutorials", false, 0, list, "", error)) return false;
    if (!list) return true;
    if (!levelJson::checkMost(*list, kMaxTutorialSteps, "tutorials", "steps", error)) return false;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        TutorialInfo step;
        // init must run first, since checkMoveCells reads the mode and positions it fills in.
        if (!step.init(int(i), (*list)[i], error) || !checkMoveCells(step, int(i), error)) return false;
        tutorials.insert(std::move(step), tutorials.count);
    }
    return true;
}

// A move asked for on a cell no board has could never be made, and the overlay would never close.
// Which board is in play when the step comes depends on the game, so any board will do.
bool LevelInfo::checkMoveCells(const TutorialInfo& step, int index, std::string& error) const {
    // Each position needs a board of its own choosing, so two positions of one step may be met by
    // different boards. Row and column index the cells directly and must already lie inside the
    // grid.
    if (step.mode != TutorialInfo::kMoveMode) return true;
    for (const pro::IntVec2& pos : step.positions) {
        const bool playable = std::any_of(boards.begin(), boards.end(), [&pos](const BoardInfo* board) {
            return board->cells[pos.row][pos.col].exists;
        });
        if (playable) continue;
        error = "\"" + levelJson::path("tutorials", rapidjson::SizeType(index)) +
                "\" asks for a move on the cell " + std::to_string(pos.row) + "," + std::to_string(pos.col) +
                ", which is part of no board";
        return false;
    }
    return true;
}
