/*
 * Checks the node helpers (name search, press animation, position and size conversion,
 * reparenting) and the colour and screen conversions against small hand-built trees with exact
 * expected values. Parentless nodes are held in a RefPtr, while children are used through raw
 * pointers once added to a parent. The tests that run actions give the shared director a scene and
 * advance it with explicit steps, so the timing doesn't depend on a clock. They reset the director
 * before and after, because its state would otherwise carry over into other tests.
 */
#include "pro/PositionConvert.h"
#include "pro/Util.h"

#include "engine/action/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::Node;
using pro::Util;

namespace {

Node* named(const char* name, Node* parent) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

} // namespace

// The tree is a(b(c(a), a), a(x)). The order of creation matters: c joins b before midA does, so
// pre-order meets deepA first, then midA, then lastA.
TEST(NodeUtilTest, FindsChildrenByNameDirectFirstThenDepthFirstInPreOrder) {
    engine::RefPtr<Node> root = Node::create();
    root->setName("a"); // the node itself is never a match
    Node* b = named("b", root.get());
    Node* deepA = named("a", named("c", b));
    Node* midA = named("a", b);
    Node* lastA = named("a", root.get());
    named("x", lastA);

    EXPECT_EQ(Util::getChildByName(root.get(), "a"), lastA); // a direct child wins over deeper ones
    EXPECT_EQ(Util::getChildByName(b, "a"), midA);
    EXPECT_EQ(Util::getChildByName(root.get(), "x"), lastA->getChildren()[0]);
    EXPECT_EQ(Util::getChildByName(root.get(), "missing"), nullptr);

    pro::List<Node*> found;
    found.add(nullptr); // appended after what the list already holds
    // The return value counts only the matches added, 3, while the list holds 4 with the earlier
    // null. Unlike the single search, direct children get no precedence here, so lastA comes last.
    EXPECT_EQ(Util::getAllChildrenByName(root.get(), "a", found), 3);
    ASSERT_EQ(found.count, 4);
    EXPECT_EQ(found[1], deepA);
    EXPECT_EQ(found[2], midA);
    EXPECT_EQ(found[3], lastA);
}

TEST(NodeUtilTest, PressAnimationGrowsAndReturnsThenCalls) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    Node* node = Node::create();
    // Unequal scales show that the press multiplies the node's own scale: 2.0 peaks at 2.16 and
    // 0.5 at 0.54, and each axis returns to its own start.
    node->setScale(2.0f, 0.5f);
    scene->addChild(node);
    int calls = 0;
    node->runAction(Util::getButtonClickAction(node, [&] { ++calls; }));
    director.step(Util::BUTTON_CLICKANIMTIME);
    EXPECT_NEAR(node->getScaleX(), 2.0f * 1.08f, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 0.5f * 1.08f, 1e-4f);
    EXPECT_EQ(calls, 0);
    director.step(Util::BUTTON_CLICKANIMTIME);
    // One extra frame past the two halves, so the check doesn't depend on the callback firing in
    // the very step that ends the shrink.
    director.step(1.0f / 60);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(calls, 1);
    director.reset();
}

