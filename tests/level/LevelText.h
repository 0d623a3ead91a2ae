#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Builds level file text for tests: a small well-formed level whose parts can be replaced or
// dropped one at a time ("" leaves the member out).
struct LevelText {
    std::string movecount = "\"movecount\": 20";
    std::string targets = "\"targets\": [{\"target\": 3, \"count\": 10}, {\"target\": 0, \"count\": 0}, "
                          "{\"target\": 0, \"count\": 0}, {\"target\": 0, \"count\": 0}]";
    std::string scores = "\"scores\": [1000, 2000, 3000]";
    std::string colors = "\"colors\": [1, 1, 2, 1, 3, 1, 4, 1]";
    std::string boards;
    std::string tutorials;

    LevelText();
    std::string str() const;

    // "\"targets\": [...]" from (target, count) pairs, padded to four entries with zeros.
    static std::string targetList(const std::vector<std::pair<int, int>>& goals);
};

// A 10 x 9 grid of words as a JSON array of rows; word(row, col) gives each word.
std::string gridJson(const std::function<long long(int row, int col)>& word);
// A board object with the given map and layout words.
std::string boardJson(const std::function<long long(int, int)>& map,
                      const std::function<long long(int, int)>& layout, const std::string& extra = "");
// A full playable board with no candies specified.
std::string plainBoardJson();
