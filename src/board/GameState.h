#pragma once

// The play flags of one level in play, kept in its game's context and read by the playing layer,
// the gameplay scene, the HUD and the level dialogs. A new game starts with all three clear; the
// gameplay scene pauses it until the presentation ends.
class GameState {
public:
    // Play does not advance: the playing layer's step returns at once and input is refused.
    bool _isPaused = false;
    // The level has been decided (won, lost or given up).
    bool _isEnded = false;
    // The end-of-level bonus runs.
    bool _isBonusTime = false;

    // All three cleared: the start of play.
    void clear() { _isPaused = _isEnded = _isBonusTime = false; }
};
