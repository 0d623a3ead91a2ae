/*
 * Turns one tutorial object of a level file into a step: "num" supplies the mode, the text
 * placement and then the cells, and "key" supplies the text. Fields are written as they are read,
 * so after a false return the step may be partly filled.
 */
#include "level/TutorialInfo.h"

#include <cstring>
#include <utility>

#include "level/LevelJson.h"

namespace {

// Each backslash-n pair becomes CR LF in place; both are two characters, so the length stays.
void convertLineBreaks(char* text, size_t length) {
    for (size_t i = 0; i + 1 < length; ++i) {
        if (text[i] == '\\' && text[i + 1] == 'n') {
            text[i] = '\r';
            text[++i] = '\n';
        }
    }
}

} // namespace

// A move constructor swaps with fresh defaults, leaving the source a null text, so the buffer is
// freed once. Move assignment hands the old buffer to the source, whose destructor frees it.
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

    const std::string numPath = levelJson::path(where, "num");
    if (!levelJson::readIntAt(*num, 0, mode, numPath, error) ||
        !levelJson::readIntAt(*num, 1, textPlacement, numPath, error))
        return false;
    // Cells follow the two leading numbers as row, column pairs; an unpaired last number is
    // ignored. [1, 1, 4, 3, 4, 4] gives (4,3) and (4,4).
    for (rapidjson::SizeType k = 2; k + 1 < num->Size(); k += 2) {
        pro::IntVec2 pos;
        if (!levelJson::readIntAt(*num, k, pos.row, numPath, error) ||
            !levelJson::readIntAt(*num, k + 1, pos.col, numPath, error))
            return false;
        positions.add(pos);
    }

    const rapidjson::Value* key = levelJson::find(json, "key");
    if (!key) return true;
    if (!key->IsString()) {
        error = "\"" + levelJson::path(where, "key") + "\" is not a string";
        return false;
    }
    const size_t length = key->GetStringLength();
    // Frees the text of an earlier init; deleting null is harmless.
    delete[] text;
    text = new char[length + 1];
    std::memcpy(text, key->GetString(), length);
    text[length] = '\0';
    convertLineBreaks(text, length);
    return true;
}
