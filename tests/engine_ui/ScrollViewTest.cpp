// The vertical scroll view under a finger: drags, flicks, springs, and buttons inside it.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {

using Event = ScrollView::EventType;

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 720 x 400 window at y 400 onto 2000 units of content.
        view = ScrollView::create(Size(720, 400));
        view->setPosition(0, 400);
        view->setInnerSize(Size(720, 2000));
        view->setScrollListener([this](ScrollView*, Event e) { events.push_back(e); });
        scene->addChild(view);
    }

    // Runs frames until the content stops by itself (at most ten seconds).
    int settle() {
        int frames = 0;
        while (view->isAutoScrolling() && frames < 600) {
            step();
            ++frames;
        }
        return frames;
    }
    float offset() const { return view->getContentOffset().y; }
    bool heard(Event e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    bool withinBounds() const {
        return offset() >= view->getMinOffsetY() && offset() <= view->getMaxOffsetY();
    }

    ScrollView* view = nullptr;
    std::vector<Event> events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsToPercentages) {
    EXPECT_FLOAT_EQ(offset(), -1600.0f);
    view->jumpToPercent(50);
    EXPECT_FLOAT_EQ(offset(), -800.0f);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_TRUE(heard(Event::ScrollToBottom));
    view->scrollToTop(0.5f, true);
    step(31);
    EXPECT_FLOAT_EQ(offset(), -1600.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    // Content smaller than the view fills it: nothing to scroll.
    view->setInnerSize(Size(720, 100));
    EXPECT_EQ(view->getInnerSize().height, 400.0f);
    EXPECT_FLOAT_EQ(view->getMinOffsetY(), 0.0f);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerThenAFlickGlidesAndComesToRestInside) {
    view->jumpToPercent(50);
    const float start = offset();
    // Up 300 units in 10 frames: the content follows once the finger passed the threshold.
    drag(Vec2(360, 500), Vec2(360, 800), 10);
    const float released = offset();
    EXPECT_GT(released - start, 300.0f - ScrollView::kDragThreshold - 31.0f);
    EXPECT_LE(released - start, 300.0f);
    EXPECT_TRUE(view->isAutoScrolling()) << "a flick keeps the content moving";
    const int frames = settle();
    EXPECT_GT(offset(), released + 100.0f) << "it glides on after the finger lets go";
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(withinBounds());
    EXPECT_TRUE(heard(Event::ScrollingBegan));
    EXPECT_EQ(events.back(), Event::ScrollingEnded);
}

// Content drawn through a tilted camera moves on its plane: what the finger grabbed is where the
// finger is when it stops, though farther up the screen the plane is drawn smaller.
TEST_F(ScrollViewTest, TiltedContentStaysUnderTheFinger) {
    view->jumpToPercent(50);
    const Size screen(720, 1280);
    const float eye = TiltedCamera::eyeDistance(60.0f, screen);
    Node* content = view->getInnerContainer();
    content->setCamera(TiltedCamera::create(60.0f, screen, {360, 320, eye}, {360, 768, 0}, {0, 1, 0}, 10.0f));
    // Past the drag threshold first: from there on the content follows.
    const Vec2 from(360, 450), start(360, 450 + ScrollView::kDragThreshold + 10), to(360, 750);
    input().dispatchTouchBegan(from);
    step();
    input().dispatchTouchMoved(start);
    step();
    Vec2 grabbed;
    ASSERT_TRUE(content->getCamera()->unproject(start, grabbed));
    const Vec2 local = content->convertToNodeSpace(grabbed);
    for (int i = 1; i <= 30; ++i) {
        input().dispatchTouchMoved(start + (to - start) * (float(i) / 30.0f));
        step();
    }
    const Vec2 seen = content->convertToScreenSpace(local);
    EXPECT_NEAR(seen.y, to.y, 1.0f);
    input().dispatchTouchEnded(to);
}

TEST_F(ScrollViewTest, FingerThatStopsBeforeLettingGoLeavesNoInertia) {
    view->jumpToPercent(50);
    drag(Vec2(360, 500), Vec2(360, 700), 10, false);
    step(20); // the finger rests
    input().dispatchTouchEnded(Vec2(360, 700));
    EXPECT_FALSE(view->isAutoScrolling());
    // A drag made within one frame and lifted where the next frame saw it: one sample, no time to
    // measure a speed over, so no glide either.
    const float start = offset();
    input().dispatchTouchBegan(Vec2(360, 500));
    input().dispatchTouchMoved(Vec2(360, 600));
    step();
    input().dispatchTouchEnded(Vec2(360, 600));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(offset(), start + 100.0f - ScrollView::kDragThreshold);
}

TEST_F(ScrollViewTest, ContentPulledPastAnEndResistsAndSpringsBackExactlyToIt) {
    // At the top already: pulling the finger down drags the content past its top end.
    drag(Vec2(360, 700), Vec2(360, 500), 10, false);
    const float pulled = view->getMinOffsetY() - offset();
    EXPECT_GT(pulled, 50.0f);
    EXPECT_LT(pulled, 200.0f - ScrollView::kDragThreshold) << "past the end the content moves at half speed";
    step(10);
    input().dispatchTouchEnded(Vec2(360, 500));
    const int frames = settle();
    EXPECT_LT(frames, 90) << "the spring takes well under a second and a half";
    EXPECT_FLOAT_EQ(offset(), view->getMinOffsetY());
    EXPECT_TRUE(heard(Event::BounceTop));
}

TEST_F(ScrollViewTest, FlickIntoAnEndOvershootsThenSettlesOnIt) {
    view->jumpToPercent(10);
    drag(Vec2(360, 800), Vec2(360, 500), 4); // fast, toward the top end
    settle();
    EXPECT_FLOAT_EQ(offset(), view->getMinOffsetY());
    EXPECT_TRUE(heard(Event::BounceTop));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentNeverLeavesItsBounds) {
    view->setBounce(false);
    drag(Vec2(360, 700), Vec2(360, 400), 10);
    EXPECT_FLOAT_EQ(offset(), view->getMinOffsetY());
    view->jumpToPercent(95);
    drag(Vec2(360, 400), Vec2(360, 800), 4);
    settle();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsAndCancelsItsPressWhileATapStillClicks) {
    Button* button = Button::create();
    button->setContentSize(Size(200, 100));
    button->setPosition(360, 1800); // near the top of the content: on screen at the start
    view->addChild(button);
    ASSERT_EQ(button->getParent(), view->getInnerContainer());
    int clicks = 0;
    std::vector<Widget::TouchEventType> phases;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    button->addTouchEventListener([&](Widget*, Widget::TouchEventType t) { phases.push_back(t); });
    const Vec2 onButton = view->getInnerContainer()->convertToWorldSpace(Vec2(360, 1800));

    tap(onButton);
    EXPECT_EQ(clicks, 1);

    // A small wobble under the threshold is still a tap.
    drag(onButton, onButton + Vec2(0, ScrollView::kDragThreshold - 2), 3);
    EXPECT_EQ(clicks, 2);

    const float before = offset();
    phases.clear();
    drag(onButton, onButton + Vec2(0, 150), 10);
    EXPECT_EQ(clicks, 2) << "scrolling the list never taps what is under the finger";
    EXPECT_EQ(phases.back(), Widget::TouchEventType::Canceled);
    EXPECT_GT(offset(), before + 100.0f);
    settle();
    EXPECT_TRUE(withinBounds());
}

TEST_F(ScrollViewTest, TapThatStopsAGlidingListPressesNothing) {
    Button* button = Button::create();
    button->setContentSize(Size(720, 2000)); // the whole content is one button
    button->setPosition(360, 1000);
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    view->jumpToPercent(50);
    drag(Vec2(360, 450), Vec2(360, 750), 5);
    step(2);
    ASSERT_TRUE(view->isAutoScrolling());
    tap(Vec2(360, 600));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(view->isAutoScrolling()) << "the finger stopped the list";
    tap(Vec2(360, 600));
    EXPECT_EQ(clicks, 1) << "on a list at rest a tap presses again";
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheWindowCannotBeTapped) {
    Button* button = Button::create();
    button->setContentSize(Size(200, 100));
    button->setPosition(360, 100); // the content's bottom: below the window at the start
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    tap(view->getInnerContainer()->convertToWorldSpace(Vec2(360, 100)));
    EXPECT_EQ(clicks, 0);
    view->jumpToBottom();
    tap(view->getInnerContainer()->convertToWorldSpace(Vec2(360, 100)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ListenerMayMoveTheContentWhileItScrolls) {
    // The map pins its road: the content may never go above offset 0.
    view->jumpToBottom();
    view->setScrollListener([this](ScrollView* v, Event e) {
        if (e == Event::Scrolling && v->getContentOffset().y > 0) v->setContentOffset(Vec2(0, 0));
    });
    drag(Vec2(360, 500), Vec2(360, 800), 10);
    settle();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

// The road's camera: a flick high up the screen (where the road under the finger moves farthest)
// and one low down, at the same speed on the glass, glide on at the content's own speed and as far
// as the same flick does on flat content.
TEST_F(ScrollViewTest, AFlickOnTiltedContentGlidesOnAtItsOwnSpeedAndAsFarAsOnFlatContent) {
    const Size screen(720, 1280);
    const float eye = TiltedCamera::eyeDistance(60.0f, screen);
    struct Glide {
        float lastDragStep, firstGlideStep, distance;
    };
    const auto flick = [&](TiltedCamera* camera, float fromY) {
        ScrollView* list = ScrollView::create(screen);
        list->setInnerSize(Size(720, 40000));
        list->jumpToPercent(50);
        list->getInnerContainer()->setCamera(camera);
        scene->addChild(list);
        const float speedPerFrame = 30.0f; // 1800 units a second on the glass
        input().dispatchTouchBegan(Vec2(360, fromY));
        step();
        float before = list->getContentOffset().y, lastStep = 0.0f;
        for (int i = 1; i <= 10; ++i) {
            input().dispatchTouchMoved(Vec2(360, fromY + speedPerFrame * float(i)));
            lastStep = list->getContentOffset().y - before;
            before = list->getContentOffset().y;
            step();
        }
        input().dispatchTouchEnded(Vec2(360, fromY + speedPerFrame * 10.0f));
        const float released = list->getContentOffset().y;
        step();
        const float firstGlideStep = list->getContentOffset().y - released;
        while (list->isAutoScrolling())
            step();
        const Glide glide{lastStep, firstGlideStep, list->getContentOffset().y - released};
        list->removeFromParent();
        return glide;
    };
    const Glide flat = flick(nullptr, 400.0f);
    // Flat, the glide is the finger's 30 units a frame slowing by e^-1.6 a second: the sum of
    // 30 q^k for q = e^(-1.6 / 60), less the crawl below the stopping speed.
    const float q = std::exp(-1.6f / 60.0f);
    EXPECT_NEAR(flat.distance, 30.0f * q / (1.0f - q), 12.0f);
    for (const float fromY : {150.0f, 850.0f}) {
        SCOPED_TRACE(fromY);
        const Glide tilted = flick(
            TiltedCamera::create(60.0f, screen, {360, 320, eye}, {360, 768, 0}, {0, 1, 0}, 10.0f), fromY);
        // No jolt at the release: the first glide step is about the last drag step, a little
        // slower (the road under a rising finger speeds up within the last tenth of a second).
        const float carried = tilted.firstGlideStep / tilted.lastDragStep;
        EXPECT_GT(carried, 0.85f);
        EXPECT_LT(carried, 1.0f);
        EXPECT_NEAR(tilted.distance, flat.distance, 0.03f * flat.distance);
    }
}

} // namespace