TEST(NodeUtilTest, PositionsSizesAndParents) {
    engine::RefPtr<Node> a = Node::create();
    Node* child = Node::create();
    a->setPosition(100, 200);
    a->setScale(2.0f);
    child->setPosition(10, 20);
    child->setContentSize(engine::Size(30, 40));
    child->setLocalZOrder(7);
    a->addChild(child);
    EXPECT_EQ(Util::getWorldPosition(child), a->convertToWorldSpace(engine::Vec2(10, 20)));
    EXPECT_EQ(Util::getWorldPosition(a.get()), engine::Vec2(100, 200));
    const engine::Vec2 world = Util::getWorldPosition(a.get(), engine::Vec2(3, 4));
    EXPECT_EQ(Util::getLocalPosition(a.get(), world), engine::Vec2(3, 4));

    // From 30x40 to 60x10 the width doubles and the height falls to a quarter, so one uniform
    // factor could not pass.
    Util::setScaleForSize(child, engine::Size(60, 10));
    EXPECT_EQ(Util::getRealSize(child), engine::Size(60, 10));
    // An axis without extent keeps its scale.
    engine::RefPtr<Node> flat = Node::create();
    flat->setContentSize(engine::Size(0, 40));
    flat->setScale(3.0f);
    Util::setScaleForSize(flat.get(), engine::Size(60, 20));
    EXPECT_FLOAT_EQ(flat->getScaleX(), 3.0f);
    // 20 / 40 replaces the old scale of 3; multiplying into it would give 1.5.
    EXPECT_FLOAT_EQ(flat->getScaleY(), 0.5f);

    engine::RefPtr<Node> b = Node::create();
    b->setPosition(-5, -6);
    Util::swapPosition(a.get(), b.get());
    EXPECT_EQ(a->getPosition(), engine::Vec2(-5, -6));
    EXPECT_EQ(b->getPosition(), engine::Vec2(100, 200));

    Util::changeParent(child, b.get());
    EXPECT_EQ(child->getParent(), b.get());
    EXPECT_EQ(child->getLocalZOrder(), 7);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

// A candy leaving the board for the flight layer: whatever it ran on the board stops, and what is
// started after the move (its flight) runs under the new parent.
TEST(NodeUtilTest, ANodeMovedToANewParentLeavesItsRunningActionsBehind) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    Node* board = named("board", scene);
    Node* flights = named("flights", scene);
    Node* candy = named("candy", board);
    candy->runAction(engine::MoveBy::create(1.0f, engine::Vec2(600, 0)));
    director.step(0.5f);
    ASSERT_EQ(candy->getPosition(), engine::Vec2(300, 0));

    Util::changeParent(candy, flights);
    EXPECT_EQ(candy->getParent(), flights);
    EXPECT_EQ(candy->getNumberOfRunningActions(), 0u);
    // Had the old move survived, this quarter second would have carried the candy on to x = 450.
    director.step(0.25f);
    EXPECT_EQ(candy->getPosition(), engine::Vec2(300, 0)) << "the old move stopped";

    candy->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, 100)));
    director.step(0.25f);
    // Half of the new move adds 50 to y, starting from where the candy was when it changed parent.
    EXPECT_EQ(candy->getPosition(), engine::Vec2(300, 50));
    director.reset();
}

TEST(NodeUtilTest, ColoursPackAlphaRedGreenBlue) {
    // Color4B takes red, green, blue, alpha, but the packed value has alpha in the top byte. Four
    // different channel values expose any swap.
    EXPECT_EQ(pro::PositionConvert::rgb2int(engine::Color4B(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    EXPECT_EQ(pro::PositionConvert::rgb2int(engine::Color4B(255, 0, 0, 255)), 0xFFFF0000u);
    // The alpha byte 0xAB is dropped, since Color3B has no place for it.
    EXPECT_EQ(pro::PositionConvert::int2rgb(0xAB123456u), engine::Color3B(0x12, 0x34, 0x56));
}

TEST(NodeUtilTest, UiRectangleCountsPixelsFromTheTopLeft) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(360, 640); // half a pixel per design unit
    engine::RefPtr<Node> parent = Node::create();
    Node* node = Node::create();
    node->setContentSize(engine::Size(100, 50));
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(200, 1000);
    parent->addChild(node);
    // The result is the top left corner in parent space: 200 - 100 / 2 = 150 and 1000 + 50 / 2 =
    // 1025, with y still pointing up.
    EXPECT_EQ(pro::PositionConvert::convertToParent(parent.get(), node), engine::Vec2(150, 1025));
    // Halved to pixels, the corner is (75, 512.5); subtracting y from the frame height of 640
    // flips it to 127.5 from the top.
    EXPECT_EQ(pro::PositionConvert::convertToUI(parent.get(), node), engine::Rect(75, 640 - 512.5f, 50, 25));
    // 101 units make 50.5 pixels, which come back as the whole number 50.
    EXPECT_EQ(pro::PositionConvert::convertSize(101), 50);
    // The director outlives this test, so the frame size is put back to one pixel per design unit
    // for whatever runs next.
    director.setFrameSize(720, 1280);
}
