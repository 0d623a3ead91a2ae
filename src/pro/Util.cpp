/*
 * Formats numbers for labels, classifies drags and works on node trees: loading, searching, press
 * animation, coordinate conversion and reparenting. The functions keep no state between calls. The
 * number texts share one printf-style helper, and doButtonClick wraps the action built by
 * getButtonClickAction. The searches, the button helpers and changeParent accept a null node,
 * while the position, size and scale helpers require a real one.
 */
#include "pro/Util.h"

#include "engine/action/CallFunc.h"
#include "engine/action/EaseAction.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdio>
#include <cstdlib>

namespace pro {

namespace {

// Measures first, then prints into a string of exactly that length, so no text is cut off. The
// arguments go through C varargs, so pass plain numbers and char pointers, not std::string.
template <typename... Args> std::string format(const char* fmt, Args... args) {
    int n = std::snprintf(nullptr, 0, fmt, args...);
    if (n <= 0) return "";
    std::string text(size_t(n), '\0');
    // The extra 1 leaves room for the terminator, which lands on the string's own closing null.
    std::snprintf(text.data(), text.size() + 1, fmt, args...);
    return text;
}

} // namespace

std::string Util::getString(int n) {
    return format("%d", n);
}

std::string Util::getCommaString(int n, const char* sep) {
    // Grouping the magnitude keeps a minus sign out of the inner groups ("-1,234", not "-1,-234").
    if (n < -999) {
        // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
        long long magnitude = -static_cast<long long>(n);
        // For -1234567 the recursion gets 1234 and gives "1,234", then ",567" is appended after
        // the minus sign. Dividing by 1000 first brings even the largest magnitude back into int
        // range.
        return "-" + getCommaString(int(magnitude / 1000), sep) +
               format("%s%03d", sep, int(magnitude % 1000));
    }
    // Values from -999 to 999 need no separator, so small negatives print directly.
    if (n <= 999) return format("%d", n);
    // Groups after the first are zero-padded: 1005 gives "1,005", not "1,5".
    if (n <= 999999) return format("%d%s%03d", n / 1000, sep, n % 1000);
    if (n <= 999999999) return format("%d%s%03d%s%03d", n / 1000000, sep, (n / 1000) % 1000, sep, n % 1000);
    return format("%d%s%03d%s%03d%s%03d", n / 1000000000, sep, (n / 1000000) % 1000, sep, (n / 1000) % 1000,
                  sep, n % 1000);
}

// 3725 gives "1:02:05"; 65 gives "01:05" with padMinutes and "1:05" without.
std::string Util::getTimeString(int seconds, bool padMinutes) {
    if (seconds >= 3600) return format("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return format(padMinutes ? "%02d:%02d" : "%d:%02d", seconds / 60, seconds % 60);
}

// Truncation decides the axis but the untruncated sign decides the side: (3.9, 3.2) becomes a 3 to
// 3 tie, goes to the vertical branch and gives Up.
Direction Util::getDirection(const engine::Vec2& d) {
    int ix = int(d.x);
    int iy = int(d.y);
    if (std::abs(iy) < std::abs(ix)) return d.x > 0 ? Direction::Right : Direction::Left;
    if (d.y > 0) return Direction::Up;
    return d.y < 0 ? Direction::Down : Direction::None;
}

engine::Node* Util::loadCsb(const std::string& file, std::function<void(engine::Node*)> onLoaded) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    if (onLoaded) onLoaded(node);
    return node;
}

engine::Node* Util::loadCsb(const std::string& file, const std::string& animation, bool loop,
                            std::function<void(engine::Node*, engine::Timeline*)> onLoaded) {
    engine::Node* node = engine::LayoutReader::createNode(file);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(file);
    // A name the file lacks is not an error: the whole timeline plays instead.
    if (animation.empty() || !timeline->playAnimation(animation, loop)) timeline->playAll(loop);
    // The timeline is already attached when onLoaded runs, but the caller does not have the node
    // yet.
    node->runAction(timeline);
    if (onLoaded) onLoaded(node, timeline);
    return node;
}

// A direct child wins over a deeper match, even one beneath an earlier sibling; the same rule
// applies again within each child's subtree.
engine::Node* Util::getChildByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (engine::Node* child = node->getChildByName(name)) return child;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = getChildByName(child, name)) return found;
    return nullptr;
}

