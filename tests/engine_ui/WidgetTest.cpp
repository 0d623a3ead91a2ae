// Buttons, check boxes, panels and bars driven by injected touches.
#include "UiFixture.h"

#include "RenderFixtures.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

using Type = Widget::TouchEventType;

// A 100 x 50 button without pictures, centred at (x, y), recording what it hears.
struct Probe {
    Button* button = nullptr;
    int clicks = 0;
    std::vector<Type> events;

    // Both listeners capture this, so a Probe must stay where it was built and outlive the touches
    // its button can hear. Copying or moving one would leave the listeners writing to the old
    // object.
    Probe(Node* parent, float x, float y) {
        button = Button::create();
        button->setContentSize(Size(100, 50));
        button->setPosition(x, y);
        button->addClickEventListener([this](Widget*) { ++clicks; });
        button->addTouchEventListener([this](Widget*, Type t) { events.push_back(t); });
        parent->addChild(button);
    }
};

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, TapInsideClicksOnceAndReportsThePhases) {
    Probe probe(scene, 360, 640);
    // The button covers x 310 to 410 and y 615 to 665, so this touch, 20 right of and 10 above the
    // centre, lies inside, and so does the move to (385, 652).
    input().dispatchTouchBegan(Vec2(380, 650));
    EXPECT_TRUE(probe.button->isHighlighted());
    input().dispatchTouchMoved(Vec2(385, 652));
    input().dispatchTouchEnded(Vec2(385, 652));
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_FALSE(probe.button->isHighlighted());
    EXPECT_EQ(probe.events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
}

TEST_F(WidgetTest, PressThatLeavesAndIsReleasedOutsideIsNoClick) {
    Probe probe(scene, 360, 640);
    input().dispatchTouchBegan(Vec2(360, 640));
    // The box ends at x 410, so 500 is outside it. The button keeps following this touch after it
    // leaves, which is why coming back to 365 lights it up again.
    input().dispatchTouchMoved(Vec2(500, 640));
    EXPECT_FALSE(probe.button->isHighlighted()) << "the pressed look follows the finger";
    input().dispatchTouchMoved(Vec2(365, 640));
    EXPECT_TRUE(probe.button->isHighlighted());
    input().dispatchTouchMoved(Vec2(500, 900));
    input().dispatchTouchEnded(Vec2(500, 900));
    EXPECT_EQ(probe.clicks, 0);
    // A release outside the box is reported as Canceled instead of Ended, so a listener can tell a
    // broken-off press from a finished one.
    EXPECT_EQ(probe.events.back(), Type::Canceled);
}

TEST_F(WidgetTest, DisabledHiddenOrUntouchableWidgetsLetTouchesThrough) {
    Probe below(scene, 360, 640);
    // Both buttons have the same box and z order. The one added later is drawn on top, so it is
    // asked first.
    Probe above(scene, 360, 640);
    struct Case {
        const char* what;
        std::function<void(Button*)> set;
        std::function<void(Button*)> reset;
    };
    // Each case carries its own undo. Without it a button still disabled by the first case would
    // make the later cases pass whatever their setters did.
    const Case cases[] = {
        {"disabled", [](Button* b) { b->setEnabled(false); }, [](Button* b) { b->setEnabled(true); }},
        {"invisible", [](Button* b) { b->setVisible(false); }, [](Button* b) { b->setVisible(true); }},
        {"touch off", [](Button* b) { b->setTouchEnabled(false); },
         [](Button* b) { b->setTouchEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(above.button);
        below.clicks = above.clicks = 0;
        tap(Vec2(360, 640));
        EXPECT_EQ(above.clicks, 0);
        EXPECT_EQ(below.clicks, 1);
        c.reset(above.button);
    }
    // Back to normal: the widget drawn on top takes the touch and swallows it.
    below.clicks = above.clicks = 0;
    tap(Vec2(360, 640));
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    // Not swallowing, both hear it: the top one first.
    above.button->setSwallowTouches(false);
    // The counters are not cleared here, so the top button goes from 1 to 2 and the lower one from
    // 0 to 1.
    tap(Vec2(360, 640));
    EXPECT_EQ(above.clicks, 2);
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(WidgetTest, DrawOrderNotAdditionOrderDecidesWhoHearsFirst) {
    Probe first(scene, 360, 640);
    Probe second(scene, 360, 640);
    first.button->setLocalZOrder(5); // drawn above the later sibling
    tap(Vec2(360, 640));
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0);
    // A touch-enabled panel drawn above both swallows touches in its box.
    Panel* veil = Panel::create(Size(720, 1280));
    veil->setTouchEnabled(true);
    scene->addChild(veil, 10);
    tap(Vec2(360, 640));
    // The count is still 1 from the first tap: the veil at z order 10 lies above the first button
    // at 5, and its box takes in the whole 720 x 1280 area.
    EXPECT_EQ(first.clicks, 1);
}

TEST_F(WidgetTest, ClippingPanelHidesTouchesOutsideItsBox) {
    Panel* panel = Panel::create(Size(200, 200));
    panel->setPosition(100, 100);
    panel->setClipping(true);
    scene->addChild(panel);
    Probe inside(panel, 100, 100);  // centre of the panel: world (200, 200)
    Probe outside(panel, 100, 400); // world (200, 500), outside the panel's box
    tap(Vec2(200, 200));
    // The panel covers 100 to 300 on both axes. This tap hits the middle of the outside button, so
    // it is the clipping that has to refuse it.
    tap(Vec2(200, 500));
    EXPECT_EQ(inside.clicks, 1);
    EXPECT_EQ(outside.clicks, 0);
}

TEST_F(WidgetTest, ButtonRemovedByItsOwnClickIsSafe) {
    Probe probe(scene, 360, 640);
    // This listener takes the place of the one the Probe installed. If both ran, a single tap
    // would count two clicks instead of the one expected below.
    probe.button->addClickEventListener([&](Widget* w) {
        ++probe.clicks;
        // The button leaves the tree while its own click is still being delivered. After the tap
        // the test reads only probe.clicks and no longer uses probe.button, because the scene has
        // let go of it.
        w->removeFromParent();
    });
    tap(Vec2(360, 640));
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(Vec2(360, 640));
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(WidgetTest, CheckBoxTogglesOnEachTapAndTellsItsListener) {
    CheckBox* box = CheckBox::create("", "");
    box->setContentSize(Size(60, 60));
    box->setPosition(100, 100);
    scene->addChild(box);
    std::vector<CheckBox::EventType> heard;
    int clicks = 0;
    box->setSelectionListener([&](CheckBox*, CheckBox::EventType t) { heard.push_back(t); });
    box->addClickEventListener([&](Widget*) { ++clicks; });
    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    tap(Vec2(100, 100));
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(heard, (std::vector<CheckBox::EventType>{CheckBox::EventType::Selected,
                                                       CheckBox::EventType::Unselected}));
    // A toggle is still a click: each tap reaches both the selection listener and the click
    // listener.
    EXPECT_EQ(clicks, 2);
    // Set by code: no event; a press released outside: no toggle.
    box->setSelected(true);
    // The box is already selected, so a toggle by this drag would show twice: the box would end
    // unselected and heard would gain a third entry.
    drag(Vec2(100, 100), Vec2(300, 300), 3);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetTest, TextDrawsItsShadowAndOutlineUnderItselfFromOneLabel) {
    Text* text = Text::create("Play", "", 40.0f);
    ASSERT_NE(text, nullptr);
    if (text->getContentSize().width == 0) GTEST_SKIP() << "no TrueType font installed";
    scene->addChild(text);
    NullRenderer renderer;
    renderer.drawScene(scene);
    // Four letters make a single quad, so the quad count tells how many times the label is drawn,
    // not how many letters it has.
    EXPECT_EQ(renderer.getFrameStats().quads, 1);
    text->setOutline(Color3B(0, 0, 0), 3.0f);
    text->setShadow(Color4B(0, 0, 0, 90), Vec2(0, -4));
    // The figures belong to one frame, so the quad of the first drawing is not added to the ten: 1
    // shadow + 8 outline copies + 1 text.
    renderer.drawScene(scene);
    EXPECT_EQ(renderer.getFrameStats().quads, 10) << "shadow, eight outline copies, the text";
    const float width = text->getContentSize().width;
    text->setString("Play Play");
    EXPECT_GT(text->getContentSize().width, width) << "the label fits its new text";
    text->setBoxSize(Size(300, 120));
    EXPECT_EQ(text->getContentSize().width, 300.0f);
    EXPECT_EQ(text->getContentSize().height, 120.0f);
}

TEST_F(WidgetTest, TextWithoutAUsableFontIsEmptyAndSaysWhy) {
    Text::setDefaultFontFile("Font/missing.ttf");
    // The capture has to be in place before the text is created, since the message is logged
    // during creation. It quotes the string, which tells which text had no font.
    render_test::LogCapture logs;
    Text* text = Text::create("Play");
    // The default font is shared by all texts. It is set back before the first ASSERT, which would
    // leave the test on failure and pass the missing font on to later tests.
    Text::setDefaultFontFile("");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("Play"));
    text->setString("Again"); // no label to update: still no crash
}

TEST_F(WidgetTest, LoadingBarKeepsItsPercentWithinZeroToHundred) {
    LoadingBar* bar = LoadingBar::create();
    // The NaN needs care because every ordered comparison with it is false, so a plain clamp would
    // hand it back unchanged.
    const std::pair<float, float> cases[] = {{42.5f, 42.5f},   {-5.0f, 0.0f},         {150.0f, 100.0f},
                                             {100.0f, 100.0f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}};
    // One bar is used for all cases, so each starts from the value before it. The NaN follows 100,
    // which shows that it is stored as 0 and not merely ignored.
    for (auto [given, kept] : cases) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), kept) << "given " << given;
    }
}

} // namespace
