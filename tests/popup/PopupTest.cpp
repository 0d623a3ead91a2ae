/*
 * Follows a popup through its life over the fixture's board: slide in, take or pass on input,
 * slide out, leave its parent. TestDialog adds a clickable panel and notes the frame at which the
 * shown and closed callbacks fire, and PopupTest opens it with the settings a case needs.
 * Assertions then compare the dialog's parent, those frame numbers, and the counts of clicks on
 * the panel and of input reaching the board.
 */
#include "PopupFixture.h"

#include "engine/action/Hide.h"
#include "engine/event/KeyCode.h"
#include "engine/ui/Widget.h"
#include "pro/Popup.h"
#include "pro/Util.h"

#include <string>
#include <vector>

namespace {

// 0.15 s is 9 frames at 60 per second, so after 12 a slide in either direction has ended.
constexpr int kSlideFrames = 12; // the 0.15 s slide with a frame to spare
// Stands for a key that is neither back nor backspace.
constexpr int kOtherKey = 35;

// A dialog with a 400 x 300 panel widget in the middle of the screen, counting its clicks.
class TestDialog : public pro::Popup {
public:
    static TestDialog* create() {
        auto* dialog = new TestDialog();
        // init() runs before the dialog is handed over, and its result decides whether the caller
        // gets one.
        return engine::autoreleaseIf(dialog, dialog->init());
    }
    bool init() override {
        // The base class has to build the mask first; if that fails, no panel is made and create
        // fails too.
        if (!initWithMask(true, engine::Color4B(0, 0, 0, kDefaultMaskAlpha))) return false;
        panel = engine::Widget::create();
        panel->setContentSize(engine::Size(400, 300));
        // Covers x from 160 to 560 and y from 490 to 790, which puts the taps at (40, 40), (50,
        // 50) and (600, 1200) in these tests outside it.
        panel->setPosition(360, 640);
        panel->setTouchEnabled(true);
        panel->addClickEventListener([this](engine::Widget*) { ++panelClicks; });
        addChild(panel);
        onShowListener = [this] { shownAt = engine::Director::getInstance().getTotalFrames(); };
        onCloseListener = [this] { closedAt = engine::Director::getInstance().getTotalFrames(); };
        return true;
    }

    engine::Widget* panel = nullptr;
    int panelClicks = 0;
    // Zero until the callback has fired; the fixture's first step means that a real frame number
    // is above zero.
    unsigned shownAt = 0;
    unsigned closedAt = 0;
};

class PopupTest : public PopupFixture {
protected:
    // Shows a dialog over the board and lets it slide in.
    TestDialog* open(const std::function<void(TestDialog&)>& configure = {}) {
        dialog = TestDialog::create();
        // Runs before show(), so the settings are in place when the dialog appears.
        if (configure) configure(*dialog);
        dialog->show(scene, 10);
        step(kSlideFrames);
        return dialog.get();
    }
    bool isOpen() const { return dialog->getParent() != nullptr; }

    // Keeps the dialog alive after it leaves its parent. isOpen() and the checks on closedAt read
    // it at that point.
    engine::RefPtr<TestDialog> dialog;
};

} // namespace

TEST_F(PopupTest, SlidesInFromAboveAndClosesBySlidingOutThenRemoving) {
    std::vector<std::string> trace;
    director().setTraceListener([&](const std::string& line) { trace.push_back(line); });
    dialog = TestDialog::create();
    dialog->show(scene, 10);
    // Starts one full design height, 1280, above its resting place at 0.
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 1280.0f);
    step(kSlideFrames);
    EXPECT_FLOAT_EQ(dialog->getPositionY(), 0.0f);
    EXPECT_GT(dialog->shownAt, 0u);
    EXPECT_EQ(dialog->mask->getLocalZOrder(), pro::Popup::kMaskZOrder);
    EXPECT_TRUE(dialog->mask->isVisible());

    dialog->close();
    step(kSlideFrames);
    EXPECT_FALSE(isOpen());
    EXPECT_GT(dialog->closedAt, dialog->shownAt);
    EXPECT_EQ(trace, (std::vector<std::string>{"dialog TestDialog shown", "dialog TestDialog closed"}));
}

TEST_F(PopupTest, BackKeyClosesOnlyWithCloseOnBackAndNeverReachesBelow) {
    struct Case {
        bool closeOnBack;
        int keyCode;
        bool closes;
    };
    // Both back keys close the dialog, but only if it allows that. An unrelated key does not close
    // it, and is kept from the board all the same.
    for (const Case c : {Case{true, engine::KEY_BACK, true}, Case{true, engine::KEY_BACKSPACE, true},
                         Case{false, engine::KEY_BACK, false}, Case{true, kOtherKey, false}}) {
        SCOPED_TRACE(testing::Message() << "closeOnBack " << c.closeOnBack << " key " << c.keyCode);
        keysBelow = 0;
        open([&](TestDialog& d) { d.closeOnBack = c.closeOnBack; });
        pressBack(c.keyCode);
        step(kSlideFrames);
        EXPECT_EQ(isOpen(), !c.closes);
        EXPECT_EQ(keysBelow, 0);
        // A case that left its dialog open gets rid of it with a Hide action instead of the slide,
        // so the next case starts with a bare board.
        if (isOpen()) dialog->close(engine::Hide::create());
        step();
    }
    // With the dialog gone the board hears the key again.
    pressBack(engine::KEY_BACK);
    EXPECT_EQ(keysBelow, 1);
}

