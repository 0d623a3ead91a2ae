/*
 * Drives actions on nodes in a scene by stepping time by hand and compares the resulting state
 * with values worked out beforehand. Two tests run tables of stock actions through common checks,
 * and the others take up composition, repetition, reversal, cloning, tags and changes made while
 * actions run. The step sizes are chosen on purpose: small ones look inside an action, while one
 * long step must give the same end state as many short ones. End positions are often compared
 * exactly, since a finished action must land on its target without rounding drift.
 */
#include "CoreFixture.h"

#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseAction.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/action/Spawn.h"
#include "engine/action/TintBy.h"
#include "engine/action/TintTo.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Values = std::vector<float>;

// The readers share one signature and return plain floats, so a table row can name the property it
// checks and a single comparison serves them all.
Values position(Node* n) {
    return {n->getPositionX(), n->getPositionY()};
}
Values scale(Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
Values rotation(Node* n) {
    return {n->getRotation()};
}
Values opacity(Node* n) {
    return {static_cast<float>(n->getOpacity())};
}
Values color(Node* n) {
    const Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// A tolerance of 0 demands equal values. The size is asserted first because the loop indexes both
// lists by the length of actual.
void expectValues(const Values& actual, const Values& expected, float tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

} // namespace

class ActionTest : public CoreTest {
protected:
    // The base fixture has to be set up first, since it provides the scene. The start at (10, 20)
    // is the base of the expected positions in the tests below.
    void SetUp() override {
        CoreTest::SetUp();
        node = Node::create();
        node->setPosition(10, 20);
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, StockIntervalActionsGoFromStartThroughMiddleToExactEnd) {
    // Each row gives the values at 0, 0.5 and 1 second. The odd ones: rotating to 270 goes by -90
    // and stays there, fading out passes 127.5, which is kept as 128, and the QuadIn move has
    // covered only 0.5 * 0.5 = 0.25 of its 100 units halfway, so x is 35.
    struct Case {
        const char* what;
        std::function<Action*()> make;
        Values (*read)(Node*);
        Values start, middle, end;
        // Runs before the action starts, for rows that need a different start state, such as a
        // transparent node for the fade in.
        std::function<void(Node*)> prepare = nullptr;
    };
    // The same curve given twice: absolute is relative shifted by the node's start (10, 20).
    // Halfway, the two control points weigh 3/8 each and the end 1/8, so the offset is (37.5 +
    // 12.5, 37.5 + 37.5) = (50, 75), which gives (60, 95) for both.
    const BezierConfig relative{{100, 0}, {0, 100}, {100, 100}};
    const BezierConfig absolute{{110, 20}, {10, 120}, {110, 120}};
    const Case cases[] = {
        {"move to",
         [] {
             return MoveTo::create(1, {110, 220});
         },
         position,
         {10, 20},
         {60, 120},
         {110, 220}},
        {"move to an inexact end",
         [] {
             // With 0.3 and 0.7, adding the full distance to the start may miss the target by a
             // rounding error, so this row makes sure that the end value itself is reached.
             return MoveTo::create(1, {0.3f, 0.7f});
         },
         position,
         {10, 20},
         {5.15f, 10.35f},
         {0.3f, 0.7f}},
        {"move by",
         [] {
             return MoveBy::create(1, {100, -20});
         },
         position,
         {10, 20},
         {60, 10},
         {110, 0}},
        {"scale to", [] { return ScaleTo::create(1, 3, 5); }, scale, {1, 1}, {2, 3}, {3, 5}},
        {"scale by", [] { return ScaleBy::create(1, 2); }, scale, {1, 1}, {1.5f, 1.5f}, {2, 2}},
        {"rotate to takes the short way",
         [] { return RotateTo::create(1, 270); },
         rotation,
         {0},
         {-45},
         {-90}},
        {"rotate by", [] { return RotateBy::create(1, 360); }, rotation, {0}, {180}, {360}},
        {"fade to", [] { return FadeTo::create(1, 55); }, opacity, {255}, {155}, {55}},
        {"fade out", [] { return FadeOut::create(1); }, opacity, {255}, {128}, {0}},
        {"fade in",
         [] { return FadeIn::create(1); },
         opacity,
         {0},
         {128},
         {255},
         [](Node* n) { n->setOpacity(0); }},
        {"tint to",
         [] { return TintTo::create(1, 55, 155, 255); },
         color,
         {255, 255, 255},
         {155, 205, 255},
         {55, 155, 255}},
        {"tint by",
         [] { return TintBy::create(1, -100, 0, 0); },
         color,
         {255, 255, 255},
         {205, 255, 255},
         {155, 255, 255}},
        {"delay", [] { return DelayTime::create(1); }, position, {10, 20}, {10, 20}, {10, 20}},
        {"bezier by", [=] { return BezierBy::create(1, relative); }, position, {10, 20}, {60, 95}, {110, 20}},
        {"bezier to", [=] { return BezierTo::create(1, absolute); }, position, {10, 20}, {60, 95}, {110, 20}},
        {"eased move",
         [] {
             return EaseAction::create(MoveBy::create(1, {100, 0}), TweenType::QuadIn);
         },
         position,
         {10, 20},
         {35, 20},
         {110, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new node for each row keeps one action's result from becoming the next one's start.
        Node* n = Node::create();
        n->setPosition(10, 20);
        if (c.prepare) c.prepare(n);
        scene->addChild(n);
        n->runAction(c.make());
        // Read before any step: starting an action must not change the node yet.
        expectValues(c.read(n), c.start, 0);
        step(0.25f, 2);
        expectValues(c.read(n), c.middle, 1e-3f);
        step(0.25f, 2);
        expectValues(c.read(n), c.end, 0); // exact
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, InstantActionsActOnTheirFirstStep) {
    int calls = 0;
    node->setVisible(false);
    node->runAction(Show::create());
    node->runAction(CallFunc::create([&] { ++calls; }));
    // Even actions without duration wait for the next update, so nothing has happened right after
    // runAction.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
    node->runAction(Hide::create());
    step();
    EXPECT_FALSE(node->isVisible());
    // The finished callback is not called again by later steps.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RemoveSelfDropsTheNodeAndItsRemainingActions) {
    bool reached = false;
    node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { reached = true; })));
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(reached);
    // The scene has dropped the node, so the pointer must not be used any more. The further step
    // shows that the action system holds no reference to it either.
    node = nullptr;
    step(); // the node is gone; nothing dangles
}

TEST_F(ActionTest, SequenceRunsPartsInOrderAndOneLongStepFinishesEveryPart) {
    std::string log;
    auto record = [&](const char* tag) {
        // tag is captured by value because it is a parameter of record and is gone by the time the
        // action runs.
        return CallFunc::create([&, tag] {
            log += tag;
            log += "@" + std::to_string(static_cast<int>(node->getPositionX())) + " ";
        });
    };
    node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 20}), record("a"),
                                     MoveTo::create(0.5f, {200, 50}), record("b"), nullptr));
    // Five seconds go into a sequence that lasts one. Each callback must see the position its
    // preceding move ended at, so the log shows whether the parts were finished one by one.
    step(5.0f);
    EXPECT_EQ(log, "a@100 b@200 ");
    EXPECT_EQ(node->getPosition(), Vec2(200, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceFiresMiddleInstantsWhenTheirTimeComes) {
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(0.5f, {0, 10})));
    step(0.25f);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-4f);
    EXPECT_EQ(calls, 0);
    // Time is now 0.75 s: the first move ended at 0.5 s with x at 20, the callback ran, and the
    // remaining 0.25 s went into the second move, which is half done at y 25.
    step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-4f);
    step(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 30));
    EXPECT_EQ(calls, 1);
}

