#pragma once

#include "pro/Popup.h"

#include <vector>

namespace engine {
class Button;
class ScrollView;
class Sprite;
class Text;
} // namespace engine

// The chapter navigator: the levels in chapters of 15 along a small road, each with its star
// total; a tap on an unlocked chapter jumps the map to its first level. Built once and kept for
// the whole run; chapter states are brought up to date each time it opens.
class MapDialog : public pro::Popup {
public:
    static constexpr int kChapterSize = 15;
    static constexpr float kChapterHeight = 220.0f;

    static MapDialog* getInstance();
    // Lets the navigator go (tests).
    static void destroyInstance();
    bool init() override;

    // Locks, enables and totals every chapter from the progress store.
    void updateChapters();

    void onBeforeShow() override;
    engine::FiniteTimeAction* getDefaultShowAction() override;
    engine::FiniteTimeAction* getDefaultCloseAction() override;

    struct Chapter {
        int firstLevel;
        int size;
        engine::Button* button;
        engine::Text* stars;
        engine::Sprite* road;
    };
    const std::vector<Chapter>& getChapters() const { return _chapters; }

protected:
    MapDialog() = default;

private:
    // The chapters, their backdrop and the list's first position.
    void buildList();
    void buildChapter(engine::Node* container, int i, int levelCount);
    void decorateBeyondTheLastChapter(engine::Node* container, int chapters, int slices);
    void openChapter(int firstLevel);

    std::vector<Chapter> _chapters;
    engine::ScrollView* _scroll = nullptr;
    bool _listBuilt = false;
    static MapDialog* _instance;
};
