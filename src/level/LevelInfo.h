#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "level/BoardInfo.h"
#include "level/TutorialInfo.h"
#include "level/Vocabulary.h"
#include "pro/List.h"

// One parsed level file: moves, goals, star thresholds, colours, boards and tutorial steps.
class LevelInfo {
public:
    static constexpr int kMaxTargets = 4;
    static constexpr int kStarCount = 3;
    static constexpr int kMaxColors = 6;
    // The opening pan shows every board, about two seconds each: five boards already take eight.
    static constexpr int kMaxBoards = 5;
    // Steps are shown by turn number; no level teaches for longer than this.
    static constexpr int kMaxTutorialSteps = 64;

    struct Target {
        TargetId id = TargetId::None;
        int count = 0;
    };

    // Every level read from a file counts moves; false would count time ticks.
    bool moveLimited = true;
    int moveCount = 0;
    int targetCount = 0;
    Target targets[kMaxTargets];
    int starScores[kStarCount] = {};
    int colorCount = 0;
    CandyColor colors[kMaxColors] = {};
    int colorWeights[kMaxColors] = {};
    int boardCount = 0;
    pro::List<BoardInfo*> boards; // owned
    pro::List<TutorialInfo> tutorials;

    LevelInfo() = default;
    ~LevelInfo();
    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;

    // Fills the record from a parsed level object. A malformed level (a missing "targets", "scores",
    // "map" or "layout", arrays shorter than required, numbers that are not 32-bit integers, values
    // of the wrong type, more than six usable colour pairs) gives false with error naming the problem,
    // and so does one that could not be played: no board, more than kMaxBoards boards or
    // kMaxTutorialSteps steps, or a tutorial step that could never close (TutorialInfo::init) or
    // asks for a move on a cell that is part of no board.
    bool initWithJson(const rapidjson::Value& json, std::string& error);
    // Parses text as JSON first; a syntax error is reported with its offset.
    bool initWithString(const std::string& text, std::string& error);

    // Entry i of tutorials, or null when i is out of range.
    TutorialInfo* getTutorialInfo(int i);

    // The candy type of a layout code.
    static CandyType getCandyType(InitCandyId id);

private:
    bool readTargets(const rapidjson::Value& json, std::string& error);
    bool readScores(const rapidjson::Value& json, std::string& error);
    bool readColors(const rapidjson::Value& json, std::string& error);
    bool readBoards(const rapidjson::Value& json, std::string& error);
    bool readTutorials(const rapidjson::Value& json, std::string& error);
    bool checkMoveCells(const TutorialInfo& step, int index, std::string& error) const;
    void deleteBoards();
};
