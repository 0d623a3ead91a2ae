/*
 * Checks the scene-graph node: child order and lookup, transforms, cascading opacity and colour,
 * pausing, life-cycle hooks and object lifetime. Structure and geometry tests build detached trees
 * and read them back directly. Tests of timers, actions and hooks attach nodes to the running
 * scene, and step() moves time on and empties the autorelease pool at the end of the frame. A node
 * that has to outlive a step therefore needs a parent or an extra retain().
 */
#include "CoreFixture.h"

#include "engine/action/MoveBy.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records its life-cycle calls into a shared log.
class Probe : public Node {
public:
    // Construction has two phases: the constructor stores the pointers, then init() may fail.
    // autoreleaseIf() hands back a pool-owned object, or null when init() returned false. The
    // optional flag lets a test notice the destruction without touching the dead node.
    static Probe* create(std::vector<std::string>* log, const std::string& name, bool* destroyed = nullptr) {
        auto* p = new Probe(log, destroyed);
        p->setName(name);
        return autoreleaseIf(p, p->init());
    }
    ~Probe() override {
        if (_destroyed) *_destroyed = true;
    }
    // Logged before the base runs, which is when the children get theirs.
    void onEnter() override {
        _log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _log->push_back("ready " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        _log->push_back("exit " + getName());
        Node::onExit();
    }

private:
    Probe(std::vector<std::string>* log, bool* destroyed) : _log(log), _destroyed(destroyed) {}
    // Both pointers are borrowed. The log must last while the node can enter or leave a scene, the
    // flag until the node is destroyed.
    std::vector<std::string>* _log;
    bool* _destroyed;
};

// Reports failure from init() to exercise the null path of the create() pattern.
class FailingNode : public Node {
public:
    static FailingNode* create() {
        auto* n = new FailingNode();
        return autoreleaseIf(n, n->init());
    }
    bool init() override { return false; }
};

// Joins the names in child order. With one-letter names the result reads directly as that order.
std::string names(const Node* parent) {
    std::string out;
    for (const Node* c : parent->getChildren())
        out += c->getName();
    return out;
}

// Compares with a tolerance, since rotation and scaling leave small floating-point errors.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

using NodeTest = CoreTest;

// Sorting is by z, and equal z keeps arrival order: b and e at -1, a and d at 0, f at 1, c at 2.
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    struct Case {
        const char* name;
        int z;
    };
    const Case adds[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}, {"f", 1}};
    Node* parent = Node::create();
    for (const Case& c : adds) {
        Node* child = Node::create();
        child->setName(c.name);
        parent->addChild(child, c.z);
    }
    EXPECT_EQ(names(parent), "beadfc");
    // Reordering gives the child a new arrival: it goes behind equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    // The z of "a" has not changed, yet it moves behind "d". Setting c to -5 then brings it to the
    // very front of the list.
    EXPECT_EQ(names(parent), "bedafc");
    parent->getChildByName("c")->setLocalZOrder(-5);
    EXPECT_EQ(names(parent), "cbedaf");
}

// The third argument of addChild() is either a tag or a name, depending on its type. Lookups that
// match nothing give null.
TEST_F(NodeTest, FindsChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "panel");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("panel"), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByName(""), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("panel");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The node is out of the tree but still alive, because no step has emptied the pool yet.
    EXPECT_EQ(a->getParent(), nullptr);
}

// Three calls are refused: a child that already has a parent, a node as its own child, and null.
// Each one logs a line and leaves the tree as it was, so c stays with its first parent.
TEST_F(NodeTest, RefusesSecondParentAndSelf) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Node* p1 = Node::create();
    Node* p2 = Node::create();
    Node* c = Node::create();
    p1->addChild(c);
    p2->addChild(c);
    p1->addChild(p1);
    p1->addChild(nullptr);
    setLogSink(nullptr);
    EXPECT_EQ(c->getParent(), p1);
    EXPECT_EQ(p2->getChildrenCount(), 0u);
    EXPECT_EQ(p1->getChildrenCount(), 1u);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(NodeTest, TransformsPointsToTheParent) {
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        Vec2 local, expected;
    };
    // A point is taken relative to the anchor, scaled, rotated and then moved to the position. In
    // the third case the anchor lies at (20, 10), so (40, 20) is (20, 10) away from it, scales to
    // (40, 30) and lands on (140, 130). The last case pins the order: scaling first gives (0, 2),
    // rotating first would give (0, 1).
    const Case cases[] = {
        {"translation", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, {1, 2}, {11, 22}},
        {"anchor sits at the position", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {40, 20}, {140, 130}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotation about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
        {"scale then rotation", {0, 0}, {0, 0}, {0, 0}, 2, 1, -90, {1, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.expected);
        // The inverse has to lead back to the start. That needs a scale other than zero on both
        // axes, which holds for each case.
        expectNear(n->getParentToNodeTransform().apply(c.expected), c.local);
    }
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldThroughAncestors) {
    Node* outer = Node::create();
    outer->setPosition(100, 200);
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    scene->addChild(outer);

    // Inner's lower-left corner: (-5, -5) from the anchor, turned clockwise to (-5, 5), at (10, 0)
    // inside outer, doubled and moved to (100, 200).
    expectNear(inner->convertToWorldSpace({0, 0}), {110, 210});
    // The AR variants measure from the anchor instead of the lower-left corner. The anchor sits at
    // inner's position, so rotation drops out: (10, 0) doubled plus (100, 200).
    expectNear(inner->convertToWorldSpaceAR({0, 0}), {120, 200});
    expectNear(inner->convertToNodeSpace({110, 210}), {0, 0});
    expectNear(inner->convertToNodeSpaceAR({120, 200}), {0, 0});
}

// A layer's position places its lower-left corner, unlike a plain node, whose anchor goes there.
// The anchor still serves as the centre for scaling.
TEST_F(NodeTest, LayersArePlacedByTheirCornerAndScaleAroundTheCentre) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
    layer->setPosition(360, 640);
    expectNear(layer->getNodeToParentTransform().apply({0, 0}), {360, 640});
    layer->setScale(4.0f);
    // Scaled about its centre (720, 1280 in the parent), so it covers the whole design area.
    const Rect box = layer->getBoundingBox();
    EXPECT_TRUE(box.containsPoint({0, 0}));
    EXPECT_TRUE(box.containsPoint({720, 1280}));
    // At four times the size each half grows by three times itself: 3 * 360 = 1080 to the left and
    // 3 * 640 = 1920 downwards.
    expectNear(box.origin, {360 - 1080, 640 - 1920});
}

