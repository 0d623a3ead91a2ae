/*
 * Wires up one piece of the map road from its loaded node tree and keeps its level numbers and
 * looping decorations current. The constructor collects buttons and timelines once; refresh then
 * works on those lists.
 */
#include "meta/BgSegment.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "pro/Util.h"

BgSegment::BgSegment(int index, engine::Node* node, const std::function<void(engine::Widget*)>& onClick)
    : index(index), node(node) {
    // Without a "level" child, the node's direct children are the buttons and no decorations are
    // collected.
    engine::Node* levels = node->getChildByName("level");
    for (engine::Node* child : (levels ? levels : node)->getChildren())
        buttons.emplace_back(child);
    if (engine::Node* decorations = levels ? node->getChildByName("ani") : nullptr) {
        for (engine::Node* child : decorations->getChildren())
            animations.push_back(
                {child, dynamic_cast<engine::Timeline*>(child->getActionByTag(child->getTag()))});
    }
    for (LevelButton& button : buttons)
        if (button.button) button.button->addClickEventListener(onClick);
}

void BgSegment::refresh(bool force) {
    // A firstLevel of 0 blocks numbering even when forced. With firstLevel 21, three buttons get
    // 21, 22 and 23.
    if (firstLevel > 0 && (firstLevel != shownFirstLevel || force)) {
        for (int i = 0; i < buttonCount(); ++i)
            buttons[size_t(i)].setLevel(firstLevel + i);
        shownFirstLevel = firstLevel;
    }
    for (const Animation& animation : animations) {
        // Skipping busy nodes keeps a second loop from stacking on a running one.
        if (!animation.timeline || animation.node->getNumberOfRunningActions() > 0) continue;
        animation.timeline->playAll(true);
        animation.node->runAction(animation.timeline.get());
    }
}

float BgSegment::height() const {
    return pro::Util::getRealSize(node).height;
}