TEST_F(PopupTest, TouchOutsideThePanelIsSwallowedWhileThePanelStillWorks) {
    open();
    tap(40, 40);
    // Long enough for a slide-out to finish, so a close wrongly started by the tap would show in
    // the next check.
    step(kSlideFrames);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(touchesBelow, 0);

    tap(360, 640);
    EXPECT_EQ(dialog->panelClicks, 1);
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(PopupTest, CloseOnTouchClosesAndLetsTheTouchThrough) {
    open([](TestDialog& d) { d.closeOnTouch = true; });
    tap(40, 40);
    // Checked before any step: the touch reaches the board at once and does not wait for the
    // dialog to slide away.
    EXPECT_EQ(touchesBelow, 1);
    step(kSlideFrames);
    EXPECT_FALSE(isOpen());
}

TEST_F(PopupTest, PassThroughRectangleLetsOnlyItsTouchesReachBelow) {
    int passed = 0;
    open([&](TestDialog& d) {
        d.passThroughEnabled = true;
        d.passThroughRect = engine::Rect(0, 0, 100, 100);
        d.onPassThroughTouch = [&] { ++passed; };
    });
    // Inside the 100 x 100 rectangle: the callback runs and the board gets the touch too.
    tap(50, 50);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(touchesBelow, 1);
    // Outside both the rectangle and the panel: swallowed as usual, so both counts stay at 1.
    tap(600, 1200);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(touchesBelow, 1);
    EXPECT_TRUE(isOpen());
}

TEST_F(PopupTest, AutoCloseCountsFromTheEndOfTheSlideIn) {
    dialog = TestDialog::create();
    dialog->autoClose = true;
    dialog->autoCloseDelay = 1.0f;
    // The frame counter is already running when the test starts, so lengths are measured from this
    // value.
    const unsigned shownFrom = director().getTotalFrames();
    dialog->show(scene, 10);
    // 84 frames, a little more than the 78 the whole life of the dialog takes.
    step(60 + 2 * kSlideFrames);
    ASSERT_FALSE(isOpen());
    // Slide-in (9 frames), one second (60), slide-out (9): counted from creation it would be 69.
    const unsigned total = dialog->closedAt - shownFrom;
    // 9 + 60 + 9 = 78; the bounds leave room for a frame or two of rounding.
    EXPECT_GE(total, 77u);
    EXPECT_LE(total, 80u);
    // From the end of the slide-in there remain 60 + 9 = 69 frames, less one for rounding.
    EXPECT_GE(dialog->closedAt - dialog->shownAt, 68u);
    EXPECT_FLOAT_EQ(dialog->autoCloseElapsed, 0.0f);
}

TEST_F(PopupTest, DoubleTapOnADialogButtonRunsItsActionOnce) {
    int runs = 0;
    open();
    engine::Widget* button = dialog->panel;
    // The panel serves as the button. doButtonClick plays the press animation and runs the action
    // once per accepted click.
    button->addClickEventListener([&](engine::Widget* w) { pro::Util::doButtonClick(w, [&] { ++runs; }); });
    tap(360, 640);
    step();
    // Comes one frame after the first tap, while the press animation is still playing, and must
    // not start a second run.
    tap(360, 640);
    step(10);
    EXPECT_EQ(runs, 1);
    // Once the animation is over the button takes clicks again at its normal scale, so the third
    // tap counts.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    tap(360, 640);
    step(10);
    EXPECT_EQ(runs, 2);
}

TEST_F(PopupTest, PauseParentPausesTheParentsHandlersUntilClosed) {
    dialog = TestDialog::create();
    dialog->pauseParent = true;
    // The parent is the board itself, not the scene, because the parent's own handlers are the
    // ones to be paused.
    dialog->show(board, 10);
    step(kSlideFrames);
    EXPECT_TRUE(boardTouches->isPaused());
    tap(360, 640);
    // The pause stops at the parent: the dialog is its child and still hears touches.
    EXPECT_EQ(dialog->panelClicks, 1);

    dialog->close();
    step(kSlideFrames);
    EXPECT_FALSE(boardTouches->isPaused());
    tap(40, 40);
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(PopupTest, PlainCreateHasAHiddenMaskAndTheBaseName) {
    engine::RefPtr<pro::Popup> popup = pro::Popup::create();
    ASSERT_TRUE(popup);
    // Without a colour the mask exists but is not drawn, so code may use the pointer in either
    // case.
    EXPECT_FALSE(popup->mask->isVisible());
    EXPECT_EQ(popup->mask->getScaleX(), 4.0f);
    EXPECT_EQ(popup->getDialogName(), "Popup");
}
