/*
 * Starts the shared overlay pointer at null: no tutorial on screen.
 */
#include "meta/TutorialManager.h"

pro::Popup* TutorialManager::_curDlg = nullptr;