// The list is not cleared first, so results of several searches can be gathered in it. The
// descendants of a match are searched too.
int Util::getAllChildrenByName(engine::Node* node, const std::string& name, List<engine::Node*>& found) {
    if (!node) return 0;
    int added = 0;
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name) {
            found.add(child);
            ++added;
        }
        added += getAllChildrenByName(child, name, found);
    }
    return added;
}

void Util::doButtonClick(engine::Widget* widget, std::function<void()> callback) {
    if (!widget) return;
    widget->setEnabled(false);
    // The action runs on the widget itself, so if it is stopped early, neither the enabling nor
    // the callback happens.
    widget->runAction(getButtonClickAction(widget, [widget, callback = std::move(callback)] {
        // Enabling comes before the callback, so the callback may disable or remove the widget
        // without this code touching it afterwards.
        widget->setEnabled(true);
        if (callback) callback();
    }));
}

// The resting scale is read now, not when the action starts, so call this while the node is at
// rest; a scale read mid-press would become the one it returns to. A node at 0.5 grows to 0.54 and
// returns to 0.5, in 0.12 seconds altogether.
engine::FiniteTimeAction* Util::getButtonClickAction(engine::Node* node, std::function<void()> callback) {
    const float sx = node ? node->getScaleX() : 1.0f;
    const float sy = node ? node->getScaleY() : 1.0f;
    auto* grow = engine::EaseAction::create(
        engine::ScaleTo::create(BUTTON_CLICKANIMTIME, sx * BUTTON_CLICKSCALETO, sy * BUTTON_CLICKSCALETO),
        engine::TweenType::SineOut);
    auto* back = engine::EaseAction::create(engine::ScaleTo::create(BUTTON_CLICKANIMTIME, sx, sy),
                                            engine::TweenType::BackOut);
    auto* then = engine::CallFunc::create([callback = std::move(callback)] {
        if (callback) callback();
    });
    return engine::Sequence::create(grow, back, then);
}

// A node's position is expressed in its parent's space, so the parent does the conversion.
engine::Vec2 Util::getWorldPosition(engine::Node* node) {
    engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Vec2 Util::getWorldPosition(engine::Node* node, const engine::Vec2& point) {
    return node->convertToWorldSpace(point);
}

engine::Vec2 Util::getLocalPosition(engine::Node* node, const engine::Vec2& point) {
    return node->convertToNodeSpace(point);
}

// Each position is relative to its own parent, so the nodes trade places on screen only if they
// share one.
void Util::swapPosition(engine::Node* a, engine::Node* b) {
    const engine::Vec2 position = a->getPosition();
    a->setPosition(b->getPosition());
    b->setPosition(position);
}

// Subtracting the converted origin cancels translation, and taking a distance cancels rotation.
// Only the x axis is measured.
float Util::getWorldScale(engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(1.0f, 0.0f))
        .distance(node->convertToWorldSpace(engine::Vec2()));
}

// Scales of ancestors are not included, and a negative scale gives a negative extent.
engine::Size Util::getRealSize(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// Content 200 wide shown at 100 gets scale 0.5; the axes are set independently, so the shape may
// distort.
void Util::setScaleForSize(engine::Node* node, const engine::Size& size) {
    const engine::Size& content = node->getContentSize();
    // An empty axis has no scale that would give it a size; an infinite scale would hide the node.
    if (content.width > 0.0f) node->setScaleX(size.width / content.width);
    if (content.height > 0.0f) node->setScaleY(size.height / content.height);
}

void Util::changeParent(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent) return;
    // Holds a reference across the removal, since the old parent may own the last one and the node
    // would be destroyed before it is added again.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(true);
    // The position is not converted, so it is now read in the new parent's space.
    newParent->addChild(node, node->getLocalZOrder());
}

} // namespace pro
