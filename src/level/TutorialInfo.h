#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "pro/IntVec2.h"
#include "pro/List.h"

// One tutorial step of a level. It owns its positions and its text and is kept by value in the
// level's list, so it moves but never copies.
struct TutorialInfo {
    // 1: the player must make the move shown; 0: the step only explains and waits for a tap.
    int mode = 0;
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

    // Fills the step from a tutorial object; false (with error set) when it is malformed.
    bool init(int index, const rapidjson::Value& json, std::string& error);

private:
    void swapWith(TutorialInfo& o) noexcept;
};
