#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "level/Vocabulary.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

// One tutorial step of a level. It owns its positions and its text and is kept by value in the
// level's list, so it moves but never copies.
struct TutorialInfo {
    static constexpr int kExplainMode = 0;
    static constexpr int kMoveMode = 1;
    // The tutorial box shows about eight lines of its text; this is several times the longest
    // message and keeps a hostile file from handing the text renderer megabytes.
    static constexpr size_t kMaxTextBytes = 512;
    // A step can uncover each cell of a board once.
    static constexpr int kMaxPositions = kBoardRows * kBoardCols;

    // 1: the player must make the move shown; 0: the step only explains and waits for a tap.
    int mode = kExplainMode;
    // Cells the overlay uncovers: one to tap, two for a swap, three or more for a match.
    pro::List<pro::IntVec2> positions;
    // 1 keeps the text box at its default place; anything else moves it to the bottom anchor.
    int textPlacement = 1;
    // Null when the step has no text; "\n" escapes written in the file are real line breaks here.
    char* text = nullptr;

    TutorialInfo() = default;
    ~TutorialInfo() { delete[] text; }
    TutorialInfo(const TutorialInfo&) = delete;
    TutorialInfo& operator=(const TutorialInfo&) = delete;
    TutorialInfo(TutorialInfo&& o) noexcept { swapWith(o); }
    TutorialInfo& operator=(TutorialInfo&& o) noexcept {
        swapWith(o);
        return *this;
    }

    // Fills the step from a tutorial object; false (with error set) when it is malformed or could
    // never close: a mode other than 0 and 1, a move step that names no cell, a cell outside the
    // 10 x 9 grid, more than kMaxPositions cells or a text longer than kMaxTextBytes.
    bool init(int index, const rapidjson::Value& json, std::string& error);

private:
    bool readNum(const rapidjson::Value& num, const std::string& numPath, std::string& error);
    bool readText(const rapidjson::Value& json, const std::string& where, std::string& error);
    void swapWith(TutorialInfo& o) noexcept;
};
