#pragma once

#include <string>
#include <vector>

class LevelInfo;

// One custom property of a Tiled map: an int or a string.
struct TiledProperty {
    std::string name;
    bool isInt = false;
    int number = 0;
    std::string text;
};

// The level-wide values as map properties a designer reads: "moves", "goal 1" .. "goal 4"
// ("12 red"), "colours" ("green 1, blue 1, ..."), "1 star", "2 stars", "3 stars" and one
// "tutorial N" per step (a first line "move 4,4 5,4" or "message 5,4", with " at bottom" when the
// text box moves down, then the text).
class LevelProperties {
public:
    static std::vector<TiledProperty> fromLevel(const LevelInfo& info);

    // The level object's members other than "boards", as JSON text ("\"movecount\": 20, ..."),
    // or false with one line per problem in errors.
    static bool toLevelJson(const std::vector<TiledProperty>& properties, std::string& json,
                            std::vector<std::string>& errors);
};
