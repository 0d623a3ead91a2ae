#pragma once

#include "engine/ui/Panel.h"

#include <deque>
#include <functional>

namespace engine {

// A vertical scrolling list: children live in an inner container that is at least as big as the
// view and slides up and down inside it. The finger drags the content; released, it glides on
// and slows down (inertia), and content pulled past an end springs back (bounce). A drag that
// starts on a button inside cancels the button's press once it passes a small threshold, so
// scrolling never taps what lies under the finger.
//
// The glide is set by how fast the finger moved on the glass, measured once a frame over the
// last tenth of a second: a flick goes as far on tilted content as on flat content, wherever on
// the screen it is made, and a burst of events that arrives in one frame counts as one frame's
// motion.
//
// The content offset is the inner container's position: 0 shows its bottom, (view height -
// inner height) its top. Percentages count from the top (0) to the bottom (100).
class ScrollView : public Panel {
public:
    enum class EventType {
        Scrolling,
        ScrollToTop,
        ScrollToBottom,
        BounceTop,
        BounceBottom,
        ScrollingBegan,
        ScrollingEnded
    };
    using EventCallback = std::function<void(ScrollView*, EventType)>;

    // Distance a finger must move before a press turns into a drag, in design units.
    static constexpr float kDragThreshold = 12.0f;

    static ScrollView* create(const Size& viewSize = Size::ZERO);
    bool init(const Size& viewSize);

    Node* getInnerContainer() const { return _inner; }
    // Keeps the content's top edge where it was; never smaller than the view.
    void setInnerSize(const Size& size);
    const Size& getInnerSize() const;
    void setContentSize(const Size& size) override;

    // Children go into the inner container (every addChild form ends in this one).
    using Panel::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Places the content at once, without limits (callers clamp what they need).
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    float getMinOffsetY() const;
    float getMaxOffsetY() const { return 0.0f; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToPercent(float percent);
    // Glides there in time seconds, slowing down at the end when attenuated.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToPercent(float percent, float time, bool attenuated);
    // Whether the content is moving by itself (gliding, springing back or scrolling to a place).
    bool isAutoScrolling() const { return _mode == Mode::Inertia || _mode == Mode::Animated; }
    bool isDragging() const { return _mode == Mode::Dragging; }

    void setBounce(bool bounce) { _bounce = bounce; }
    bool hasBounce() const { return _bounce; }
    void setInertia(bool inertia) { _inertia = inertia; }
    bool hasInertia() const { return _inertia; }

    // One listener; a later one replaces it.
    void setScrollListener(EventCallback callback) { _eventCallback = std::move(callback); }

    bool isScrollContainer() const override { return true; }
    void onEnter() override;
    void update(float dt) override;

protected:
    ScrollView() = default;

    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled(const Vec2& worldPoint) override;
    void seeChildTouch(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;

private:
    enum class Mode { Idle, Pressed, Dragging, Inertia, Animated };
    // Where the finger was at the end of a frame: along the content and on the screen.
    struct Sample {
        double time;
        float along;
        float screen;
    };
    struct Flick {
        float velocity;     // along the content, units per second
        float deceleration; // per second
    };

    // Where the finger is along the content (false above a tilted content's horizon).
    bool alongContent(const Vec2& worldPoint, float& y) const;
    void pressAt(const Vec2& worldPoint);
    void dragTo(const Vec2& worldPoint, Widget* sender);
    void releaseAt(const Vec2& worldPoint);
    void moveInnerTo(float y);
    void stepInertia(float dt);
    void stepAnimation(float dt);
    void finishMotion();
    void startAnimation(float targetY, float time, bool attenuated);
    float overshoot(float y) const;
    void sampleFinger();
    Flick releaseFlick() const;
    void emit(EventType type);

    Node* _inner = nullptr;
    bool _bounce = true;
    bool _inertia = true;
    Mode _mode = Mode::Idle;
    double _clock = 0.0;
    double _lastStep = 1.0 / 60.0;
    // The finger along the content and on the screen, and where it pressed on the screen.
    float _lastTouchY = 0.0f;
    float _lastScreenY = 0.0f;
    float _pressY = 0.0f;
    float _velocity = 0.0f;
    float _deceleration = 0.0f;
    bool _bouncing = false;
    std::deque<Sample> _samples;
    float _animFrom = 0.0f, _animTo = 0.0f, _animTime = 0.0f, _animElapsed = 0.0f;
    bool _animAttenuated = false;
    EventCallback _eventCallback;
};

} // namespace engine
