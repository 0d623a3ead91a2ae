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
// total; a tap on an unlocked chapter jumps the map to its first level. Kept for the whole run; a
// chapter's nodes are made when it first comes into view, and chapter states are brought up to
// date each time it opens.
class MapDialog : public pro::Popup {
public:
    static constexpr int kChapterSize = 15;
    static constexpr float kChapterHeight = 220.0f;

    static MapDialog* getInstance();
    // Lets the navigator go (tests).
    static void destroyInstance();
    bool init() override;

    // Locks, enables and totals every chapter from the progress store, in one read of the stars.
    void updateChapters();

    void onBeforeShow() override;
    engine::FiniteTimeAction* getDefaultShowAction() override;
    engine::FiniteTimeAction* getDefaultCloseAction() override;

    struct Chapter {
        int firstLevel;
        int size;
        bool unlocked = false;
        int starTotal = 0;
        // Null until the chapter has come into view.
        engine::Button* button = nullptr;
        engine::Text* stars = nullptr;
        engine::Sprite* road = nullptr;
    };
    // Every chapter of the level list once the navigator has been shown, made or not.
    const std::vector<Chapter>& getChapters() const { return _chapters; }
    engine::ScrollView* getScrollView() const { return _scroll; }

protected:
    MapDialog() = default;

private:
    // The chapters, their backdrop and the list's first position.
    void buildList();
    // Makes the backdrop slices and chapters the list's window shows that are not made yet.
    void buildVisible();
    void buildSlice(int i);
    void buildChapter(int i);
    // Shows a made chapter's lock, road and star total.
    void applyChapter(int i);
    void decorateBeyondTheLastChapter(int chapters);
    void openChapter(int firstLevel);

    std::vector<Chapter> _chapters;
    std::vector<bool> _sliceBuilt;
    engine::ScrollView* _scroll = nullptr;
    engine::Node* _container = nullptr;
    static MapDialog* _instance;
};
