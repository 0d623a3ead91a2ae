/*
 * Drives the motion actions by hand: a test places the node, starts an action on it, sets the
 * progress with update(t) and compares the node's position or rotation with worked-out values.
 * Progress runs from 0 to 1 and is set directly, so durations matter only to the duration checks
 * and to the one test that runs through the director's frame loop. That test and the scaled circle
 * test change the shared Director, and the latter also the static values of ScaledLayer, so their
 * order of setup matters. The last test checks the mapping between easing types and needs no node.
 */
#include "engine/action/EaseAction.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pro/BezierToEx.h"
#include "pro/CircleTo.h"
#include "pro/ParabolicSpline1To.h"
#include "pro/ParabolicSpline2To.h"
#include "pro/ReverseTweenType.h"
#include "pro/ScaledLayer.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Node;
using engine::RefPtr;
using engine::TweenType;
using engine::Vec2;
using namespace pro;

namespace {

// Allowed error per axis, in position units; it absorbs float rounding in the sines, square roots
// and divisions.
constexpr float kNear = 1e-3f;

// Gives each test a fresh node at a known state; the tests set its position themselves where the
// action reads it.
class MotionActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = Node::create();
        // The RefPtr member keeps the node alive when the pool lets go of it.
        engine::AutoreleasePool::getInstance().clear();
    }
    // The tests hold many actions by raw pointer from create(), so the pool is cleared after the
    // test body and not in the middle of it.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }

    // Starts action on the node and returns where progress t puts it.
    Vec2 at(engine::FiniteTimeAction* action, float t) {
        // Only steps the action, so the caller must have called startWithTarget with this same
        // node before; otherwise the position returned has nothing to do with the action.
        action->update(t);
        return node->getPosition();
    }

    RefPtr<Node> node;
};

::testing::AssertionResult isAt(const Vec2& p, float x, float y) {
    if (std::abs(p.x - x) <= kNear && std::abs(p.y - y) <= kNear) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << p.x << ", " << p.y << "), expected (" << x << ", " << y << ")";
}

} // namespace

TEST_F(MotionActionsTest, ParabolicSpline1ToArchesDipsAndRisesStraightUp) {
    node->setPosition(500, 500); // never consulted: the arc starts at from
    auto* arch = ParabolicSpline1To::create(1.0f, {0, 0}, {100, 0}, 50);
    arch->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(arch, 0.0f), 0, 0));
    // A quarter of the way x is 25, half the distance from the start to the vertex at 50, so the
    // height is 50 * (1 - 0.5 * 0.5) = 37.5.
    EXPECT_TRUE(isAt(at(arch, 0.25f), 25, 37.5f));
    EXPECT_TRUE(isAt(at(arch, 0.5f), 50, 50));
    EXPECT_TRUE(isAt(at(arch, 1.0f), 100, 0));

    auto* dip = ParabolicSpline1To::create(1.0f, {0, 0}, {100, 0}, -50);
    dip->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(dip, 0.5f), 50, -50));

    // Uneven ends: the vertex sits nearer the end closer to its height, still at vertexY.
    auto* uneven = ParabolicSpline1To::create(1.0f, {0, 0}, {90, 30}, 40);
    uneven->startWithTarget(node.get());
    float top = -1e9f;
    // The drops from the vertex are 40 and 10, whose square roots are 2 to 1, so the vertex lies
    // at x = 60. That is t = 2/3, between two samples; the nearest, i = 67, gives x = 60.3 and y
    // just under 40, hence the looser tolerance below.
    for (int i = 0; i <= 100; ++i)
        top = std::max(top, at(uneven, i / 100.0f).y);
    EXPECT_NEAR(top, 40.0f, 0.05f);
    EXPECT_TRUE(isAt(at(uneven, 1.0f), 90, 30));

    auto* vertical = ParabolicSpline1To::create(1.0f, {0, 0}, {0, 20}, 40);
    vertical->startWithTarget(node.get());
    // With both ends at the same x the node climbs 40 and falls back 20, a path of 60 at even
    // speed. A third of it is 20 up, two thirds is the top, and five sixths is 50 travelled, so 10
    // below the top.
    EXPECT_TRUE(isAt(at(vertical, 1.0f / 3.0f), 0, 20));
    EXPECT_TRUE(isAt(at(vertical, 2.0f / 3.0f), 0, 40));
    EXPECT_TRUE(isAt(at(vertical, 5.0f / 6.0f), 0, 30));
    EXPECT_TRUE(isAt(at(vertical, 1.0f), 0, 20));

    // From above the ground: path 60 again, the vertex reached at t = 40 / 60.
    auto* raised = ParabolicSpline1To::create(1.0f, {0, 10}, {0, 30}, 50);
    raised->startWithTarget(node.get());
    // Half of the path is 30 above the start at 10, so 40 on the way up; five sixths is 50
    // travelled, which is 10 past the top and again 40 on the way down.
    EXPECT_TRUE(isAt(at(raised, 0.5f), 0, 40));
    EXPECT_TRUE(isAt(at(raised, 5.0f / 6.0f), 0, 40));
}

