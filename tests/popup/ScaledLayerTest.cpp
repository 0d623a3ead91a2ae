/*
 * Checks how ScaledLayer undoes the distortion of a 720 x 1280 design stretched over a screen of
 * another shape. All of it rests on one static figure, the vertical stretch divided by the
 * horizontal one: above 1 on tall screens, below 1 on wide ones, exactly 1 on the design's shape.
 * Each test picks a frame with useFrame, which recomputes that figure, and then reads the scales
 * and positions given to nodes. Distances from an edge are multiplied or divided back by the rate
 * to show that they match the design.
 */
#include "pro/ScaledLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

using pro::ScaledLayer;

namespace {

// The statics are computed once per process; each test recomputes them for its own frame.
void useFrame(float width, float height) {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setDesignResolutionSize(720, 1280);
    director.setFrameSize(width, height);
    // initValues keeps a rate that is already set; zero makes it compute again. The sizes above
    // must be in place by then, as the rate comes from them.
    ScaledLayer::_rateYX = 0.0f;
    ScaledLayer::initValues();
}

// The figures are static and would reach other tests in the process, so the design's own frame is
// restored after each test.
class ScaledLayerTest : public ::testing::Test {
protected:
    void TearDown() override { useFrame(720, 1280); }
};

} // namespace

TEST_F(ScaledLayerTest, TallScreenFitsDialogRootsAndAnchorsToEdges) {
    useFrame(1080, 2340);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleX, 1.5f);
    EXPECT_FLOAT_EQ(ScaledLayer::_scaleY, 2340.0f / 1280.0f);
    const float r = ScaledLayer::_rateYX;
    // 1.828125 / 1.5: the screen stretches y about 22% more than x.
    EXPECT_NEAR(r, 1.21875f, 1e-5f);

    engine::RefPtr<engine::Node> parent = engine::Node::create();
    engine::Node* root = engine::Node::create();
    pro::ScaledLayer::addRootChild(parent.get(), root);
    EXPECT_EQ(root->getParent(), parent.get());
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    // Squashing y by the rate gives the content its true proportions again.
    EXPECT_FLOAT_EQ(root->getScaleY(), 1.0f / r);
    // Squashed content is 1280 / 1.21875 = 1050.26 high; half of the 229.74 left over goes below
    // it, which centres it.
    EXPECT_NEAR(root->getPositionY(), 114.87f, 0.01f);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0.0f);

    engine::RefPtr<ScaledLayer> layer = ScaledLayer::create();
    engine::Node* top = engine::Node::create();
    engine::Node* bottom = engine::Node::create();
    layer->addChildLayout(top, pro::ScaleFit, {360, 1200}, pro::AnchorTop, pro::AnchorLeft, 3);
    layer->addChildLayout(bottom, pro::ScaleFit, {360, 80}, pro::AnchorBottom, pro::AnchorLeft, 0);
    // addChildLayout puts the node inside a holder, and the holder carries the position,
    // correction and z-order.
    engine::Node* topHolder = top->getParent();
    ASSERT_NE(topHolder, nullptr);
    EXPECT_EQ(topHolder->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(topHolder->getScaleY(), 1.0f / r);
    // 80 units from the top edge, as on the design screen, once the squash is undone.
    EXPECT_NEAR((1280.0f - topHolder->getPositionY()) * r, 80.0f, 1e-3f);
    // The lower edge works the same way: 80 / r = 65.64 units on the stretched axis look like 80.
    EXPECT_NEAR(bottom->getParent()->getPositionY() * r, 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(topHolder->getPositionX(), 360.0f); // the x axis is not the corrected one
}

TEST_F(ScaledLayerTest, WideScreenCorrectsTheOtherAxis) {
    useFrame(1280, 1280);
    const float r = ScaledLayer::_rateYX;
    // 1280 / 720 = 1.7778 across against 1 upwards, so the rate is 1 / 1.7778.
    EXPECT_NEAR(r, 0.5625f, 1e-6f);

    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setScale(2.0f);
    ScaledLayer::adjustNodeScale(node.get(), pro::ScaleFit);
    // Fit shrinks the overstretched axis, here x, and multiplies the scale the node already had: 2
    // * 0.5625 = 1.125.
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f * r);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    node->setScale(1.0f);
    ScaledLayer::adjustNodeScale(node.get(), pro::ScaleFill);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    // Fill leaves x alone and enlarges y to match, by 1 / 0.5625 = 1.7778.
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f / r);

    engine::RefPtr<ScaledLayer> layer = ScaledLayer::create();
    engine::Node* right = engine::Node::create();
    layer->addChildLayout(right, pro::ScaleFit, {680, 640}, pro::AnchorTop, pro::AnchorRight, 0);
    EXPECT_FLOAT_EQ(right->getParent()->getScaleX(), r);
    // 680 is 40 short of the right edge at 720. The holder sits at 720 - 40 * 0.5625 = 697.5,
    // which divides back to 40.
    EXPECT_NEAR((720.0f - right->getParent()->getPositionX()) / r, 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(right->getParent()->getPositionY(), 640.0f);
}

TEST_F(ScaledLayerTest, DesignShapedScreensChangeNothing) {
    // The second frame is larger but has the same shape: both axes stretch by 1.5 and the rate is
    // still 1.
    for (auto [w, h] : {std::pair{720.0f, 1280.0f}, std::pair{1080.0f, 1920.0f}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        useFrame(w, h);
        EXPECT_FLOAT_EQ(ScaledLayer::_rateYX, 1.0f);
        engine::RefPtr<engine::Node> parent = engine::Node::create();
        engine::Node* root = engine::Node::create();
        // Uneven on purpose, so that a correction which sets the scale instead of multiplying it
        // would be noticed.
        root->setScale(1.5f, 0.5f);
        ScaledLayer::addRootChild(parent.get(), root);
        ScaledLayer::adjustNodeScale(root, pro::ScaleFill);
        EXPECT_EQ(root->getPosition(), engine::Vec2::ZERO);
        EXPECT_FLOAT_EQ(root->getScaleX(), 1.5f);
        EXPECT_FLOAT_EQ(root->getScaleY(), 0.5f);

        engine::RefPtr<ScaledLayer> layer = ScaledLayer::create();
        engine::Node* node = engine::Node::create();
        node->setPosition(5, 5);
        layer->addChildLayout(node, pro::ScaleFill, {100, 1200}, pro::AnchorTop, pro::AnchorRight, 0);
        // The node's own offset is cleared because the holder now has the position; otherwise the
        // two would add up.
        EXPECT_EQ(node->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(node->getParent()->getPosition(), engine::Vec2(100, 1200));
        EXPECT_FLOAT_EQ(node->getParent()->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(node->getParent()->getScaleY(), 1.0f);
    }
}

TEST_F(ScaledLayerTest, FiguresAreComputedOnceAndNullNodesAreIgnored) {
    useFrame(1080, 2340);
    engine::Director::getInstance().setFrameSize(720, 1280);
    ScaledLayer::initValues();
    // The frame has changed, but the rate was not zeroed, so the value for 1080 x 2340 stands.
    EXPECT_NEAR(ScaledLayer::_rateYX, 1.21875f, 1e-5f);
    engine::RefPtr<ScaledLayer> layer = ScaledLayer::create();
    layer->addChildLayout(nullptr, pro::ScaleFit, {0, 0}, pro::AnchorTop, pro::AnchorLeft, 0);
    // A null node must not leave an empty holder behind.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}
