/*
 * Looks up members and elements of a parsed document and checks their type and size before they
 * are used. The readers build on find and toInt, and on failure use path to name the offending
 * value in error.
 */
#include "level/LevelJson.h"

#include <cstdint>

namespace levelJson {

bool toInt(const rapidjson::Value& value, int& out) {
    if (value.IsInt()) {
        out = value.GetInt();
        return true;
    }
    // Only values above 2147483647 get here, so 4294967295 becomes -1. Larger integers and numbers
    // written with a fraction, such as 3.0, are refused and leave out unchanged.
    if (value.IsUint()) {
        out = int(int32_t(value.GetUint()));
        return true;
    }
    return false;
}

const rapidjson::Value* find(const rapidjson::Value& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

std::string path(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// Calls can be chained: "boards[1].map" with index 3 gives "boards[1].map[3]".
std::string path(const std::string& where, rapidjson::SizeType index) {
    return where + "[" + std::to_string(index) + "]";
}

bool readInt(const rapidjson::Value& obj, const char* key, int def, int& out, const std::string& where,
             std::string& error) {
    const rapidjson::Value* value = find(obj, key);
    // Only an absent key takes the default; a JSON null is present and so is an error.
    if (!value) {
        out = def;
        return true;
    }
    if (toInt(*value, out)) return true;
    error = "\"" + path(where, key) + "\" is not a 32-bit integer";
    return false;
}

bool readArray(const rapidjson::Value& obj, const char* key, bool required, rapidjson::SizeType minSize,
               const rapidjson::Value*& out, const std::string& where, std::string& error) {
    // out is set before the checks and may be non-null after a failure, so callers must go by the
    // result first.
    out = find(obj, key);
    if (!out) {
        if (!required) return true;
        error = "\"" + path(where, key) + "\" is missing";
        return false;
    }
    if (!out->IsArray()) {
        error = "\"" + path(where, key) + "\" is not an array";
        return false;
    }
    if (out->Size() < minSize) {
        error = "\"" + path(where, key) + "\" has " + std::to_string(out->Size()) + " entries, needs " +
                std::to_string(minSize);
        return false;
    }
    return true;
}

bool checkMost(const rapidjson::Value& array, rapidjson::SizeType most, const std::string& arrayPath,
               const char* what, std::string& error) {
    // The limit itself passes: with most 5, five entries are accepted and six refused.
    if (array.Size() <= most) return true;
    error = "\"" + arrayPath + "\" has " + std::to_string(array.Size()) + " " + what + ", more than the " +
            std::to_string(most) + " a level may hold";
    return false;
}

bool readIntAt(const rapidjson::Value& array, rapidjson::SizeType i, int& out, const std::string& where,
               std::string& error) {
    // i is not checked here; callers must keep it below the array's size, by a minimum passed to
    // readArray or by their loop bound.
    if (toInt(array[i], out)) return true;
    error = "\"" + path(where, i) + "\" is not a 32-bit integer";
    return false;
}

} // namespace levelJson