TEST_F(MotionActionsTest, ParabolicSpline1ToWithoutAnArcMovesStraight) {
    // vertexY between or at the end heights has no parabola through both ends.
    const float vertexHeights[] = {0.0f, 10.0f};
    // The first height equals that of the start, the second lies between 0 and 20, so both kinds
    // of impossible vertex are covered.
    for (float v : vertexHeights) {
        // The second end has the same x as the start, so the vertical path has to fall back to the
        // straight move too.
        for (Vec2 to : {Vec2(100, 20), Vec2(0, 20)}) {
            auto* action = ParabolicSpline1To::create(1.0f, {0, 0}, to, v);
            action->startWithTarget(node.get());
            Vec2 mid = at(action, 0.5f);
            EXPECT_TRUE(isAt(mid, to.x / 2, to.y / 2));
            EXPECT_TRUE(isAt(at(action, 1.0f), to.x, to.y));
        }
    }
}

TEST_F(MotionActionsTest, ParabolicSpline2ToMeetsTheVertexHalfway) {
    // Each half of the time covers one side of the vertex with its own parabola, x moving evenly
    // within the half. At t = 0.25 x is halfway from 0 to 40, at t = 0.75 halfway from 40 to 100,
    // so the node moves faster sideways on the longer side.
    auto* path = ParabolicSpline2To::create(1.0f, {0, 0}, {100, -20}, {40, 60});
    path->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(path, 0.0f), 0, 0));
    EXPECT_TRUE(isAt(at(path, 0.25f), 20, 45)); // 60 - 60/1600 * 400
    EXPECT_TRUE(isAt(at(path, 0.5f), 40, 60));
    EXPECT_TRUE(isAt(at(path, 0.75f), 70, 40)); // 60 - 80/3600 * 900
    EXPECT_TRUE(isAt(at(path, 1.0f), 100, -20));

    // from at the vertex height: the first half is a straight line.
    auto* flat = ParabolicSpline2To::create(1.0f, {0, 60}, {100, 0}, {40, 60});
    flat->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(flat, 0.25f), 20, 60));
    // Here the start is directly below the vertex, where a parabola would divide by a zero width.
    // The first half is a straight climb from 0 to 60, so its middle is at 30.
    auto* upright = ParabolicSpline2To::create(1.0f, {40, 0}, {100, 0}, {40, 60});
    upright->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(upright, 0.25f), 40, 30));
}

TEST_F(MotionActionsTest, CircleToSweepsClockwiseAroundTheCenter) {
    node->setPosition(10, 30);
    auto* quarter = CircleTo::create(1.0f, {10, 10}, 90, false);
    // The radius and the starting angle come from where the node stands at this call, here 20
    // straight above the center, so the node must be placed first.
    quarter->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(quarter, 0.0f), 10, 30));
    EXPECT_TRUE(isAt(at(quarter, 1.0f), 30, 10)) << "from straight above to straight right";

    node->setPosition(13, 14);
    auto* full = CircleTo::create(1.0f, {10, 10}, 360, false);
    full->startWithTarget(node.get());
    // Half of the full turn is 180 degrees, which flips the offset (3, 4) from the center to (-3,
    // -4).
    EXPECT_TRUE(isAt(at(full, 0.5f), 7, 6));
    EXPECT_TRUE(isAt(at(full, 1.0f), 13, 14));

    node->setPosition(10, 30);
    // The reverse turns by the opposite angle from wherever the node stands when it starts, not
    // from the end of the forward sweep. From the top it therefore goes to the left side, (-10,
    // 10).
    RefPtr<CircleTo> back = quarter->reverse();
    back->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(back.get(), 1.0f), -10, 10));
}

