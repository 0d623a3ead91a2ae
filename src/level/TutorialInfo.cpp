/*
 * Reads one tutorial step from its JSON object and checks it. The num array is read first and the
 * text only when num was accepted. Values go straight into the step's fields as they are read, so
 * a step whose init returned false may be partly filled. A step without num is accepted and keeps
 * its defaults.
 */
#include "level/TutorialInfo.h"

#include <cstring>
#include <utility>

#include "level/LevelJson.h"

namespace {

// Each backslash-n pair becomes CR LF in place; both are two characters, so the length stays.
void convertLineBreaks(char* text, size_t length) {
    // Comparing i + 1 with length keeps an empty text out of the loop; length - 1 would wrap round
    // to a huge size_t.
    for (size_t i = 0; i + 1 < length; ++i) {
        if (text[i] == '\\' && text[i + 1] == 'n') {
            text[i] = '\r';
            text[++i] = '\n';
        }
    }
}

} // namespace

// Both move operations rest on this swap, so a field added to the struct must be swapped here too.
// Move construction leaves the source with defaults; move assignment leaves it the target's old
// text to free.
void TutorialInfo::swapWith(TutorialInfo& o) noexcept {
    std::swap(mode, o.mode);
    std::swap(positions, o.positions);
    std::swap(textPlacement, o.textPlacement);
    std::swap(text, o.text);
}

bool TutorialInfo::init(int index, const rapidjson::Value& json, std::string& error) {
    const std::string where = levelJson::path("tutorials", rapidjson::SizeType(index));
    if (!json.IsObject()) {
        error = "\"" + where + "\" is not an object";
        return false;
    }
    const rapidjson::Value* num = nullptr;
    if (!levelJson::readArray(json, "num", false, 2, num, where, error)) return false;
    if (!num) return true; // an empty step, even when it has a "key"
    return readNum(*num, levelJson::path(where, "num"), error) && readText(json, where, error);
}

bool TutorialInfo::readNum(const rapidjson::Value& num, const std::string& numPath, std::string& error) {
    if (!levelJson::readIntAt(num, 0, mode, numPath, error) ||
        !levelJson::readIntAt(num, 1, textPlacement, numPath, error))
        return false;
    // Any other mode would neither close at a tap nor let a move through: the overlay would stay.
    if (mode != kExplainMode && mode != kMoveMode) {
        error =
            "\"" + numPath + "[0]\" is mode " + std::to_string(mode) + ", not 0 (a message) or 1 (a move)";
        return false;
    }
    // The limit is 2 + 2 * 90 + 1 = 183: the two leading numbers, 90 row and column pairs and one
    // unpaired number, which the loop below skips.
    if (!levelJson::checkMost(num, rapidjson::SizeType(2 + 2 * kMaxPositions + 1), numPath, "entries", error))
        return false;
    for (rapidjson::SizeType k = 2; k + 1 < num.Size(); k += 2) {
        pro::IntVec2 pos;
        if (!levelJson::readIntAt(num, k, pos.row, numPath, error) ||
            !levelJson::readIntAt(num, k + 1, pos.col, numPath, error))
            return false;
        if (pos.row < 0 || pos.row >= kBoardRows || pos.col < 0 || pos.col >= kBoardCols) {
            error = "\"" + levelJson::path(numPath, k) + "\" names the cell " + std::to_string(pos.row) +
                    "," + std::to_string(pos.col) + ", outside the " + std::to_string(kBoardRows) + " x " +
                    std::to_string(kBoardCols) + " board";
            return false;
        }
        positions.add(pos);
    }
    // Only a move step needs a cell: [0, 1] passes as a plain message, [1, 1] is refused.
    if (mode == kMoveMode && positions.count == 0) {
        error = "\"" + numPath + "\" asks for a move but names no cell to make it on";
        return false;
    }
    return true;
}

bool TutorialInfo::readText(const rapidjson::Value& json, const std::string& where, std::string& error) {
    const rapidjson::Value* key = levelJson::find(json, "key");
    if (!key) return true;
    const std::string keyPath = levelJson::path(where, "key");
    if (!key->IsString()) {
        error = "\"" + keyPath + "\" is not a string";
        return false;
    }
    // The length counts bytes, so a non-ASCII character takes more than one of the allowed 512.
    const size_t length = key->GetStringLength();
    if (length > kMaxTextBytes) {
        error = "\"" + keyPath + "\" is " + std::to_string(length) + " bytes long, more than the " +
                std::to_string(kMaxTextBytes) + " a tutorial text may hold";
        return false;
    }
    delete[] text;
    text = new char[length + 1];
    std::memcpy(text, key->GetString(), length);
    text[length] = '\0';
    convertLineBreaks(text, length);
    return true;
}
