// Timelines played on the tree of their file: values between keys, once and looping, by name,
// callbacks at the last frame and the time-speed factor.
#include "LayoutFixture.h"

#include "engine/layout/Easing.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

using namespace engine;
using namespace render_test;

namespace {

// Gives each test a fresh node tree and a timeline read from the same file, and counts in ends how
// often a play reaches its last frame. A test usually picks what to play and then calls run(); the
// playhead moves as the fixture steps.
class TimelineTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The sheet is loaded before the layout is read, because the layout names its frames.
        // a.png is 8 pixels wide and b.png 4, so the width of the sprite's frame tells which
        // picture is showing.
        writeSheet(dir, "images/plist/t", 32, 32,
                   {{"images/plist/t/a.png", solid(8, 8, 0xFF0000FF), 0, 0},
                    {"images/plist/t/b.png", solid(4, 4, 0x00FF00FF), 8, 0}});
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("images/plist/t.plist");
        // 60 frames: x moves linearly 0 -> 60 over 0..60; rotation eases sineInOut 0 -> 90 over 0..30;
        // opacity is held by "constant" until frame 40; visible switches off at 20; the picture changes
        // at 30.
        writeLayout("anim.csb",
                    R"({"type": "Node", "children": [{"type": "Node", "name": "panel", "children": [
                         {"type": "Sprite", "name": "s", "frame": "images/plist/t/a.png"}]}]})",
                    R"({"duration": 60, "speed": 1.0,
                        "animations": [{"name": "first", "start": 0, "end": 30}, {"name": "second", "start": 30, "end": 60},
                                       {"name": "still", "start": 10, "end": 10}],
                        "tracks": [
                          {"node": "panel/s", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 60, "value": [60, 6]}]},
                          {"node": "panel/s", "property": "rotation", "keys": [{"frame": 0, "value": 0, "ease": "sineInOut"}, {"frame": 30, "value": 90}]},
                          {"node": "panel/s", "property": "opacity", "keys": [{"frame": 0, "value": 50, "ease": "constant"}, {"frame": 40, "value": 250}]},
                          {"node": "panel/s", "property": "visible", "keys": [{"frame": 0, "value": true}, {"frame": 20, "value": false}]},
                          {"node": "panel/s", "property": "frame", "keys": [{"frame": 0, "value": "images/plist/t/a.png"}, {"frame": 30, "value": "images/plist/t/b.png"}]},
                          {"node": "panel", "property": "color", "keys": [{"frame": 0, "value": [0, 0, 0]}, {"frame": 60, "value": [255, 100, 10]}]}
                        ]})");
        // The file is read in two halves: createNode builds the tree and createTimeline the
        // animation. They meet only in run(), where track paths such as panel/s are looked up
        // below root.
        root = LayoutReader::createNode("anim.csb");
        scene->addChild(root);
        sprite = dynamic_cast<Sprite*>(LayoutReader::findByPath(root, {"panel", "s"}));
        // A wrong path or node type leaves sprite null, and this stops the test before its body
        // uses it.
        ASSERT_NE(sprite, nullptr);
        timeline = LayoutReader::createTimeline("anim.csb");
        timeline->setLastFrameCallback([this] { ++ends; });
    }
    void TearDown() override {
        // The frame cache is shared by the whole process, so the sheet is dropped here before the
        // base fixture cleans up.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        LayoutTest::TearDown();
    }
    // Running the timeline already sets the values of its first frame, before any step.
    void run() { root->runAction(timeline); }

    Node* root = nullptr;
    Sprite* sprite = nullptr;
    Timeline* timeline = nullptr;
    int ends = 0;
};

TEST_F(TimelineTest, ValuesBetweenKeysFollowTheirEasing) {
    timeline->playAll(false);
    run();
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0)) << "the first frame is applied at once";
    step(15);
    // At speed 1 one step is one timeline frame, so after 15 of 60 frames x is 60 * 15 / 60 = 15
    // and y is 6 * 15 / 60 = 1.5.
    EXPECT_NEAR(sprite->getPositionX(), 15.0f, 1e-3);
    EXPECT_NEAR(sprite->getPositionY(), 1.5f, 1e-3);
    EXPECT_NEAR(sprite->getRotation(), 45.0f, 1e-3) << "sineInOut is half way at half time";
    step(5); // frame 20
    // sineInOut is (1 - cos(pi * t)) / 2. At frame 20 of 30 the cosine is -0.5, which eases to
    // 0.75 and gives 67.5 degrees.
    EXPECT_NEAR(sprite->getRotation(), 90.0f * (1 - std::cos(std::numbers::pi * 20 / 30)) / 2, 1e-2);
    EXPECT_EQ(sprite->getOpacity(), 50) << "constant holds its key's value";
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSize().width, 8.0f);
    step(10); // frame 30
    EXPECT_EQ(sprite->getSpriteFrame()->getOriginalSize().width, 4.0f);
    const Color3B c = LayoutReader::findByPath(root, {"panel"})->getColor();
    // Half way between the keys the channels are 127.5, 50 and 5, and 127.5 rounds up to 128.
    EXPECT_EQ(c, Color3B(128, 50, 5)) << "colours blend per channel, rounded";
    step(10); // frame 40
    EXPECT_EQ(sprite->getOpacity(), 250);
}