// A screen twice as tall as the design area makes an unscaled design circle an upright ellipse
// on screen; the scaled sweep squashes it back, so the node crosses at radius / rate vertically.
TEST_F(MotionActionsTest, ScaledCircleToCorrectsForTheScreenAspect) {
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(720, 1280);
    director.setFrameSize(360, 1280);
    // Zero marks the scale values as not yet computed. They are static, so without this a rate
    // from an earlier use would be kept and the sizes set above would have no effect.
    ScaledLayer::_rateYX = 0;
    node->setPosition(20, 0);
    auto* circle = CircleTo::create(1.0f, {0, 0}, 90, true);
    circle->startWithTarget(node.get());
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 2.0f);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 0.5f);
    EXPECT_TRUE(isAt(at(circle, 0.0f), 20, 0));
    // The frame is half the design width and the full design height, so the scales are 0.5 and 1
    // and the rate is 2. A quarter turn clockwise from (20, 0) would end at (0, -20); divided by
    // the rate it is (0, -10).
    EXPECT_TRUE(isAt(at(circle, 1.0f), 0, -10));

    director.setFrameSize(720, 1280); // computed once: later changes do not reach it
    ScaledLayer::initValues();
    EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 2.0f);
    // Marks the values as not computed again, so they do not outlive this test.
    ScaledLayer::_rateYX = 0;
}

TEST_F(MotionActionsTest, BezierToExFacesItsDirectionOfTravel) {
    node->setPosition(0, 0);
    // The end point comes first, then the two control points. The curve leaves straight up and
    // arrives straight down, and at its middle y is 0.75 * 100 = 75.
    engine::BezierConfig config{{100, 0}, {0, 100}, {100, 100}};
    auto* curve = BezierToEx::create(1.0f, config);
    curve->startWithTarget(node.get());
    curve->update(0.01f);
    EXPECT_NEAR(node->getRotation(), 0.0f, 3.0f) << "leaves upward";
    curve->update(0.5f);
    EXPECT_TRUE(isAt(node->getPosition(), 50, 75));
    EXPECT_GT(node->getRotation(), 0.0f);
    // The facing comes from the last movement, so a short step is needed before the end. Jumping
    // from (50, 75) straight to (100, 0) would give about 146 degrees instead of nearly 180.
    curve->update(0.99f);
    curve->update(1.0f);
    EXPECT_TRUE(isAt(node->getPosition(), 100, 0));
    EXPECT_NEAR(node->getRotation(), 180.0f, 3.0f) << "arrives downward";
    float facing = node->getRotation();
    curve->update(1.0f);
    EXPECT_EQ(node->getRotation(), facing) << "standing still keeps the facing";

    // Moved by something else between steps: the whole path shifts along.
    auto* stacked = BezierToEx::create(1.0f, config);
    node->setPosition(0, 0);
    stacked->startWithTarget(node.get());
    stacked->update(0.5f);
    // The extra 10 upward must still be there at the end, which turns the end point (100, 0) into
    // (100, 10).
    node->setPosition(node->getPosition() + Vec2(0, 10));
    stacked->update(1.0f);
    EXPECT_TRUE(isAt(node->getPosition(), 100, 10));

    RefPtr<engine::BezierTo> copy = curve->clone();
    EXPECT_EQ(dynamic_cast<BezierToEx*>(copy.get()), nullptr) << "the copy is the plain move";
}

TEST_F(MotionActionsTest, CopiesAndReversesKeepTheirParameters) {
    auto* spline1 = ParabolicSpline1To::create(2.0f, {0, 0}, {100, 0}, 50);
    RefPtr<ParabolicSpline1To> copy1 = spline1->clone();
    // Reversing swaps the ends and keeps the vertex height and duration, so the way back passes
    // the same top at half time.
    RefPtr<ParabolicSpline1To> back1 = spline1->reverse();
    EXPECT_EQ(copy1->getDuration(), 2.0f);
    EXPECT_EQ(back1->getDuration(), 2.0f);
    copy1->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(copy1.get(), 0.25f), 25, 37.5f));
    back1->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(back1.get(), 0.0f), 100, 0));
    EXPECT_TRUE(isAt(at(back1.get(), 0.5f), 50, 50));
    EXPECT_TRUE(isAt(at(back1.get(), 1.0f), 0, 0));

    auto* spline2 = ParabolicSpline2To::create(1.5f, {0, 0}, {100, -20}, {40, 60});
    RefPtr<ParabolicSpline2To> back2 = spline2->reverse();
    RefPtr<ParabolicSpline2To> copy2 = spline2->clone();
    EXPECT_EQ(back2->getDuration(), 1.5f);
    back2->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(back2.get(), 0.0f), 100, -20));
    EXPECT_TRUE(isAt(at(back2.get(), 0.5f), 40, 60));
    EXPECT_TRUE(isAt(at(back2.get(), 1.0f), 0, 0));
    copy2->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(copy2.get(), 0.75f), 70, 40));

    // The copy takes over the center and the angle but not a start point, so the node has to stand
    // on the circle before the copy starts.
    node->setPosition(10, 30);
    RefPtr<CircleTo> circle = CircleTo::create(3.0f, {10, 10}, 90, false)->clone();
    EXPECT_EQ(circle->getDuration(), 3.0f);
    circle->startWithTarget(node.get());
    EXPECT_TRUE(isAt(at(circle.get(), 1.0f), 30, 10));
}