// A quarter turn swaps the sides, so the 40 by 20 node fills a 20 by 40 box centred on (100, 100),
// whose origin is (90, 80).
TEST_F(NodeTest, BoundingBoxFollowsRotation) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    n->setPosition(100, 100);
    n->setRotation(90);
    const Rect box = n->getBoundingBox();
    expectNear(box.origin, {90, 80});
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

// Displayed values are derived from the ancestors, while a node's own setting stays as it was set.
// Two halves multiply: 128 * 128 / 255 is 64 after rounding, and the grandchild at full opacity
// simply inherits that.
TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B(255, 0, 128));

    parent->setCascadeOpacityEnabled(false);
    // With the parent's cascade off, the child falls back to its own 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // A child added later takes the cascade too, and leaves it behind when removed.
    parent->setCascadeOpacityEnabled(true);
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    parent->removeChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

// Both nodes do the same work, so the difference between them comes from the pause alone. The
// shared key "tick" does not clash, as timers belong to their node.
TEST_F(NodeTest, PausingANodeStopsItsOwnWorkButNotItsChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    parent->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {60, 0}));

    parent->pause();
    step(kFrame, 30);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(childTicks, 30);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3f);

    parent->resume();
    step(kFrame, 30);
    // The 30 paused frames are not made up for: parent has ticked and moved for just the frames
    // since resume().
    EXPECT_EQ(parentTicks, 30);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3f);
    // An exact comparison works here because the action has run its full second and ends on its
    // target, not on a sum of steps.
    EXPECT_EQ(child->getPositionX(), 60);
}

// The whole subtree enters before the first node is told that it is ready. On the way out the
// parent again comes before the child.
TEST_F(NodeTest, EnterAndExitHooksFollowTheScene) {
    std::vector<std::string> log;
    Probe* parent = Probe::create(&log, "p");
    parent->addChild(Probe::create(&log, "c"));
    EXPECT_TRUE(log.empty()); // not in a running scene yet
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "ready p", "ready c"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
    // The node can still be read after its removal, because the pool keeps its reference until a
    // step ends.
    EXPECT_FALSE(parent->isRunning());
}

// Takes one action through waiting, running, being detached and being resumed. It advances one
// unit per frame on stage, so 10 frames, a gap and 10 more give 20.
TEST_F(NodeTest, ActionsWaitWhileOffStageAndCleanupDropsThem) {
    Node* n = Node::create();
    // The node has no parent during the first steps, so without this reference the pool would
    // destroy it after the first one.
    n->retain();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    step(kFrame, 10);
    EXPECT_EQ(n->getPositionX(), 0); // not in the scene: waiting

    scene->addChild(n);
    step(kFrame, 10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);

    // Without cleanup the action stays attached and frozen, and picks up where it left off once
    // the node is back.
    n->removeFromParentAndCleanup(false);
    step(kFrame, 10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    scene->addChild(n);
    step(kFrame, 10);
    EXPECT_NEAR(n->getPositionX(), 20, 1e-3f);

    n->removeFromParent(); // with cleanup
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

// A new object's single reference belongs to the pool and is released at the end of the frame.
// Being added to the scene gives "kept" a second one, so its count falls back to 1 rather than to
// 0.
TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrameUnlessKept) {
    std::vector<std::string> log;
    bool droppedDestroyed = false, keptDestroyed = false;
    Probe* dropped = Probe::create(&log, "dropped", &droppedDestroyed);
    Probe* kept = Probe::create(&log, "kept", &keptDestroyed);
    EXPECT_EQ(dropped->getReferenceCount(), 1);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(dropped));
    scene->addChild(kept);
    step();
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->removeFromParent();
    // The scene held the last reference, so the node is destroyed at once, without waiting for
    // another step.
    EXPECT_TRUE(keptDestroyed);
}

// Callers of a create() have to expect null, as a failed init() leaves them no object.
TEST_F(NodeTest, CreateGivesNullWhenInitFails) {
    EXPECT_EQ(FailingNode::create(), nullptr);
}

// The four-part colour is split: red, green and blue become the node's colour and alpha its
// opacity, so both take part in the usual cascade.
TEST_F(NodeTest, LayerColorTakesItsColourAndAlpha) {
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 180), 100, 50);
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 180);
    EXPECT_EQ(layer->getContentSize(), Size(100, 50));
}
