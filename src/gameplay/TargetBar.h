#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "gameplay/TargetItem.h"

namespace engine {
class LoadingBar;
class Node;
class Text;
class TextBMFont;
} // namespace engine

class Level;

// The top bar of a level: the level number, the moves (or time) left, up to four goals, the score
// as text and as a bar with three star marks. The level's listeners keep it current.
class TargetBar {
public:
    static constexpr int kItemCount = 4;
    static constexpr float kItemSpacing = 80.0f;
    // Where the three star marks sit on the bar, in percent.
    static constexpr float kStarPercent[3] = {26.0f, 57.0f, 85.0f};

    void initWithLevel(Level* level, engine::Node* bar);
    void updateMove();
    void updateTime();
    // Moves or time, whichever the level counts.
    void updateMoveTime();
    void updateTarget(int index, int remaining);
    // The bar and the stars follow at once, the text on the next frame.
    void updateScore(int score);
    void showStarGainAction(int star);

    // The moves counter and goal index's icon, in scene coordinates.
    engine::Vec2 getMoveWorldPos() const;
    engine::Vec2 getIconWorldPos(int index) const;
    // Where each of the level's goals shows, its count included, in scene coordinates.
    std::vector<engine::Rect> getGoalWorldBoxes() const;
    // The bar's percent for a score (0..100), from the star scores.
    float getPercent(int score) const;

    Level* level = nullptr;
    engine::TextBMFont* moveLabel = nullptr;
    TargetItem items[kItemCount];
    engine::LoadingBar* scoreBar = nullptr;
    engine::Text* scoreLabel = nullptr;
    engine::Node* starMarks[3] = {};
    engine::Node* starIcons[3] = {};
    int star1Score = 0;
    int star2Gap = 0;
    int star3Gap = 0;
    int starsShown = 0;
    // The score the text shows (from the next frame on).
    int shownScore = 0;

private:
    void showMoveText(const std::string& text);
    void runLantern(engine::Node* bar, const char* name);
};
