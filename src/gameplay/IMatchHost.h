#pragma once

#include <functional>

class Board;
class CandySprite;
struct TutorialInfo;

// What the match controller asks of the screen around the level: its dialogs, the goal bar's
// effects and the stored win. The gameplay scene is the host in play; a controller without a host
// plays on as a player who wants to go on would (the goals dialog closes at once, nothing is shown
// or stored).
class IMatchHost {
public:
    virtual ~IMatchHost() = default;

    // Shows the level's goals; onClose starts play once they have been read.
    virtual void showGoals(std::function<void()> onClose) = 0;
    // Shows a tutorial step over board.
    virtual void showTutorial(const TutorialInfo& step, Board* board) = 0;
    // Five moves are left.
    virtual void showFiveLeftEffect() = 0;
    // The level's goals are met: the win is stored now, long before the bonus phase ends.
    virtual void storeWin() = 0;
    // Whether the stored win was the level's first: its bonus pays coins.
    virtual bool isFirstWin() const = 0;
    // The level failed at rest: the continue offer, or the lose dialog.
    virtual void onGameFailed() = 0;
    // A candy was tapped while a booster is being aimed.
    virtual void onSelectBoosterCandy(CandySprite* candy) = 0;
};
