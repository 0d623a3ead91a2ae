#pragma once

#include <functional>

#include "pro/Popup.h"

class Level;

namespace engine {
class Button;
class Text;
class TextBMFont;
struct Vec2;
} // namespace engine

// A won level: its number, the stars dropping in one by one, every goal done and the gold
// counting up by the coins won; next level, retry, or close (back to the map). The coins were
// stored as they were won (the win is never left to a dialog): the count-up only shows them
// arriving, from the balance before them to the stored balance. Back does nothing: the player
// chooses one of the three ways on.
class GameWinDialog : public pro::Popup {
public:
    static constexpr int kStarCount = 3;
    // The count-up of the gold, in seconds.
    static constexpr float kCountUpTime = 2.0f;
    static constexpr float kStarInterval = 0.5f;
    // Interstitials are asked for from this level on.
    static constexpr int kFirstAdLevel = 9;

    static GameWinDialog* create();
    bool init() override;
    void initWithLevel(Level* level);

    // The close, continue and replay buttons close the dialog, then call their listener.
    void setOnQuitListener(std::function<void()> listener);
    void setOnContinueListener(std::function<void()> listener);
    void setOnRetryListener(std::function<void()> listener);

    // Drops star from four times scale onto position after delay, with sound and a burst.
    void showStarEffect(engine::Node* star, const engine::Vec2& position, float delay, float scale,
                        int sound);

    // The gold count-up.
    void update(float dt) override;

    engine::Button* closeButton = nullptr;
    engine::Button* replayButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Node* stars[kStarCount] = {};
    // The won level; valid until a listener has run (next level deletes it).
    Level* level = nullptr;
    engine::TextBMFont* coinLabel = nullptr;
    float elapsed = 0.0f;

protected:
    GameWinDialog() = default;
    // The star reveal and the count-up start once the dialog has appeared.
    void onShow() override;

private:
    void revealStars();

    engine::Node* _root = nullptr;
    // The level's number, stars and coins at the win.
    int _number = 0;
    int _starsWon = 0;
    int _coinsWon = 0;
    int _startGold = 0;
    bool _counting = false;
};
