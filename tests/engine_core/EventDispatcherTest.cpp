/*
 * Feeds touches and key releases straight into the dispatcher and checks which nodes hear them,
 * and in what order. Listeners are tied to nodes under the running scene and append short marks to
 * a shared log, so one string comparison covers both recipients and sequence. A listener's answer
 * to the began phase decides whether it gets the moved and ended phases.
 */
#include "CoreFixture.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

#include <string>

using namespace engine;

namespace {
// Looked up through the director on each call, as the dispatcher belongs to it.
EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}
} // namespace

// Holds the log that the listeners write to. The nodes are given no size or position, so who hears
// a touch depends on tree order, state and claims, not on where it lands.
class EventDispatcherTest : public CoreTest {
protected:
    // A node with a touch listener that logs "<name>:<phase>" and claims when asked to.
    EventListenerTouchOneByOne* addTouchNode(Node* parent, const std::string& name, int z, bool claim,
                                             bool swallow) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are copied into the lambda because it runs long after addTouchNode() has
        // returned; the log is reached through this.
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log += name + ":b ";
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log += name + ":m "; };
        l->onTouchEnded = [=, this](Touch*, Event*) { log += name + ":e "; };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log += name + ":c "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
    // Plays one whole touch. A node that claims shows up as "b m e", one that does not as a lone
    // "b".
    void tap() {
        dispatcher().dispatchTouchBegan({10, 10});
        dispatcher().dispatchTouchMoved({12, 10});
        dispatcher().dispatchTouchEnded({12, 10});
    }
    std::string log;
};

// The order is the drawing order reversed. A child with negative z is drawn before its parent, so
// "under" hears the touch after "back", whereas "backChild" is drawn over "back" and hears it
// first. Nobody claims or swallows, so the touch travels through all four.
TEST_F(EventDispatcherTest, TouchesReachNodesDrawnOnTopFirst) {
    addTouchNode(scene, "back", 0, false, false);
    addTouchNode(scene->getChildByName("back"), "backChild", 0, false, false);
    addTouchNode(scene->getChildByName("back"), "under", -1, false, false);
    addTouchNode(scene, "front", 1, false, false);
    dispatcher().dispatchTouchBegan({0, 0});
    EXPECT_EQ(log, "front:b backChild:b back:b under:b ");
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowingDecideWhoHearsTheRest) {
    struct Case {
        const char* what;
        bool topClaims, topSwallows, bottomClaims;
        const char* expected;
    };
    // Claiming alone does not hide a touch from the nodes below, and several nodes may claim the
    // same one. Swallowing takes effect just when the listener also claims: in the last case top
    // returns false, so bottom still gets the touch and follows it to the end.
    const Case cases[] = {
        {"nobody claims", false, false, false, "top:b bottom:b "},
        {"top claims without swallowing", true, false, false, "top:b bottom:b top:m top:e "},
        {"both claim", true, false, true, "top:b bottom:b top:m bottom:m top:e bottom:e "},
        {"top swallows", true, true, true, "top:b top:m top:e "},
        {"swallowing without a claim hides nothing", false, true, true, "top:b bottom:b bottom:m bottom:e "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the nodes also unregisters their listeners, so each case starts with its own
        // two.
        scene->removeAllChildren();
        log.clear();
        addTouchNode(scene, "bottom", 0, c.bottomClaims, false);
        addTouchNode(scene, "top", 1, c.topClaims, c.topSwallows);
        tap();
        EXPECT_EQ(log, c.expected);
        // Holds even where nobody claimed the touch, so the next case can begin a fresh one.
        EXPECT_FALSE(dispatcher().isTouchActive());
    }
}

// Silences the same pair of nodes in four ways in turn and undoes each before the next, ending
// with a tap that shows nothing was lost.
TEST_F(EventDispatcherTest, PausedInvisibleAndOffStageNodesHearNothing) {
    addTouchNode(scene, "a", 0, true, false);
    Node* a = scene->getChildByName("a");
    addTouchNode(a, "child", 0, true, false);

    a->pause(); // its own listener only
    tap();
    EXPECT_EQ(log, "child:b child:m child:e ");

    log.clear();
    a->resume();
    // The true extends the pause to the whole subtree, so the child falls silent as well, unlike
    // after a->pause().
    dispatcher().pauseEventListenersForTarget(a, true);
    tap();
    EXPECT_EQ(log, "");
    dispatcher().resumeEventListenersForTarget(a, true);

    // Hiding a node silences its descendants too, although the child's own visible flag is
    // untouched.
    a->setVisible(false);
    tap();
    EXPECT_EQ(log, "");
    a->setVisible(true);

    // The scene's reference goes away with the removal, so the test holds one of its own until the
    // node is back in the tree. Removing without cleanup keeps the listeners registered; they just
    // hear nothing while off stage.
    a->retain();
    a->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(log, "");
    scene->addChild(a);
    a->release();
    tap();
    EXPECT_EQ(log, "child:b a:b child:m a:m child:e a:e ");
}

// The top node hears the touch first and, from inside its callback, removes the listener below it
// and adds one above. The removed one is skipped in that same dispatch, while the new one has to
// wait for the next touch.
TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringDispatchWaitOrStop) {
    EventListenerTouchOneByOne* bottom = addTouchNode(scene, "bottom", 0, true, false);
    Node* top = Node::create();
    scene->addChild(top, 1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        dispatcher().removeEventListener(bottom);
        addTouchNode(scene, "late", 2, true, false);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, top);
    dispatcher().dispatchTouchBegan({0, 0});
    EXPECT_EQ(log, "");
    dispatcher().dispatchTouchEnded({0, 0});
    // Without this the callback would run again on the second touch, removing "bottom" once more
    // and adding another "late".
    dispatcher().removeEventListener(l);
    dispatcher().dispatchTouchBegan({0, 0});
    EXPECT_EQ(log, "late:b ");
}