TEST_F(TimelineTest, OncePlayStopsAtTheEndAndCallsBackOnce) {
    timeline->playAll(false);
    run();
    // Stops one frame short, so the next step shows that the callback comes in the very step that
    // reaches frame 60 and sets its values.
    step(59);
    EXPECT_EQ(ends, 0);
    step(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(sprite->getPosition(), Vec2(60, 6));
    step(120);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sprite->getPosition(), Vec2(60, 6));
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "the timeline stays on its node to be played again";
}

TEST_F(TimelineTest, StepsToPlayCountsTheStepsAPlayTakesToItsLastFrame) {
    // What waits on a timeline's end without playing it must end on the very same step.
    for (const float speed : {1.0f, 0.7f, 2.0f, 0.35f})
        for (const auto& [start, end] : {std::pair{0, 60}, {0, 30}, {30, 60}, {10, 10}, {0, 7}}) {
            // Data without tracks or animations is enough here: only the duration and the speed
            // decide how long a play takes.
            auto data = std::make_shared<TimelineData>();
            data->duration = 60;
            data->speed = speed;
            Timeline* played = Timeline::create(data);
            played->playRange(start, end, false);
            int steps = 0;
            bool ended = false;
            played->setLastFrameCallback([&] { ended = true; });
            Node* node = Node::create();
            scene->addChild(node);
            node->runAction(played);
            // The limit turns a play that never ends into a failed comparison instead of a hang.
            // The longest case, 60 frames at speed 0.35, needs only about 172 steps.
            while (!ended && steps < 1000) {
                step();
                ++steps;
            }
            // The computed count must equal the played one exactly, with part frames taking a
            // whole step: 60 frames at speed 0.7 are 85.7 steps, so the play ends in step 86.
            EXPECT_EQ(Timeline::stepsToPlay(*data, start, end, kFrame), steps)
                << "speed " << speed << ", frames " << start << "-" << end;
            node->removeFromParent();
        }
    // A timeline that never moves would never end: a waiter takes one step instead of hanging.
    TimelineData still;
    still.duration = 60;
    still.speed = 0.0f;
    EXPECT_EQ(Timeline::stepsToPlay(still, 0, 60, kFrame), 1);
}

TEST_F(TimelineTest, UnseenPlayKeepsItsTimeAndCallbacksButSetsNoValues) {
    Director::getInstance().setUnseen(true);
    timeline->playAll(false);
    run();
    step(59);
    EXPECT_EQ(ends, 0);
    step(1);
    // This is a switch on the shared director, so it goes back before the checks, after the last
    // step that needs it.
    Director::getInstance().setUnseen(false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 0));
    // The visible track turns the sprite off at frame 20, so a sprite still visible at the end
    // shows that no track was applied.
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(TimelineTest, LoopingPlayCallsBackAtTheEndOfEveryCycle) {
    timeline->playAll(true);
    run();
    // Three whole cycles of 60 frames, with one callback each. The 30 steps further down then
    // stand at frame 30 of the fourth cycle.
    step(180);
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(timeline->isPlaying());
    step(30);
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3) << "the fourth cycle goes on from the start";
}

