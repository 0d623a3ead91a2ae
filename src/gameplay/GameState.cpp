/*
 * Storage for the shared play flags, all false at program start.
 */
#include "gameplay/GameState.h"

bool GameState::_isPaused = false;
bool GameState::_isEnded = false;
bool GameState::_isBonusTime = false;
