#pragma once

#include <string>

#include <rapidjson/document.h>

// Type-checked reads from a parsed level document. Every reader returns false and sets error (which
// names the key path, e.g. "boards[1].map[3][4]") instead of touching a value of the wrong type, so
// a malformed file can never make the level reader assert or read out of bounds.
namespace levelJson {

// A JSON integer taken as a signed 32-bit value; words above 2^31 - 1 (bit 31 set) wrap around.
bool toInt(const rapidjson::Value& value, int& out);

// obj[key] or null when obj is not an object or has no such member.
const rapidjson::Value* find(const rapidjson::Value& obj, const char* key);

// An optional integer member: def when absent, an error when present but not an integer.
bool readInt(const rapidjson::Value& obj, const char* key, int def, int& out, const std::string& where,
             std::string& error);

// A member that must be an array of at least minSize elements. With required false an absent
// member gives out = null and true.
bool readArray(const rapidjson::Value& obj, const char* key, bool required, rapidjson::SizeType minSize,
               const rapidjson::Value*& out, const std::string& where, std::string& error);

// False, with error naming the array and the limit, when array holds more than most elements of the
// kind what ("boards", "cells"): checked before reading, so a huge array costs no more than its parse.
bool checkMost(const rapidjson::Value& array, rapidjson::SizeType most, const std::string& arrayPath,
               const char* what, std::string& error);

// Element i of an array as an integer.
bool readIntAt(const rapidjson::Value& array, rapidjson::SizeType i, int& out, const std::string& where,
               std::string& error);

// "where.key" or just "key" at the top level.
std::string path(const std::string& where, const char* key);
std::string path(const std::string& where, rapidjson::SizeType index);

} // namespace levelJson