TEST_F(EventDispatcherTest, ACleanedUpNodeTakesItsListenersAlong) {
    EventListenerTouchOneByOne* l = addTouchNode(scene, "gone", 0, true, false);
    // Keeps the listener readable after its node has gone.
    l->retain();
    dispatcher().dispatchTouchBegan({0, 0});
    scene->removeAllChildren();
    EXPECT_FALSE(l->isRegistered());
    // The node had claimed this touch, yet after its removal it gets neither the ended nor a
    // cancelled phase.
    dispatcher().dispatchTouchEnded({0, 0});
    EXPECT_EQ(log, "gone:b ");
    l->release();
}

TEST_F(EventDispatcherTest, TouchesCarryTheirLocations) {
    Node* n = Node::create();
    scene->addChild(n);
    Vec2 start, previous, now;
    auto* l = EventListenerTouchOneByOne::create();
    // The touch must be claimed, or the moved callback below would not run.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, n);
    dispatcher().dispatchTouchBegan({1, 2});
    dispatcher().dispatchTouchMoved({3, 4});
    dispatcher().dispatchTouchMoved({5, 6});
    EXPECT_EQ(start, Vec2(1, 2));
    // The previous location advances with each move: it was (1, 2) in the first and is (3, 4) in
    // the second, while the start stays put.
    EXPECT_EQ(previous, Vec2(3, 4));
    EXPECT_EQ(now, Vec2(5, 6));
}

// Keys have no claim: each listener from the top down hears the release until one calls
// stopPropagation(). The dialog at z 5 consumes the key; once it is removed, the same key reaches
// the listener below.
TEST_F(EventDispatcherTest, KeyReleasesGoTopFirstUntilConsumed) {
    auto addKeyNode = [&](const std::string& name, int z, bool consume) {
        Node* n = Node::create();
        scene->addChild(n, z);
        auto* l = EventListenerKeyboard::create();
        // The outer lambda captures by reference, but this one copies name and consume, which are
        // gone by the time a key arrives.
        l->onKeyReleased = [=, this](int code, Event* e) {
            log += name + ":" + std::to_string(code) + " ";
            if (consume) e->stopPropagation();
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, n);
        return n;
    };
    addKeyNode("scene", 0, false);
    Node* dialog = addKeyNode("dialog", 5, true);
    dispatcher().dispatchKeyReleased(KEY_BACK);
    EXPECT_EQ(log, "dialog:6 ");
    log.clear();
    dialog->removeFromParent();
    dispatcher().dispatchKeyReleased(KEY_BACK);
    EXPECT_EQ(log, "scene:6 ");
}
