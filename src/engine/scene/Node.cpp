/*
 * Implements the scene tree: a node owns its children, keeps them sorted by local z-order, and
 * passes life-cycle hooks, opacity, colour and drawing down to them. Geometry setters only mark
 * the local transform dirty, and it is rebuilt on the next read, while displayed opacity and
 * colour are pushed down the subtree at once. Actions, timers and event listeners live in the
 * Director's services, registered under the node's pointer. Actions and timers run only while the
 * node is entered and not paused, a state applyPauseState passes on to those services.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"
#include "engine/platform/Log.h"
#include "engine/platform/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

uint8_t multiplyChannel(uint8_t value, uint8_t parent) {
    // Adding 127 rounds to the nearest value, and 255 is neutral: 128 under 255 stays 128, while
    // 128 under 128 gives 16511 / 255 = 64. The product is computed as int, so it does not
    // overflow a byte.
    return static_cast<uint8_t>((value * parent + 127) / 255);
}

Color3B multiplyColor(const Color3B& c, const Color3B& parent) {
    return {multiplyChannel(c.r, parent.r), multiplyChannel(c.g, parent.g), multiplyChannel(c.b, parent.b)};
}

// Copies of the children, retained, for hooks that may add or remove children while they run.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    return autoreleaseIf(node, node->init());
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the reference taken in addChild is given back.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    Director& director = Director::getInstance();
    // The services hold this node by raw pointer; entries left behind would call into freed
    // memory.
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- Children ---

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has; a null child is passed on for the last overload to
    // refuse.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->_name = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) {
        log("Node::addChild: refusing a null child or the node itself");
        return;
    }
    // A child has one parent at a time: to move it, remove it from the old one first.
    if (child->_parent) {
        log("Node::addChild: \"%s\" already has a parent", child->_name.c_str());
        return;
    }
    // This reference is the parent's ownership, given back in detachChild or the destructor.
    child->retain();
    child->_parent = this;
    insertChild(child, localZOrder);
    // Inherited opacity and colour are settled before the enter hooks, which can then read the
    // final displayed values.
    child->updateDisplayedOpacity(child->parentDisplayedOpacity());
    child->updateDisplayedColor(child->parentDisplayedColor());
    // A child joining a running parent catches up on the hooks it missed. During a transition the
    // second one is left out here and arrives when the parent's own onEnterTransitionDidFinish
    // walks its children.
    if (_running) {
        child->onEnter();
        if (_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    // Set before the insert, because the list must stay sorted by this value for the search here
    // and for visit. With siblings at 0, 0 and 2, a new child at 0 lands at index 2.
    child->_localZOrder = localZOrder;
    // Ties go by arrival: the newest goes after every sibling with a z-order not above its own.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // Out of the list first, so a hook that removes the child again finds nothing to do.
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    if (_running) {
        // The parent pointer is still set during these hooks and cleanup, so they can reach the
        // parent and the scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions, timers and listeners, ready for being added
    // again.
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    // On its own the child shows its own opacity and colour, with nothing inherited.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    // Comes last, since this may be the final reference and delete the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Takes children from the back, so no others shift, and tests the list afresh each time
    // because exit hooks may change it.
    while (!_children.empty())
        detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may delete this node, so nothing here may touch a member after the
    // call.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Ownership does not change and no hooks run. The child goes behind equal siblings in the list
    // even if its z-order stays the same, and so is drawn after them.
    _children.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        // The parent has to move the node in its list; writing the value alone would break the
        // sorting.
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    // Null when the topmost ancestor is not a Scene, as in a subtree not yet added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- Geometry ---

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // Anchor (0.5, 0.5) on a 100 x 40 node gives (50, 20).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setPositionIsOrigin(bool origin) {
    _positionIsOrigin = origin;
    markTransformDirty();
}

void Node::coverDesignArea() {
    // Copies the current size. With these settings position (0, 0) puts the lower-left corner at
    // the parent's origin, while scale and rotation work around the centre.
    setContentSize(Director::getInstance().getDesignResolutionSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPositionIsOrigin(true);
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    // The result is in the parent's coordinates and covers this node's content size, not its
    // children. All four corners are needed because of rotation: a 100 x 40 node turned by 90
    // degrees has a box 40 wide and 100 high.
    const AffineTransform& t = getNodeToParentTransform();
    const float w = _contentSize.width, h = _contentSize.height;
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- Transforms ---

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    float cosR = 1.0f, sinR = 0.0f;
    if (_rotation != 0.0f) {
        const double radians = _rotation * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    // Clockwise rotation with y up, after scaling, around the anchor.
    AffineTransform t{cosR * _scaleX, -sinR * _scaleX, sinR * _scaleY, cosR * _scaleY, 0.0f, 0.0f};
    const Vec2 anchor = getAnchorPointInPoints();
    // The pivot is where the anchor must land in the parent; the translation makes up the
    // difference from where scaling and rotation alone put it. For a 100 x 40 node, centre anchor,
    // scale 2, position (10, 10) taken as origin: pivot (60, 30) minus turned (100, 40) gives
    // (-40, -10). Otherwise the pivot is (10, 10) and the translation (-90, -30).
    const Vec2 pivot = _positionIsOrigin ? _position + anchor : _position;
    const Vec2 turned = t.apply(anchor);
    t.tx = pivot.x - turned.x;
    t.ty = pivot.y - turned.y;
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Each ancestor's transform is multiplied on the left, so the node's own is applied first and
    // the root's last. The product is not cached; it costs a walk to the root on each call.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the lower-left corner; convertToWorldSpaceAR adds the
    // same offset back.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- Opacity and colour ---

uint8_t Node::parentDisplayedOpacity() const {
    // A parent that does not cascade counts as 255, the neutral value, just as no parent does.
    return _parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const {
    return _parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::WHITE;
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = multiplyChannel(_opacity, parentOpacity);
    // With cascading off, children are still visited but get the neutral value, which undoes any
    // fading passed to them earlier.
    const uint8_t passed = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color) {
    _color = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = multiplyColor(_color, parentColor);
    const Color3B passed = _cascadeColor ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    updateDisplayedColor(parentDisplayedColor());
}

// --- Life cycle ---

void Node::onEnter() {
    // Set before the children are walked: a child added by one of their hooks is not in the
    // snapshot, and addChild enters it because this node already counts as running.
    _running = true;
    _transitionFinished = false;
    applyPauseState();
    // The snapshot keeps children alive during the walk, and the parent test skips those an
    // earlier hook has removed.
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    // The running test also leaves out children that have not been entered or have already left.
    for (auto& child : snapshot(_children))
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared first, so actions and timers started from the exit hooks below begin paused.
    _running = false;
    _transitionFinished = false;
    applyPauseState();
    for (auto& child : snapshot(_children))
        if (child->_parent == this) child->onExit();
}

void Node::cleanup() {
    // Removes these for good, unlike onExit, which only pauses actions and timers; a node used
    // again after cleanup must set them up anew.
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    for (auto& child : snapshot(_children))
        child->cleanup();
}

void Node::applyPauseState() {
    Director& director = Director::getInstance();
    // Either reason is enough to hold the node still, so a node paused by hand stays paused when
    // its scene enters.
    if (!_running || _paused) {
        director.getActionManager().pauseTarget(this);
        director.getScheduler().pauseTarget(this);
    } else {
        director.getActionManager().resumeTarget(this);
        director.getScheduler().resumeTarget(this);
    }
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running, the action is added paused and starts with onEnter.
    Director::getInstance().getActionManager().addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling ---

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures a raw this, so the entry must not outlive the node; cleanup and the
    // destructor both remove it.
    Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                          !_running || _paused);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, key, interval, repeat, delay,
                                                    !_running || _paused);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 leaves the single call after the delay, where the shorter schedule
    // overloads pass REPEAT_FOREVER.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

// --- Pausing ---

void Node::pause() {
    // Affects this node alone, not its children. Its event listeners are paused separately below,
    // because applyPauseState covers only actions and timers.
    _paused = true;
    applyPauseState();
    Director::getInstance().getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    // Outside a running scene actions and timers stay paused until onEnter, while the listeners
    // are resumed right away.
    _paused = false;
    applyPauseState();
    Director::getInstance().getEventDispatcher().resumeEventListenersForTarget(this);
}

// --- Drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, and returns before the camera is pushed so that pushes and pops
    // stay paired.
    if (!_visible) return;
    if (_camera) renderer.pushCamera(*_camera);
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    size_t i = 0;
    // Relies on the sorted list: children below zero are drawn behind the node, the rest over it.
    // With children at -1, 0 and 3 the order is -1, the node, 0, 3.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, toWorld);
    if (_camera) renderer.popCamera();
}

Vec2 Node::convertToScreenSpace(const Vec2& nodePoint) const {
    const Vec2 world = convertToWorldSpace(nodePoint);
    // Only the nearest camera counts, starting with the node's own. Without one, or when the point
    // cannot be projected, the world point is returned as it is.
    for (const Node* node = this; node; node = node->_parent) {
        if (!node->_camera) continue;
        Vec2 screen;
        float depth = 0.0f;
        return node->_camera->project(world, screen, depth) ? screen : world;
    }
    return world;
}

// The way back from convertToScreenSpace, choosing the camera by the same walk up the tree;
// without a camera, screen and world are the same.
Vec2 Node::convertScreenToWorld(const Vec2& screenPoint) const {
    for (const Node* node = this; node; node = node->_parent) {
        if (!node->_camera) continue;
        Vec2 plane;
        // A point above the horizon meets no part of the plane: nothing there can be touched.
        return node->_camera->unproject(screenPoint, plane) ? plane : Vec2(-1.0e9f, -1.0e9f);
    }
    return screenPoint;
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Must follow the same order and visibility rule as visit, so that a node reported later is one
// drawn later. It walks the live child lists, so fn should not add or remove children.
void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    if (!_visible) return;
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->walkInDrawOrder(fn);
    fn(this);
    for (; i < _children.size(); ++i)
        _children[i]->walkInDrawOrder(fn);
}

} // namespace engine