// The total duration is zero, so there is no progress to divide the time by, and still each part
// must run once and in order.
TEST_F(ActionTest, SequenceOfInstantsRunsThemAllInOrderInOneStep) {
    std::string log;
    node->runAction(Sequence::create(CallFunc::create([&] { log += "1"; }),
                                     CallFunc::create([&] { log += "2"; }),
                                     CallFunc::create([&] { log += "3"; })));
    step();
    EXPECT_EQ(log, "123");
}

TEST_F(ActionTest, SpawnRunsTogetherAndShortPartsHoldTheirEnd) {
    node->runAction(Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f)));
    // The fade lasts half as long as the move, so it is finished here while x is halfway at 60. In
    // the second half the opacity must stay at 0.
    step(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-4f);
    step(0.5f);
    EXPECT_EQ(node->getPositionX(), 110);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(Spawn::create(MoveBy::create(1, {-100, 0}), FadeIn::create(0.5f)));
    step(10.0f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, RepeatPlaysEveryRoundEvenInOneLongStep) {
    int rounds = 0;
    auto* repeat = Repeat::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { ++rounds; })), 4);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.0f);
    node->runAction(repeat);
    // Half a second covers two rounds of 0.25 s, each moving 10 units: 10 + 20 = 30. The long step
    // that follows has to play the two remaining rounds, callbacks included, and then stop at 50.
    step(0.1f, 5);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    step(10.0f);
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesSurplusTimeIntoTheNextRound) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++rounds; }))));
    // 1.25 s makes two full rounds and half of the third: 10 + 20 + 5 = 35. If the surplus were
    // dropped at each round, x would fall short.
    step(1.25f);
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3f);
    // Ten more seconds bring the total to 11.25 s, or 22.5 rounds. The half round keeps the count
    // clear of a round's edge, where small frame errors could change it.
    step(kFrame, 600);
    EXPECT_EQ(rounds, 22);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// Several moves at once must each add their own change and not write a position computed from
