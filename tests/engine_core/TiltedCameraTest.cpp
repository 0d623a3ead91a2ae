#include "engine/base/TiltedCamera.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kFieldOfView = 60.0f;
const Size kScreen(720.0f, 1280.0f);

// The map's camera: a quarter up the screen, looking at 0.6 of its height on the plane.
RefPtr<TiltedCamera> roadCamera() {
    const float eye = TiltedCamera::eyeDistance(kFieldOfView, kScreen);
    return TiltedCamera::create(kFieldOfView, kScreen, {360.0f, 320.0f, eye}, {360.0f, 768.0f, 0.0f},
                                {0.0f, 1.0f, 0.0f}, 10.0f);
}

} // namespace

TEST(TiltedCameraTest, ThePlaneTiltsAwayAndTouchesFindThePointTheyAreOn) {
    RefPtr<TiltedCamera> camera = roadCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(TiltedCamera::eyeDistance(kFieldOfView, kScreen), 1108.51f, 0.01f);
    Vec2 screen;
    float w = 0.0f;
    // The point looked at is the centre of the screen.
    ASSERT_TRUE(camera->project({360.0f, 768.0f}, screen, w));
    EXPECT_NEAR(screen.x, 360.0f, 0.01f);
    EXPECT_NEAR(screen.y, 640.0f, 0.01f);
    // Farther up the plane, the same 100 units across look narrower: it tilts away.
    const auto width = [&](float y) {
        Vec2 left, right;
        camera->project({310.0f, y}, left, w);
        camera->project({410.0f, y}, right, w);
        return right.x - left.x;
    };
    EXPECT_GT(width(400.0f), width(1200.0f));
    // What a touch finds is the point drawn there.
    for (const Vec2 point : {Vec2(100.0f, 300.0f), Vec2(360.0f, 768.0f), Vec2(650.0f, 1500.0f)}) {
        ASSERT_TRUE(camera->project(point, screen, w));
        Vec2 back;
        ASSERT_TRUE(camera->unproject(screen, back));
        EXPECT_NEAR(back.x, point.x, 0.05f);
        EXPECT_NEAR(back.y, point.y, 0.05f);
    }
    // Behind the eye nothing shows.
    EXPECT_FALSE(camera->project({360.0f, -5000.0f}, screen, w));
    EXPECT_EQ(TiltedCamera::create(0.0f, kScreen, {}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0f), nullptr);
}

TEST(TiltedCameraTest, ANodeUnderACameraMapsScreenPointsThroughIt) {
    RefPtr<Node> road = Node::create();
    RefPtr<Node> button = Node::create();
    road->addChild(button.get());
    button->setPosition(200.0f, 900.0f);
    const Vec2 flat = button->convertToWorldSpace(Vec2::ZERO);
    EXPECT_EQ(button->convertToScreenSpace(Vec2::ZERO), flat);
    road->setCamera(roadCamera().get());
    const Vec2 seen = button->convertToScreenSpace(Vec2::ZERO);
    EXPECT_GT(std::abs(seen.x - flat.x) + std::abs(seen.y - flat.y), 1.0f);
    const Vec2 found = button->convertScreenToWorld(seen);
    EXPECT_NEAR(found.x, flat.x, 0.05f);
    EXPECT_NEAR(found.y, flat.y, 0.05f);
    road->removeAllChildren();
}
