/*
 * Drives the director in fixed steps and checks scene changes, fades, input, drawing, quitting and
 * the followers of the actions. pushScene, replaceScene and popScene only queue a change, which a
 * later step applies, so the tests step before they look at the result. The fixture records the
 * display name of each scene reported as shown, which gives the tests the order of the changes.
 */
#include "CoreFixture.h"

#include "engine/action/MoveBy.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionFade.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

Scene* namedScene(const std::string& name) {
    Scene* s = Scene::create();
    s->setName(name);
    return s;
}

// Keeps a copy of each quad in drawing order instead of drawing it. The texture has to be null
// because the test that uses this draws plain colour layers only.
struct RecordingRenderer : Renderer {
    std::vector<Quad> quads;
    void drawQuad(const Quad& quad, const Texture2D* texture, BlendMode) override {
        EXPECT_EQ(texture, nullptr);
        quads.push_back(quad);
    }
};

} // namespace

class DirectorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Set after the base fixture has started its scene, so shown begins empty and holds only
        // the changes a test makes.
        director().setSceneChangeListener([this](Scene* s) { shown.push_back(s->getDisplayName()); });
    }
    static Director& director() { return Director::getInstance(); }
    std::vector<std::string> shown;
};

TEST_F(DirectorTest, SceneChangesApplyAtTheNextStepInOrder) {
    Scene* base = director().getRunningScene();
    director().pushScene(namedScene("map"));
    director().pushScene(namedScene("game"));
    EXPECT_EQ(director().getRunningScene(), base);
    step();
    EXPECT_EQ(shown, (std::vector<std::string>{"map", "game"}));
    EXPECT_EQ(director().getSceneStackSize(), 3u);

    // Both changes go through in one step: game2 takes the place of game and is reported, then the
    // pop removes it and map is on top again.
    director().replaceScene(namedScene("game2"));
    director().popScene();
    step();
    EXPECT_EQ(director().getRunningScene()->getName(), "map");
    director().popScene();
    director().popScene(); // only the base is left: refused
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so it is taken away again right after the
    // one step it listens to.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    step();
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(director().getRunningScene(), base);
    // The base scene has no name, so its return shows up as an empty string. The refused pop adds
    // no entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"map", "game", "game2", "map", ""}));
}

TEST_F(DirectorTest, ACoveredScenePausesAndAReplacedOneIsCleanedUp) {
    RefPtr<Node> mover = Node::create(); // outlives the replaced scene
    scene->addChild(mover.get());
    // 60 units in one second is one unit per frame, so the x of mover counts the frames in which
    // its action ran.
    mover->runAction(MoveBy::create(1, {60, 0}));
    director().pushScene(namedScene("dialog"));
    step(kFrame, 30);
    // Still 0 after 30 steps: the push is applied before the actions of the first step run.
    EXPECT_EQ(mover->getPositionX(), 0);
    EXPECT_FALSE(mover->isRunning());
    director().popScene();
    step(kFrame, 30);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3f);

    // Pushed with a fade, the covered scene keeps moving until the swap, then waits.
    director().pushScene(TransitionFade::create(0.2f, namedScene("game")));
    step(kFrame, 12);
    // Six frames: actions run before the fade advances, so the swap step still moves it.
    EXPECT_NEAR(mover->getPositionX(), 36, 1e-3f);
    // The fade is over and has left no entry of its own on the stack, which holds the base scene
    // and game.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    director().popScene();
    step(kFrame, 5);
    // The pop has no fade, so the uncovered scene moves from the first of the 5 steps: 36 + 5 =
    // 41.
    EXPECT_NEAR(mover->getPositionX(), 41, 1e-3f);
    EXPECT_EQ(shown.back(), "");

    director().replaceScene(namedScene("next"));
    step();
    // The RefPtr keeps mover alive, but replacing its scene has taken its actions away.
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, FadeSwapsAtHalfTimeAndFinishesAtFullTime) {
    RefPtr<Scene> old = scene; // checked after it is replaced
    Scene* next = namedScene("next");
    director().replaceScene(TransitionFade::create(0.5f, next));
    step(); // the fade begins and takes its first 1/60 s
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(director().isInTransition());
    int frames = 1;
    // Half of 0.5 s is 0.25 s, or 15 frames, with the step above counted as the first. Until the
    // swap no scene is reported as shown.
    while (!fade->hasSwapped()) {
        EXPECT_TRUE(shown.empty());
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 15); // 0.25 s
    EXPECT_EQ(shown, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(old->isRunning());
    // The veil is fully opaque at the swap, so the change of scenes behind it cannot be seen.
    EXPECT_EQ(fade->getVeilOpacity(), 255);
    while (director().isInTransition()) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(director().getRunningScene(), next);
    // Finishing the fade reports nothing more: next was already reported at the swap.
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DirectorTest, DuringAFadeOnlyTheIncomingSceneHearsInputFromTheSwapOn) {
    int oldBegan = 0, newBegan = 0;
    auto listen = [](Scene* s, int& count) {
        Node* n = Node::create();
        s->addChild(n);
        auto* l = EventListenerTouchOneByOne::create();
        // The comma counts the touch first and then returns false, so the listener does not claim
        // it. The counter is held by reference and has to outlive the listener.
        l->onTouchBegan = [&count](Touch*, Event*) { return ++count, false; };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    };
    Scene* next = Scene::create();
    listen(scene, oldBegan);
    listen(next, newBegan);
    director().replaceScene(TransitionFade::create(0.2f, next));
    // The fade takes 12 frames and swaps in the 6th. The first touch comes after step 3 and
    // reaches neither scene; the second comes after step 8, when only the new scene hears it.
    step(kFrame, 3); // fading out
    director().getEventDispatcher().dispatchTouchBegan({1, 1});
    step(kFrame, 5); // swapped in the 6th step, fading in
    ASSERT_TRUE(director().isInTransition());
    director().getEventDispatcher().dispatchTouchBegan({1, 1});
    EXPECT_EQ(oldBegan, 0);
    EXPECT_EQ(newBegan, 1);
}

TEST_F(DirectorTest, ScenesAreNamedByThemselvesOrTheirFirstLayer) {
    Scene* s = Scene::create();
    Node* layer = Node::create();
    layer->setName("StartScene");
    s->addChild(layer);
    EXPECT_EQ(s->getDisplayName(), "StartScene");
    s->setName("Own");
    EXPECT_EQ(s->getDisplayName(), "Own");
}

TEST_F(DirectorTest, FramePointsMapOntoTheStretchedDesignArea) {
    director().setFrameSize(400, 800);
    struct Case {
        Vec2 frame, design;
    };
    // Frame y runs down and design y runs up, and each axis has its own scale: 720 / 400 = 1.8
    // across and 1280 / 800 = 1.6 up. So (100, 0) becomes x = 100 * 1.8 = 180 and y = 1280.
    const Case cases[] = {
        {{0, 0}, {0, 1280}}, {{400, 800}, {720, 0}}, {{200, 400}, {360, 640}}, {{100, 0}, {180, 1280}}};
    for (const Case& c : cases) {
        const Vec2 d = director().convertFrameToDesign(c.frame);
        EXPECT_NEAR(d.x, c.design.x, 1e-3f);
        EXPECT_NEAR(d.y, c.design.y, 1e-3f);
    }
    EXPECT_FLOAT_EQ(director().getScaleX(), 400.0f / 720.0f);
    EXPECT_EQ(director().getWinSize(), Size(720, 1280));
}

TEST_F(DirectorTest, StepDrawsTheRunningSceneInZOrderSkippingInvisibleNodesUnlessPaused) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    LayerColor* back = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    LayerColor* front = LayerColor::create(Color4B(0, 255, 0, 128), 20, 20);
    LayerColor* hidden = LayerColor::create(Color4B(0, 0, 255, 255));
    front->setPosition(5, 5);
    hidden->setVisible(false);
    // front is added before back, so only the z-order can make back the first quad.
    scene->addChild(front, 1);
    scene->addChild(back, 0);
    scene->addChild(hidden, 2);
    step();
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0].corners[0].color, Color4B(255, 0, 0, 255));
    EXPECT_EQ(renderer.quads[1].corners[0].color, Color4B(0, 255, 0, 128));
    EXPECT_EQ(renderer.quads[1].corners[0].position, Vec2(5, 5));
    // Corners 0 and 3 lie opposite each other: the 20 by 20 layer at (5, 5) ends at (25, 25).
    EXPECT_EQ(renderer.quads[1].corners[3].position, Vec2(25, 25));
    // In the background nothing is drawn.
    director().pause();
    step();
    EXPECT_EQ(renderer.quads.size(), 2u);
    director().resume();
    step();
    EXPECT_EQ(renderer.quads.size(), 4u);
    // The director has been given the address of a local renderer, so it must let go of it before
    // the test returns.
    director().setRenderer(nullptr);
}

