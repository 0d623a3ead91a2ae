/*
 * Pastes ready-made JSON fragments together into the text of a level. str() joins the members with
 * no parsing or escaping, so a fragment must carry its own quoted key and be valid by itself if
 * the result is to be valid. The grid helpers ask a callback for the word of each cell, row by
 * row.
 */
#include "level/LevelText.h"

#include "level/Vocabulary.h"

LevelText::LevelText() : boards("\"boards\": [" + plainBoardJson() + "]") {}

std::string LevelText::str() const {
    std::string out = "{";
    for (const std::string* part : {&movecount, &targets, &scores, &colors, &boards, &tutorials}) {
        if (part->empty()) continue;
        // A length above 1 means a member already follows the brace. Testing the loop position
        // instead would leave a stray comma when the first member is dropped.
        if (out.size() > 1) out += ", ";
        out += *part;
    }
    return out + "}";
}

std::string LevelText::targetList(const std::vector<std::pair<int, int>>& goals) {
    std::string out = "\"targets\": [";
    int written = 0;
    auto append = [&](int target, int count) {
        if (written++) out += ", ";
        out += "{\"target\": " + std::to_string(target) + ", \"count\": " + std::to_string(count) + "}";
    };
    for (const auto& [target, count] : goals)
        append(target, count);
    // Two goals get two zero entries; five goals are written in full, since nothing is cut at
    // four.
    while (written < 4)
        append(0, 0);
    return out + "]";
}

std::string gridJson(const std::function<long long(int, int)>& word) {
    std::string out = "[";
    for (int r = 0; r < kBoardRows; ++r) {
        out += r ? ", [" : "[";
        for (int c = 0; c < kBoardCols; ++c)
            out += (c ? ", " : "") + std::to_string(word(r, c));
        out += "]";
    }
    return out + "]";
}

std::string boardJson(const std::function<long long(int, int)>& map,
                      const std::function<long long(int, int)>& layout, const std::string& extra) {
    return "{" + extra + (extra.empty() ? "" : ", ") + "\"map\": " + gridJson(map) +
           ", \"layout\": " + gridJson(layout) + "}";
}

std::string plainBoardJson() {
    return boardJson([](int, int) { return 1; }, [](int, int) { return 0; });
}
