#pragma once

#include "engine/action/FiniteTimeAction.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "pro/Direction.h"
#include "pro/List.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class Timeline;
class Widget;
} // namespace engine

namespace pro {

// Number texts for labels, the swipe direction of a drag, and the node helpers every screen uses
// to find widgets, animate button presses and convert positions.
class Util {
public:
    // The factor a pressed button grows to, and the time of each half of the press.
    static constexpr float BUTTON_CLICKSCALETO = 1.08f;
    static constexpr float BUTTON_CLICKANIMTIME = 0.06f;

    // n in decimal.
    static std::string getString(int n);
    // n with its digits grouped by three, groups joined by sep: 1234567 and "," give "1,234,567".
    static std::string getCommaString(int n, const char* sep);
    // "h:mm:ss" from an hour on; below it "mm:ss" when padMinutes, else "m:ss".
    static std::string getTimeString(int seconds, bool padMinutes);
    // The swipe direction of drag vector d (y up): the longer axis after truncating to whole units,
    // vertical on a tie; None when d has no extent along that axis.
    static Direction getDirection(const engine::Vec2& d);

    // The node tree of a layout file (an empty node when the file is missing or malformed); calls
    // onLoaded with it first.
    static engine::Node* loadCsb(const std::string& file, std::function<void(engine::Node*)> onLoaded = {});
    // The tree with the file's timeline running on it: the named animation when given and the file
    // has it, otherwise the whole timeline from frame 0. onLoaded may set the timeline's callbacks.
    static engine::Node* loadCsb(const std::string& file, const std::string& animation, bool loop,
                                 std::function<void(engine::Node*, engine::Timeline*)> onLoaded = {});

    // The direct child of that name, else the first match of a depth-first search through the
    // children in order; node itself is not tested. Null when there is none.
    static engine::Node* getChildByName(engine::Node* node, const std::string& name);
    // Appends every descendant of that name in pre-order; returns how many were appended.
    static int getAllChildrenByName(engine::Node* node, const std::string& name, List<engine::Node*>& found);

    // The press of a dialog button: disables it at once (a second tap does nothing), plays the
    // press animation, enables it again and then calls callback.
    static void doButtonClick(engine::Widget* widget, std::function<void()> callback);
    // Grow to BUTTON_CLICKSCALETO times the node's scale and back, then callback.
    static engine::FiniteTimeAction* getButtonClickAction(engine::Node* node, std::function<void()> callback);

    // The node's position in scene coordinates (the position itself without a parent).
    static engine::Vec2 getWorldPosition(engine::Node* node);
    // point from the node's space to scene space, and back.
    static engine::Vec2 getWorldPosition(engine::Node* node, const engine::Vec2& point);
    static engine::Vec2 getLocalPosition(engine::Node* node, const engine::Vec2& point);
    static void swapPosition(engine::Node* a, engine::Node* b);
    // Content size times the node's scale.
    static engine::Size getRealSize(engine::Node* node);
    // How many scene units one unit of node's space spans (uniform scales along the path).
    static float getWorldScale(engine::Node* node);
    // Scales the node so its content size shows as size; an axis without extent keeps its scale.
    static void setScaleForSize(engine::Node* node, const engine::Size& size);
    // Moves node under newParent with its own z-order. Leaving the old parent stops its actions
    // and scheduled updates.
    static void changeParent(engine::Node* node, engine::Node* newParent);
};

} // namespace pro
