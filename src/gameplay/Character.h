#pragma once

namespace engine {
class Node;
class Timeline;
} // namespace engine

class GamePlayScene;

// The character of the top bar: one random idle or happy animation after another, idle while
// nothing moves in play and happy while candies move, in the introduction and in the bonus phase.
class Character {
public:
    // The authored animations play at this share of their speed.
    static constexpr float kTimeSpeed = 0.3f;
    // Animations per mood: "idle0".."idle2", "happy0".."happy2". The pick is picture-only, so it
    // draws from the presentation generator and never shifts the rules' sequence.
    static constexpr int kAnimationCount = 3;

    void initWithScene(GamePlayScene* scene, engine::Node* node);
    // Plays the next animation for the current mood.
    void updateState();
    // Whether the current mood is happy.
    bool isHappy() const;

    GamePlayScene* scene = nullptr;
    engine::Node* node = nullptr;
    engine::Timeline* timeline = nullptr;
};
