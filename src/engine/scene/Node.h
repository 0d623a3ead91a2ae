#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/TiltedCamera.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// The scene-graph element. A node owns (retains) its children, keeps them ordered by z-order and
// then by when they were added, and is drawn before children with z >= 0 and after those with
// z < 0. Its actions, timers and input listeners run only while it is in the running scene and
// not paused; pausing a node never pauses its children.
//
// Geometry: the anchor (0..1 of the content size) is the point that sits at the position and
// around which scale and rotation (degrees, clockwise) apply. With setPositionIsOrigin(true) the
// position places the lower-left corner instead, and the anchor is only the pivot.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Children ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Detaches the child (running its exit hooks); with cleanup its actions, timers and listeners
    // are dropped too, recursively.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // A new z-order; the child also moves behind later siblings of the same z-order.
    void reorderChild(Node* child, int localZOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node is in, or null.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- Geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setPositionIsOrigin(bool origin);
    bool isPositionOrigin() const { return _positionIsOrigin; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; use getScaleX/getScaleY when they differ.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // Content rectangle (0, 0, width, height) in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Transforms and conversions ---
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with node points measured from the anchor instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // A point on screen as the world point drawn there: itself, or for a node drawn through a
    // perspective camera (its own or an ancestor's), the point of the plane seen there.
    Vec2 convertScreenToWorld(const Vec2& screenPoint) const;
    // Where a point of this node shows on screen (convertToWorldSpace, then any camera).
    Vec2 convertToScreenSpace(const Vec2& nodePoint) const;

    // --- Camera: this subtree is drawn through it (null: drawn flat, the default) ---
    void setCamera(TiltedCamera* camera) { _camera = camera; }
    TiltedCamera* getCamera() const { return _camera.get(); }

    // --- Opacity and colour (the displayed values include the ancestors' when cascading) ---
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- Life cycle ---
    // Called when the node joins a running scene (the parent's before the children's).
    virtual void onEnter();
    // Called once the node is in the scene and any scene transition has finished.
    virtual void onEnterTransitionDidFinish();
    // Called before onExit when the node leaves (its scene may still be shown by a transition).
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of the node and all its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- Actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduling (keys are per node; scheduling a key again replaces it) ---
    // update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Every frame.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Runs after delay, then repeat further times every interval (Scheduler::REPEAT_FOREVER).
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- Pausing: this node's own actions, timers and listeners; children are unaffected ---
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // --- Drawing ---
    // Draws the subtree: children with z < 0, this node, then the rest. Invisible nodes and
    // their subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; the base node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Calls fn for every node of the subtree in draw order (what visit would draw first comes
    // first), skipping invisible subtrees. Used to order input by what is on top.
    virtual void walkInDrawOrder(const std::function<void(Node*)>& fn);

protected:
    Node();

    void markTransformDirty() { _transformDirty = true; }
    // Screens (scenes, layers): the design area as content, placed by the lower-left corner,
    // scaled and rotated around the centre.
    void coverDesignArea();
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    // Actions, timers and listeners run only while running and not paused.
    void applyPauseState();
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    RefPtr<TiltedCamera> _camera;
    int _localZOrder = 0;
    int _tag = INVALID_TAG;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _positionIsOrigin = false;
    bool _visible = true;
    mutable bool _transformDirty = true;
    mutable AffineTransform _transform;

    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _color;
    Color3B _displayedColor;
    bool _cascadeOpacity = true;
    bool _cascadeColor = true;

    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
};

} // namespace engine