// A step with no target moves nothing and leaves the action as it was: started afterwards, each
// is where it would be had those steps never been made.
TEST_F(MotionActionsTest, StepsWithoutATargetDoNothing) {
    struct Case {
        const char* name;
        engine::FiniteTimeAction* action;
        Vec2 start; // where the node stands when the action starts
        Vec2 halfway;
    };
    const Case cases[] = {
        {"ParabolicSpline1To", ParabolicSpline1To::create(1.0f, {0, 0}, {100, 0}, 50), {9, 9}, {50, 50}},
        {"ParabolicSpline2To",
         ParabolicSpline2To::create(1.0f, {0, 0}, {100, 0}, {50, 50}),
         {9, 9},
         {50, 50}},
        {"CircleTo", CircleTo::create(1.0f, {0, 0}, 180, false), {0, 20}, {20, 0}},
        {"BezierToEx", BezierToEx::create(1.0f, {{100, 0}, {0, 100}, {100, 100}}), {0, 0}, {50, 75}},
    };
    // A node that no action is given, to show that stepping without a target does not move some
    // other node.
    RefPtr<Node> bystander = Node::create();
    bystander->setPosition(7, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Steps to the middle and to the end come before the start, so state kept from either
        // would show in the position checked after startWithTarget.
        c.action->update(0.5f);
        c.action->update(1.0f);
        EXPECT_EQ(c.action->getTarget(), nullptr);
        EXPECT_EQ(bystander->getPosition(), Vec2(7, 8));
        node->setPosition(c.start);
        c.action->startWithTarget(node.get());
        EXPECT_TRUE(isAt(at(c.action, 0.5f), c.halfway.x, c.halfway.y));
    }
}

// As collected items fly to their goal: eased, beside a scale change, driven by frames.
TEST_F(MotionActionsTest, RunsEasedInsideTheFrameLoop) {
    engine::Director& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    director.getRunningScene()->addChild(node.get());
    // The node's position here is unimportant because the arc starts from its own first point.
    node->runAction(engine::EaseAction::create(ParabolicSpline1To::create(0.5f, {0, 0}, {100, 0}, 50),
                                               TweenType::SineIn));
    for (int frame = 0; frame < 15; ++frame)
        director.step(1.0f / 60.0f);
    EXPECT_GT(node->getPosition().y, 0.0f);
    // After 15 frames about half of the 0.5 s has passed. The sine easing turns 0.5 into about
    // 0.29, so x is near 29 and the node is already well up the arc.
    EXPECT_LT(node->getPosition().x, 50.0f) << "eased in: slower than linear at half time";
    // Together 35 frames make about 0.58 s, enough to finish the 0.5 s action and have it removed
    // from the node.
    for (int frame = 0; frame < 20; ++frame)
        director.step(1.0f / 60.0f);
    EXPECT_TRUE(isAt(node->getPosition(), 100, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The director is shared by the whole process, so the scene holding the node must not stay
    // running for later tests.
    director.reset();
}

TEST(ReverseTweenType, MirrorsInAndOutTypes) {
    struct Case {
        int type;
        int mirrored;
    };
    // In and out types swap, such as 4 and 5, while a combined type such as 6 stays. Numbers with
    // no partner, including -1, 31 and 100, must come back unchanged, so the mapping has to pass
    // unknown values through.
    const Case cases[] = {{0, 0},   {1, 2},   {2, 1},   {3, 3},   {4, 5},   {5, 4},
                          {6, 6},   {16, 17}, {17, 16}, {25, 26}, {26, 25}, {27, 27},
                          {28, 29}, {29, 28}, {30, 30}, {-1, -1}, {31, 31}, {100, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(int(reverseTweenType(TweenType(c.type))), c.mirrored) << c.type;
}
