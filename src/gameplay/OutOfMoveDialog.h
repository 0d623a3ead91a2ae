#pragma once

#include <functional>

#include "pro/Popup.h"

class Level;

namespace engine {
class Button;
class Node;
class Text;
} // namespace engine

// The offer made when the moves run out: five more moves for gold or for a rewarded video, or
// give up. At most one exists at a time (_instance); Back does not give up, a slip must not end
// the attempt. It shows the goals still open, so the player can judge whether five moves will do;
// with less gold than the price the gold button looks unavailable and a tap on it says why.
class OutOfMoveDialog : public pro::Popup {
public:
    static constexpr int kContinueGold = 250;
    static constexpr int kContinueMoves = 5;

    static OutOfMoveDialog* create();
    ~OutOfMoveDialog() override;
    bool init() override;

    // Called with the number of moves won (gold or video); the dialog has begun closing.
    void setOnContinueListener(std::function<void(int moves)> listener);
    // The close button: the player gives up.
    void setOnQuitListener(std::function<void()> listener);
    // Shows or hides the video button; without it the gold button takes the middle of both places.
    void setVideoOffered(bool offered);
    // The goal row: each goal's remaining count, or its done mark once met.
    void showGoals(const Level& level);
    // The gold label shows the stored gold; the gold button looks available only when it covers
    // the price.
    void updateGold();
    // The rewarded video was watched to the end; any thread. The reward runs on the main thread,
    // on the dialog open then, once.
    void onVideoAdsRewardedMove5();

    engine::Button* continueButton = nullptr;
    engine::Button* videoButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* goldLabel = nullptr;
    // The offer's line, and in its place the reason a gold continue was refused.
    engine::Text* offerLabel = nullptr;
    engine::Text* shortLabel = nullptr;
    std::function<void(int moves)> continueListener;

    // The dialog that exists, or null; main thread only.
    static OutOfMoveDialog* _instance;

protected:
    OutOfMoveDialog() = default;
    void onClose() override;

private:
    // Pays 250 gold for five moves when the gold covers it; otherwise the dialog stays open and
    // says how much gold is missing.
    void continueWithGold();
    void showShortOfGold(int gold);
    // Closes and hands the moves to the listener, once per dialog.
    void grantMoves();

    engine::Node* _root = nullptr;
    bool _decided = false;
    // Where the layout puts the gold button, beside the video button.
    float _continueY = 0.0f;
};