TEST_F(TimelineTest, PlaysAnimationsByNameAndRefusesUnknownNames) {
    EXPECT_TRUE(timeline->hasAnimation("second"));
    EXPECT_FALSE(timeline->hasAnimation("third"));
    // An unknown name returns false and starts nothing.
    EXPECT_FALSE(timeline->playAnimation("third", false));
    EXPECT_FALSE(timeline->isPlaying());
    int secondEnds = 0;
    timeline->setAnimationEndCallback("second", [&] { ++secondEnds; });
    ASSERT_TRUE(timeline->playAnimation("second", true));
    run();
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3) << "a named range starts at its first frame";
    step(30);
    EXPECT_EQ(secondEnds, 1);
    // The callback for one animation comes in addition to the general last-frame callback, so both
    // counters move at the same end.
    EXPECT_EQ(ends, 1);
    // The loop went back to frame 30, the start of the range, and not to 0: 30 + 15 = 45.
    step(15);
    EXPECT_NEAR(sprite->getPositionX(), 45.0f, 1e-3) << "looping stays inside the range";
    // A range of one frame ends on the first update.
    ASSERT_TRUE(timeline->playAnimation("still", false));
    // The timeline is already on root, so choosing another animation needs no second run(). It
    // replaces the loop that was playing.
    step();
    EXPECT_EQ(ends, 2);
    EXPECT_NEAR(sprite->getPositionX(), 10.0f, 1e-3);
}

TEST_F(TimelineTest, CallbackMayStartTheNextAnimation) {
    // Like the top-bar character: each end picks the next animation, played once.
    std::vector<std::string> played;
    // next hands itself on as the following end callback, so it is a named std::function captured
    // by reference. It picks by the number played so far: an even count gives second, an odd one
    // first.
    std::function<void()> next = [&] {
        const std::string name = played.size() % 2 ? "first" : "second";
        played.push_back(name);
        timeline->setAnimationEndCallback(name, next);
        timeline->playAnimation(name, false);
    };
    // Switches off the counter from SetUp, so that only the callbacks set by name drive this test.
    timeline->setLastFrameCallback(nullptr);
    next();
    run();
    // Each animation lasts 30 frames, so four of them end here. With the one started before the
    // first step that makes five names, and the fifth has only just begun.
    step(30 * 4);
    EXPECT_EQ(played, (std::vector<std::string>{"second", "first", "second", "first", "second"}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, TimeSpeedScalesHowFastThePlayheadMoves) {
    timeline->setTimeSpeed(0.5f);
    timeline->playAll(false);
    run();
    // At half speed 60 steps move the playhead 30 frames, so the end of the 60 frames comes after
    // 120 steps.
    step(60);
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(ends, 0);
    step(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(TimelineTest, StopAtHoldsAFrameAndACopyPlaysOnAnotherTree) {
    // A stopped timeline still sets the values of its frame when it is run, but steps no longer
    // move it.
    timeline->stopAt(30);
    run();
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3);
    step(10);
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3);
    EXPECT_FALSE(timeline->isPlaying());

    Node* other = LayoutReader::createNode("anim.csb");
    scene->addChild(other);
    // The copy has a playhead of its own: it reaches frame 6 on the other tree while the original
    // stays at 30 on the first.
    Timeline* copy = timeline->clone();
    copy->playAll(false);
    other->runAction(copy);
    step(6);
    EXPECT_NEAR(LayoutReader::findByPath(other, {"panel", "s"})->getPositionX(), 6.0f, 1e-3);
    EXPECT_NEAR(sprite->getPositionX(), 30.0f, 1e-3);
}

TEST_F(TimelineTest, EaseCurvesMatchTheFormat) {
    struct Case {
        const char* name;
        float t;
        float e;
    };
    const float pi = std::numbers::pi_v<float>;
    // Each expected value is the curve's formula worked out at t: quadInOut at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125, and cubicOut at 0.5 is 1 - 0.125 = 0.875. The results may leave the range 0 to
    // 1: backIn at 0.5 is about -0.088, since it first pulls back.
    const Case cases[] = {
        {"linear", 0.3f, 0.3f},
        {"constant", 0.9f, 0.0f},
        {"sineOut", 0.5f, std::sin(pi / 4)},
        {"quadInOut", 0.25f, 0.125f},
        {"cubicOut", 0.5f, 0.875f},
        {"expoIn", 0.5f, std::pow(2.0f, -5.0f)},
        {"backIn", 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {"backInOut", 0.25f, 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2},
        {"bounceOut", 0.2f, 7.5625f * 0.04f},
        {"elasticOut", 0.5f, std::pow(2.0f, -5.0f) * std::sin((5.0f - 0.75f) * 2 * pi / 3) + 1},
    };
    for (const Case& c : cases) {
        Easing::Function f = Easing::find(c.name);
        // Has to be an ASSERT, because f is called on the next line.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_NEAR(f(c.t), c.e, 1e-4) << c.name;
    }
    // An unknown name gives null and not some default curve, so a caller has to check before
    // calling.
    EXPECT_EQ(Easing::find("wobble"), nullptr);
}

} // namespace