// their start. The result is x 10 + 100 and y 20 + 100 + 40.
TEST_F(ActionTest, MovesStackWithEachOther) {
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(MoveBy::create(1, {0, 100}));
    node->runAction(BezierBy::create(0.5f, {{0, 40}, {0, 20}, {0, 40}}));
    step(kFrame, 60);
    EXPECT_EQ(node->getPosition(), Vec2(110, 160));
}

TEST_F(ActionTest, ReversesUndoTheirForwardAction) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        Values (*read)(Node*);
    };
    const Case cases[] = {
        {"move by",
         [] {
             return MoveBy::create(1, {100, -7});
         },
         position},
        {"scale by", [] { return ScaleBy::create(1, 4, 0.5f); }, scale},
        {"rotate by", [] { return RotateBy::create(1, 33); }, rotation},
        {"tint by", [] { return TintBy::create(1, -100, -20, 0); }, color},
        {"bezier by",
         [] {
             return BezierBy::create(1, {{50, 10}, {0, 80}, {90, 40}});
         },
         position},
        {"eased sequence",
         [] {
             return EaseAction::create(
                 Sequence::create(MoveBy::create(0.5f, {5, 0}), ScaleBy::create(0.5f, 2)),
                 TweenType::BackOut);
         },
         position},
    };
    // All rows share one node, so the starting values are read anew for each. Forward and reverse
    // take 2 seconds together, and the 2.5 seconds stepped cover both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Values before = c.read(node);
        FiniteTimeAction* forward = c.make();
        node->runAction(Sequence::create(forward, forward->reverse()));
        step(0.1f, 25);
        expectValues(c.read(node), before, 1e-4f);
    }
}

TEST_F(ActionTest, ReverseOfASequenceReversesTheOrderAndBezierRetracesItsPath) {
    std::string log;
    // The delay between the callbacks keeps them apart in time, so the reversed sequence has to
    // run b, wait, and then run a.
    auto* seq = Sequence::create(CallFunc::create([&] { log += "a"; }), DelayTime::create(0.1f),
                                 CallFunc::create([&] { log += "b"; }));
    node->runAction(seq->reverse());
    step(1.0f);
    EXPECT_EQ(log, "ba");

    const BezierConfig path{{100, 0}, {0, 100}, {100, 100}};
    node->setPosition(0, 0);
    node->runAction(BezierBy::create(1, path));
    step(0.25f);
    const Vec2 forwardAtQuarter = node->getPosition();
    step(0.75f);
    node->runAction(BezierBy::create(1, path)->reverse());
    // Three quarters into the reverse is the same point of the curve as one quarter into the
    // forward run. Comparing there checks the path itself, not just its end points.
    step(0.75f);
    EXPECT_NEAR(node->getPositionX(), forwardAtQuarter.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), forwardAtQuarter.y, 1e-3f);
}

// An action that only knows its target cannot tell where to go back to, so reverse gives null, and
// a sequence containing one such part gives null as a whole. An eased action does reverse, and its
// easing curve is swapped for the opposite one.
TEST_F(ActionTest, ActionsWithoutAKnownStartHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(BezierTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), FadeTo::create(1, 0))->reverse(), nullptr);
    auto* eased = EaseAction::create(MoveBy::create(1, {4, 0}), TweenType::SineIn)->reverse();
    ASSERT_NE(eased, nullptr);
    EXPECT_EQ(eased->getTweenType(), TweenType::SineOut);
}

TEST_F(ActionTest, ClonesAreFreshAndIndependent) {
    auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2));
    node->runAction(original);
    step(0.25f);
    Node* other = Node::create();
    scene->addChild(other);
    // The clone is taken while the original is already running, yet it must begin at zero time and
    // from the other node's own position, ending at (10, 0).
    other->runAction(original->clone());
    step(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 20));
    EXPECT_EQ(other->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getScaleX(), 2);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* a = node->runAction(MoveBy::create(1, {10, 0}));
    a->setTag(5);
    node->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(node->getActionByTag(5), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Stopped before its first step, the tagged move leaves x at 10, while the untagged rotation
    // goes on to its end.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1.0f);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getRotation(), 90);
}

// The callback clears the node's actions in the middle of their own update. Neither the rest of
// its sequence nor the separate move may act afterwards, not even in the same step, so the
// position stays at (10, 20).
TEST_F(ActionTest, AnActionMayStopEverythingOnItsNodeWhileRunning) {
    node->runAction(
        Sequence::create(CallFunc::create([&] { node->stopAllActions(); }), MoveBy::create(1, {10, 0})));
    node->runAction(MoveBy::create(1, {0, 10}));
    step(0.5f);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The move is started from inside an update and must not take part in it, so x is still 10 after
// the first step. The next frame moves it by 60 / 60 = 1.
TEST_F(ActionTest, ActionsStartedDuringAnUpdateTakeTheirFirstStepNextFrame) {
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1, {60, 0})); }));
    step();
    EXPECT_EQ(node->getPositionX(), 10);
    step();
    EXPECT_NEAR(node->getPositionX(), 11, 1e-4f);
}
