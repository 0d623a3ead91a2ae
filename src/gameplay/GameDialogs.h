#pragma once

#include <functional>

namespace pro {
class Popup;
}

class Board;
class Level;
struct TutorialInfo;

// The dialogs of a level, one maker per flow. Each returns the dialog with the listeners given, not
// yet shown, or null while that dialog does not exist: the caller then answers in its place (see
// GamePlayScene::answerFlow) and the trace says which dialog stood in ("dialog NAME pending").
// The scene shows what they return over itself.
class GameDialogs {
public:
    // The map's level dialog: play starts the level.
    static pro::Popup* createOpenLevelDialog(int level, std::function<void()> play);
    // The goals of the level before play; onClose starts play.
    static pro::Popup* createLevelTaskDialog(Level* level, std::function<void()> onClose);
    // Pause: resume goes back to play, quit leaves the level (nothing stored).
    static pro::Popup* createPauseDialog(std::function<void()> resume, std::function<void()> quit);
    // The continue offer: continueWith(n) adds n moves; quit gives up. offerVideo shows the video
    // button.
    static pro::Popup* createOutOfMoveDialog(Level* level, bool offerVideo,
                                             std::function<void(int)> continueWith,
                                             std::function<void()> quit);
    // The lost level: retry plays it again, onClose returns to the map.
    static pro::Popup* createLoseDialog(Level* level, std::function<void()> retry,
                                        std::function<void()> onClose);
    // The won level (its result is stored already).
    static pro::Popup* createWinDialog(Level* level, std::function<void()> next, std::function<void()> retry,
                                       std::function<void()> quit);
    // A tutorial step of the level over the board.
    static pro::Popup* createTutorialDialog(const TutorialInfo& step, Board* board);

    // Logs and traces that name stands in for a dialog not built yet; returns null.
    static pro::Popup* pending(const char* name);

    // Whether the goals, continue, lose and win dialogs made from now on are plain: modal popups
    // that come and go in the same time (the goals close themselves as theirs do) with nothing in
    // them. For the simulator, where the autoplay player answers them and nobody reads them.
    static bool plain;

    GameDialogs() = delete;
};
