#pragma once

// The play flags of the level in play, shared by the playing layer, the gameplay scene, the HUD and
// the level dialogs. They outlive the scene; the next level's start clears them.
class GameState {
public:
    // Play does not advance: the playing layer's step returns at once and input is refused.
    static bool _isPaused;
    // The level has been decided (won, lost or given up).
    static bool _isEnded;
    // The end-of-level bonus runs.
    static bool _isBonusTime;

    // All three cleared: the start of play.
    static void clear() { _isPaused = _isEnded = _isBonusTime = false; }

    GameState() = delete;
};