TEST_F(DirectorTest, EndIsARequestTheHostSeesAfterTheFrameThatAskedUntilReset) {
    RefPtr<Node> mover = Node::create();
    scene->addChild(mover.get());
    mover->runAction(MoveBy::create(1, {60, 0}));
    // Asked from a timer, as a button handler would: the rest of that frame still runs.
    scene->schedule([](float) { Director::getInstance().end(); }, 0.04f, "quit");
    // The timer waits 0.04 s. Two frames make 0.033 s and three make 0.05 s, so it fires in the
    // third step.
    step(kFrame, 2);
    EXPECT_FALSE(director().isEnding());
    step();
    EXPECT_TRUE(director().isEnding());
    EXPECT_NEAR(mover->getPositionX(), 3, 1e-3f) << "the asking frame's actions ran";
    EXPECT_EQ(director().getRunningScene(), scene) << "nothing is torn down by the request";
    step();
    EXPECT_TRUE(director().isEnding());

    director().reset();
    EXPECT_FALSE(director().isEnding());
}

TEST_F(DirectorTest, FollowersStepRightAfterTheActionsOfEveryUpdate) {
    RefPtr<Node> mover = Node::create();
    scene->addChild(mover.get());
    mover->runAction(MoveBy::create(1, {60, 0}));
    std::vector<float> seen; // the mover's x each time the follower steps
    // The first argument is the key a follower is removed by, so the two followers here use two
    // different addresses.
    director().addActionsFollower(this, [&](float) { seen.push_back(mover->getPositionX()); });
    int ownSteps = 0;
    const int key = 0;
    director().addActionsFollower(&key, [&](float) {
        if (++ownSteps == 2) director().removeActionsFollower(&key); // from inside its own step
    });
    step(kFrame, 3);
    // Three frames ran, but the second follower took itself out in its second step. The other one
    // still got all three.
    EXPECT_EQ(ownSteps, 2);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 1, 1e-3f) << "the frame's actions ran first";

    // Each hurried update steps it too; a paused director does not.
    int left = 3;
    // left-- > 0 holds for three calls (3, 2, 1), so the single step below makes four updates and
    // seen grows from 3 to 7.
    director().setFastForward(4, [&] { return left-- > 0; });
    step();
    EXPECT_EQ(seen.size(), 7u);
    director().pause();
    step();
    EXPECT_EQ(seen.size(), 7u);
    director().resume();
    director().reset();
    step();
    EXPECT_EQ(seen.size(), 7u) << "reset forgets followers";
}
