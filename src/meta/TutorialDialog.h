#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "pro/ILocalized.h"
#include "pro/List.h"
#include "pro/Popup.h"

#include <vector>

class Board;
struct TutorialInfo;

namespace engine {
class Text;
}

// One tutorial step over the playing board: a dark veil with clear holes at the step's cells and
// the step's text in a box. A move step (mode 1) lets touches reach the board only inside its
// holes and stays until the playing layer closes it after the move; an explanation (mode 0) goes
// at the first tap or the Back key, and that tap reaches nothing below. A move step of a swap
// shows the drag: a hand that presses the candy to move and slides it onto its partner, over an
// arrow, again and again. The opener may keep other places in view (the level's goals).
class TutorialDialog : public pro::Popup, public pro::ILocalized {
public:
    static constexpr uint8_t kVeilAlpha = 180;
    // The hole picture is drawn for a cell this many units wide.
    static constexpr float kMaskCellWidth = 122.0f;
    static constexpr float kMaskAlphaThreshold = 0.95f;
    static constexpr int kVeilZOrder = -100;

    static TutorialDialog* create();
    ~TutorialDialog() override;

    // Builds the veil, its holes and the text box for step on board (neither is owned).
    virtual bool initWithInfo(const TutorialInfo* step, Board* board);
    void onLanguageChanged() override;
    // Leaves box (scene coordinates) clear of the veil; touches there still reach nothing.
    void keepInView(const engine::Rect& box);

    // Shown and removed at once, where it was created.
    void onBeforeShow() override {}
    engine::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    engine::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }
    void onEnterTransitionDidFinish() override;

    const TutorialInfo* info = nullptr;
    Board* board = nullptr;
    // Scene rectangles left clear of the veil besides the step's cells (keepInView).
    std::vector<engine::Rect> keptInView;
    // The hand and the arrow of a swap's drag, or null.
    engine::Node* dragHand = nullptr;
    engine::Node* dragArrow = nullptr;
    // Scene rectangles where touches pass through to the board (move steps only).
    pro::List<engine::Rect> holes;
    engine::Text* textLabel = nullptr;

protected:
    TutorialDialog();

private:
    void buildVeil();
    void buildTextBox();
    void buildDragPointer();
    // A hole of the mask picture's shape in the veil; null when the picture is missing.
    engine::Node* addVeilHole(const engine::Vec2& centre, float scaleX, float scaleY);
    bool isMoveStep() const;
    bool isExplanation() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(int keyCode, engine::Event* event);

    engine::Node* _stencil = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
};
