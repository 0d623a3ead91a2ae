/*
 * Runs the level map and its chapter navigator on a headless director and checks what the player
 * would see: buttons, stars, marker, scroll position and dialogs. Most tests write progress into
 * the store, open the map, act by touches or by setting the scroll offset, and then read the
 * nodes. The scroll offset is negative going up the road, so its negation is the height of the
 * road at the bottom edge of the screen. Tests that go through several cases drop the singletons
 * in between, because progress is read when GameData is made anew.
 */
#include "MapFixture.h"
#include "MapFlicks.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "level/Level.h"
#include "pro/Popup.h"

#include <algorithm>
#include <utility>

namespace {

// The button showing level on the pieces now in place, or null.
const LevelButton* buttonFor(LevelSelectScene* map, int level) {
    // Level 17 on a piece that starts at 15 is its button 2. Pieces with a first level of 0 or
    // less are passed over. The pointer leads into a piece that the map reuses for other levels,
    // so look the button up again after the road has scrolled.
    for (const BgSegment* piece : map->getSegments()) {
        const int i = level - piece->firstLevel;
        if (piece->firstLevel > 0 && i >= 0 && i < piece->buttonCount()) return &piece->buttons[size_t(i)];
    }
    return nullptr;
}

// The road is one piece after the other with consecutive numbers, the screen lies on it, and every
// button stands where the map says its level is.
void expectContinuousRoad(LevelSelectScene* map) {
    // Ordered from the bottom of the road to the top.
    const auto& pieces = map->getSegments();
    for (size_t i = 1; i < pieces.size(); ++i) {
        const BgSegment* below = pieces[i - 1];
        const BgSegment* above = pieces[i];
        // A piece's position is its centre, so its edges lie half a height away; the lower edge of
        // one has to meet the upper edge of the one below.
        EXPECT_FLOAT_EQ(above->node->getPositionY() - above->height() / 2,
                        below->node->getPositionY() + below->height() / 2);
        EXPECT_EQ(above->firstLevel, below->firstLevel + below->buttonCount());
    }
    const float bottom = pieces.front()->node->getPositionY() - pieces.front()->height() / 2;
    const float top = pieces.back()->node->getPositionY() + pieces.back()->height() / 2;
    // An offset of -2000 means the screen begins 2000 up the road.
    const float shown = -map->getScrollView()->getContentOffset().y;
    // Below the piece with level 1 there is no further road, so its lower edge is not held to the
    // screen.
    if (pieces.front()->firstLevel > 1) {
        EXPECT_LE(bottom, shown);
    }
    // The pieces must reach over a whole screen height of 1280.
    EXPECT_GE(top, shown + 1280.0f);
    for (const BgSegment* piece : pieces) {
        // The numbers on the buttons must have kept up with the piece after it was moved.
        EXPECT_EQ(piece->shownFirstLevel, piece->firstLevel);
        for (int i = 0; i < piece->buttonCount(); ++i) {
            const engine::Node* node = piece->buttons[size_t(i)].node;
            // Piece's lower edge, plus the button's place on the piece, plus half the button's
            // height: the button's centre measured along the road.
            const float y = piece->node->getPositionY() - piece->height() / 2 + node->getPositionY() +
                            node->getContentSize().height / 2;
            EXPECT_FLOAT_EQ(map->getOffsetForLevel(piece->firstLevel + i), y)
                << "level " << piece->firstLevel + i;
        }
    }
}

// Where a node's box shows on the screen, through the road's camera.
engine::Rect screenBox(const engine::Node* node) {
    // Maps two opposite corners and takes the upright rectangle between them. The smaller
    // coordinate and the absolute difference keep it valid even if the corners change sides.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToScreenSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToScreenSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

} // namespace

TEST_F(MapFixture, ButtonsShowNumbersStarsAndLocksFromTheProgress) {
    // Level 3 is the highest open one, so 1 to 3 are enabled and numbered and 4 upwards are
    // locked. Level 3 has no star entry and must show none.
    progress(3);
    store().setIntegerForKey("star1", 3);
    store().setIntegerForKey("star2", 1);
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    struct Case {
        int level;
        bool enabled;
        bool numbered;
        int stars;
    };
    for (const Case& c : {Case{1, true, true, 3}, Case{2, true, true, 1}, Case{3, true, true, 0},
                          Case{4, false, false, 0}, Case{14, false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        const LevelButton* button = buttonFor(map, c.level);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->node->isVisible());
        EXPECT_EQ(button->button->isEnabled(), c.enabled);
        EXPECT_EQ(button->label->isVisible(), c.numbered);
        if (c.numbered) {
            EXPECT_EQ(button->label->getString(), std::to_string(c.level));
        }
        // Star s is lit when s is below the count, so one star lights only index 0.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(button->stars[s]->isVisible(), s < c.stars);
    }
    float x = 0.0f;
    // Returns the height along the road and writes the sideways position into x.
    const float y = map->getOffsetForLevel(3, nullptr, &x);
    EXPECT_EQ(map->getMarker()->getPosition(), engine::Vec2(x, y - LevelSelectScene::kMarkerDrop));
    EXPECT_EQ(map->getLevelCount(), 32);
}

// The road ends one short of a multiple of 15, at 14, 29 or 44, whichever is the first not below
// the top level, and an end piece marks it. With fewer levels listed it ends at the last of them
// without the end piece: 20 levels and top level 15 stop at 20 instead of 29. A list that ends
// exactly at the cap, 14 of 14, shows no end piece either.
TEST_F(MapFixture, MapEndsAtTheChapterCapOrAtTheLastLevel) {
    struct Case {
        int listed;
        int topLevel;
        int lastLevel;
        bool endPiece;
    };
    for (const Case& c : {Case{120, 1, 14, true}, Case{120, 15, 29, true}, Case{120, 44, 44, true},
                          Case{20, 15, 20, false}, Case{14, 1, 14, false}}) {
        SCOPED_TRACE(testing::Message() << c.listed << " levels, top " << c.topLevel);
        writeLevelList(c.listed);
        // The list and the progress have both changed on disk, so the manager loads again and
        // GameData is deleted to be built anew.
        pro::LevelManager::getInstance()->load("level/levels.txt");
        delete GameData::getInstance();
        progress(c.topLevel);
        LevelSelectScene* map = openMap();
        const float last = map->getOffsetForLevel(c.lastLevel);
        // Half a screen of 640 past the last level, so that level can be scrolled up to the middle
        // of the screen and no further.
        EXPECT_FLOAT_EQ(map->getScrollView()->getInnerSize().height, last + 640.0f);
        EXPECT_EQ(map->getEndPiece()->isVisible(), c.endPiece);
        EXPECT_FLOAT_EQ(map->getEndPiece()->getPositionY() - map->getEndPiece()->getContentSize().height / 2,
                        last);
        // The last piece may have more buttons than there are levels left. Those must be hidden;
        // if no piece reaches that far there is nothing to check.
        const LevelButton* beyond = buttonFor(map, c.listed + 1);
        if (beyond) {
            EXPECT_FALSE(beyond->node->isVisible());
        }
        director().reset();
    }
}

TEST_F(MapFixture, ScrollingUpAndDownRecyclesPiecesIntoOneContinuousRoad) {
    progress(119);
    LevelSelectScene* map = openMap();
    engine::ScrollView* scroll = map->getScrollView();
    // The farthest the road can be scrolled: its whole height less one screen.
    const float top = scroll->getInnerSize().height - 1280.0f;
    // The map opens at the top level, several cycles up the road.
    EXPECT_GT(-scroll->getContentOffset().y, 2 * map->getCycleHeight());
    expectContinuousRoad(map);
    ASSERT_NE(buttonFor(map, 119), nullptr);
    EXPECT_TRUE(buttonFor(map, 119)->button->isEnabled());

    // Steps of less than a quarter of a screen, checked after every one, so that a gap is caught
    // at the step where a piece is moved.
    for (float y = top; y >= 0.0f; y -= 300.0f) {
        scroll->setContentOffset(engine::Vec2(0.0f, -y));
        expectContinuousRoad(map);
    }
    // The loop stops up to 300 short of the start, so the start is set outright.
    scroll->setContentOffset(engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(map->getSegments().front()->firstLevel, 1);
    // Pulling below the start neither moves the road nor renumbers it.
    scroll->setContentOffset(engine::Vec2(0.0f, 200.0f));
    EXPECT_EQ(scroll->getContentOffset().y, 0.0f);
    EXPECT_EQ(map->getSegments().front()->firstLevel, 1);
    // Going up uses another step than going down, so the pieces change places at other offsets.
    for (float y = 0.0f; y <= top; y += 450.0f) {
        scroll->setContentOffset(engine::Vec2(0.0f, -y));
        expectContinuousRoad(map);
    }
}

TEST_F(MapFixture, AFlickGlidesOnAfterTheFingerLiftsAndTheRoadStaysWhole) {
    progress(40);
    GameData::getInstance()->setRateAbsDays(); // no rating dialog in the way
    LevelSelectScene* map = openMap();
    engine::ScrollView* scroll = map->getScrollView();
    map->gotoLevel(1);
    ASSERT_EQ(map->getSegments().front()->firstLevel, 1);
    for (int flick = 0; flick < 3; ++flick) {
        // The finger pulls the road down to reach the levels above.
        input().dispatchTouchBegan(engine::Vec2(360, 900));
        // Six frames of 80 take the finger from 900 to 420, 480 units in a tenth of a second.
        for (int i = 1; i <= 6; ++i) {
            step(1);
            input().dispatchTouchMoved(engine::Vec2(360, 900 - 80.0f * float(i)));
        }
        input().dispatchTouchEnded(engine::Vec2(360, 420));
        // Taken after the finger has lifted, so whatever moves from here on is the glide alone. A
        // smaller offset means farther up the road.
        const float released = scroll->getContentOffset().y;
        step(10);
        EXPECT_LT(scroll->getContentOffset().y, released) << "flick " << flick;
        // Four seconds, for the glide to run out before the pieces are checked.
        step(240);
        expectContinuousRoad(map);
    }
    // The road has left its first piece behind, so recycling did take place during the flicks.
    EXPECT_GT(map->getSegments().front()->firstLevel, 1);
}

TEST_F(MapFixture, TappingAReachableLevelMakesItCurrentAndOpensTheLevelDialog) {
    progress(3);
    std::vector<int> dialogs;
    std::function<void()> play;
    // Stands in for the level dialog: it notes which level was asked for, keeps the play callback
    // for the test to call, and returns an empty popup to be shown.
    MetaHooks::createLevelDialog = [&](int level, std::function<void()> onPlay) -> pro::Popup* {
        dialogs.push_back(level);
        play = std::move(onPlay);
        return pro::Popup::create();
    };
    int gameScenes = 0;
    MetaHooks::createGameScene = [&] {
        ++gameScenes;
        return engine::Scene::create();
    };
    LevelSelectScene* map = openMap();

    // A tap on a locked level must leave no trace at all: no dialog, no current level and no
    // sound.
    tap(buttonFor(map, 4)->button); // locked
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel, nullptr);
    EXPECT_EQ(played(26), 0);

    tap(buttonFor(map, 2)->button);
    // Exactly one dialog, and for level 2, so the earlier tap on level 4 has not come through
    // late.
    ASSERT_EQ(dialogs, std::vector<int>{2});
    ASSERT_NE(pro::LevelManager::getInstance()->currentLevel, nullptr);
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->index, 2);
    EXPECT_EQ(played(26), 1);
    EXPECT_EQ(played(44), 1);
    EXPECT_EQ(countTrace("dialog Popup shown"), 1);

    // What the dialog would do when the player presses play. The sound counts are totals, so 44
    // goes from 1 to 2.
    play();
    EXPECT_EQ(gameScenes, 1);
    EXPECT_EQ(played(44), 2);
    step(70);
    // The game scene is put on top of the map, which stays beneath it.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
}

TEST_F(MapFixture, ChapterNavigatorTotalsStarsLocksLaterChaptersAndJumpsTheMap) {
    // Chapters hold 15 levels, so 1 to 15 make the first and 16 to 30 the second. The third starts
    // at 31, above the top level of 20, and is locked.
    progress(20);
    for (int level : {1, 2, 16})
        store().setIntegerForKey("star" + std::to_string(level), 2);
    LevelSelectScene* map = openMap();
    // Opening the map builds no chapter: the list is made when it is first shown.
    EXPECT_TRUE(MapDialog::getInstance()->getChapters().empty());
    map->showMapNavDialog();
    step(30);
    MapDialog* nav = MapDialog::getInstance();
    const auto& chapters = nav->getChapters();
    // 120 listed levels in chapters of 15.
    ASSERT_EQ(chapters.size(), 8u);
    // Levels 1 and 2 with two stars each, out of 15 * 3.
    EXPECT_EQ(chapters[0].stars->getString(), "4 / 45");
    EXPECT_EQ(chapters[1].stars->getString(), "2 / 45");
    EXPECT_EQ(chapters[2].stars->getString(), "0 / 45");
    EXPECT_FALSE(chapters[2].button->isEnabled());
    EXPECT_EQ(chapters[7].size, 15);

    tap(chapters[1].button);
    step(30);
    ASSERT_NE(pro::LevelManager::getInstance()->currentLevel, nullptr);
    // A chapter leads to its first level, which for the second one is 16.
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->index, 16);
    // The navigator has left the scene, but the instance lives on and is opened again below, so
    // the chapters reference stays in use.
    EXPECT_EQ(nav->getParent(), nullptr);
    EXPECT_EQ(countTrace("dialog MapDialog closed"), 1);

    // Opened again after more play, it shows the progress of now.
    GameData::getInstance()->onLevelPass(20, 100, 3);
    GameData::getInstance()->topLevel = 31;
    map->showMapNavDialog();
    step(30);
    ASSERT_EQ(chapters.size(), 8u);
    EXPECT_EQ(chapters[1].stars->getString(), "5 / 45");
    EXPECT_TRUE(chapters[2].button->isEnabled());
    // Back closes the navigator, and only the navigator.
    backKey();
    step(30);
    EXPECT_EQ(countTrace("dialog MapDialog closed"), 2);
    // The map under the navigator must not take the same key press as a wish to quit.
    EXPECT_EQ(countTrace("ExitGameDialog"), 0);
}

// Lists just past, at and short of a multiple of 15: the last chapter holds what is left, no more.
TEST_F(MapFixture, ChapterNavigatorEndsWithTheLevelsThatExist) {
    const struct {
        int levels;
        std::vector<std::pair<int, int>> chapters; // first level, size
    } cases[] = {
        {16, {{1, 15}, {16, 1}}},
        {30, {{1, 15}, {16, 15}}},
        {31, {{1, 15}, {16, 15}, {31, 1}}},
        {44, {{1, 15}, {16, 15}, {31, 14}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels");
        writeLevelList(c.levels);
        pro::LevelManager::getInstance()->load("level/levels.txt");
        delete GameData::getInstance();
        progress(c.levels);
        // The store is shared by all the cases, so each star is written anew. Otherwise the 3 left
        // at level 17 by the first case would count in the second.
        for (int level = 1; level <= c.levels; ++level)
            store().setIntegerForKey("star" + std::to_string(level), level == c.levels ? 2 : 0);
        // Must not be added to the last chapter: with 16 levels that chapter has one level and
        // reads "2 / 3", not five stars.
        store().setIntegerForKey("star" + std::to_string(c.levels + 1), 3); // left from a longer list
        LevelSelectScene* map = openMap();
        map->showMapNavDialog();
        step(30);
        MapDialog* nav = MapDialog::getInstance();
        // Chapters are made as they come into view, and the last one lies at the top of the list,
        // so scroll there before reading its label and button.
        nav->getScrollView()->jumpToTop();
        const auto& chapters = nav->getChapters();
        ASSERT_EQ(chapters.size(), c.chapters.size());
        for (size_t i = 0; i < chapters.size(); ++i) {
            EXPECT_EQ(chapters[i].firstLevel, c.chapters[i].first) << i;
            EXPECT_EQ(chapters[i].size, c.chapters[i].second) << i;
        }
        const MapDialog::Chapter& end = chapters.back();
        ASSERT_NE(end.stars, nullptr);
        EXPECT_EQ(end.stars->getString(), "2 / " + std::to_string(end.size * 3));
        tap(end.button);
        step(30);
        EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->index, end.firstLevel);
        // The scene goes first, then the two singletons, so the next case builds its map and
        // navigator from the new list.
        director().reset();
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
    }
}

// The navigator opens scrolled to the top level's chapter: the list of 8 chapters and a row of
// road beyond is 9 rows tall, and chapter k (from 0) sits k ninths of the way up.
TEST_F(MapFixture, ChapterNavigatorOpensAtTheTopLevelsChapter) {
    // The chapter is (top - 1) / 15 rounded down, so 15 still belongs to chapter 0 and 16 begins
    // chapter 1.
    for (auto [top, chapter] : {std::pair{1, 0}, {15, 0}, {16, 1}, {31, 2}, {120, 7}}) {
        SCOPED_TRACE(top);
        delete GameData::getInstance();
        progress(top);
        LevelSelectScene* map = openMap();
        map->showMapNavDialog();
        step(30);
        engine::ScrollView* scroll = MapDialog::getInstance()->getScrollView();
        // For top level 120 this is seven ninths of the lowest offset.
        EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->getMinOffsetY() * float(chapter) / 9.0f);
        director().reset();
        LevelSelectScene::destroyInstance();
        MapDialog::destroyInstance();
    }
}

// Only the chapters in the list's window are made; the rest come as they scroll into view, showing
// the state of the last opening.
TEST_F(MapFixture, ChapterNavigatorMakesOnlyTheChaptersInView) {
    progress(20);
    // The first and last levels of chapter 2, and the last of chapter 1.
    for (auto [level, stars] : {std::pair{15, 1}, {16, 3}, {30, 2}})
        store().setIntegerForKey("star" + std::to_string(level), stars);
    LevelSelectScene* map = openMap();
    map->showMapNavDialog();
    step(30);
    MapDialog* nav = MapDialog::getInstance();
    const auto& chapters = nav->getChapters();
    ASSERT_EQ(chapters.size(), 8u);
    engine::ScrollView* scroll = nav->getScrollView();
    // Row i covers one chapter height from i * kChapterHeight. It is in view when it overlaps the
    // window; both comparisons are strict, so a row that only touches an edge does not count.
    const auto shown = [&](size_t i) {
        const float bottom = -scroll->getContentOffset().y;
        const float y = float(i) * MapDialog::kChapterHeight;
        return y < bottom + scroll->getContentSize().height && y + MapDialog::kChapterHeight > bottom;
    };
    size_t made = 0;
    for (size_t i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(i);
        // Holds in both directions just after opening: rows in view are made and the others are
        // not.
        EXPECT_EQ(chapters[i].road != nullptr, shown(i));
        made += chapters[i].road != nullptr;
    }
    // If the window showed every chapter, the comparison above would prove nothing about leaving
    // any out.
    EXPECT_LT(made, chapters.size());
    ASSERT_NE(chapters[1].stars, nullptr);
    // Levels 16 and 30 give 3 + 2. The star on level 15 belongs to the chapter before.
    EXPECT_EQ(chapters[1].stars->getString(), "5 / 45");
    ASSERT_EQ(chapters[7].button, nullptr);

    // Halfway up the list (no end reached), and then at its top.
    scroll->setContentOffset(engine::Vec2(0.0f, scroll->getMinOffsetY() / 2));
    // Checked one way only from here on, as rows that were made earlier may stay after they leave
    // the window.
    for (size_t i = 0; i < chapters.size(); ++i)
        EXPECT_TRUE(!shown(i) || chapters[i].road) << i;
    scroll->jumpToTop();
    ASSERT_NE(chapters[7].button, nullptr);
    // Chapter 8 starts at level 106, far above the top level of 20, so it is locked even though it
    // is made late.
    EXPECT_FALSE(chapters[7].button->isEnabled());
    EXPECT_EQ(chapters[7].stars->getString(), "0 / 45");
    // The second chapter is out of view now but has been kept.
    EXPECT_NE(chapters[1].road, nullptr);
}

TEST_F(MapFixture, MarkerGlidesUpFromThePreviousLevelAfterANewUnlock) {
    progress(5);
    // Says that the top level was newly unlocked. It has to be set before the map opens, and the
    // map clears it, as the last check shows.
    LevelSelectScene::_topLevelSuccesed = true;
    LevelSelectScene* map = openMap(); // 30 frames of the 1.5 s glide
    float x = 0.0f;
    const float from = map->getOffsetForLevel(4) - LevelSelectScene::kMarkerDrop;
    const float to = map->getOffsetForLevel(5, nullptr, &x) - LevelSelectScene::kMarkerDrop;
    // A third of the way through in time, so the marker must be strictly between the two levels.
    const float y = map->getMarker()->getPositionY();
    EXPECT_GT(y, from);
    EXPECT_LT(y, to);
    // Makes 100 frames in all, about 1.67 s, so the glide of 1.5 s is over.
    step(70);
    EXPECT_EQ(map->getMarker()->getPosition(), engine::Vec2(x, to));
    EXPECT_FALSE(LevelSelectScene::_topLevelSuccesed);
}

TEST_F(MapFixture, ForcedRefreshAfterAWinShowsTheNewStarsUnlockAndMarker) {
    progress(3);
    LevelSelectScene* map = openMap();
    // Two stars on level 3, which also opens level 4. The map is already showing and changes only
    // with the refresh.
    GameData::getInstance()->onLevelPass(3, 5000, 2);
    map->refresh(true);
    EXPECT_TRUE(buttonFor(map, 4)->button->isEnabled());
    // Stars count from index 0, so two stars light index 1 but not index 2.
    EXPECT_TRUE(buttonFor(map, 3)->stars[1]->isVisible());
    EXPECT_FALSE(buttonFor(map, 3)->stars[2]->isVisible());
    float x = 0.0f;
    const float y = map->getOffsetForLevel(4, nullptr, &x);
    // No frame is stepped after the refresh, so the marker is put on level 4 at once, without a
    // glide.
    EXPECT_EQ(map->getMarker()->getPosition(), engine::Vec2(x, y - LevelSelectScene::kMarkerDrop));
}

TEST_F(MapFixture, AQuickFlickMovesTheRoadOneToThreeScreensWhereverItIsMade) {
    progress(45);                              // the road goes on to level 59
    GameData::getInstance()->setRateAbsDays(); // no rating dialog over it
    LevelSelectScene* map = openMap();
    // screensMoved goes back to the same start level before each flick, so the results do not
    // depend on their order.
    for (const MapFlick& flick : quickFlicks()) {
        const float screens = screensMoved(map, flick, flickByFinger);
        EXPECT_GE(screens, 1.0f) << flick.name;
        EXPECT_LE(screens, 3.0f) << flick.name;
    }
    // A slow drag glides on only a little past where the finger took the road.
    EXPECT_LT(screensMoved(map, {"200 px in 2 s", 300, 500, 120}, flickByFinger), 0.5f);
}

TEST_F(MapFixture, MarkerStandsOnTheTopLevelsButtonWhereverTheRoadShowsIt) {
    // A new player's map, and level 40 as the map opens and moved far up the tilted road.
    const struct {
        int top;
        float raised;
    } cases[] = {{1, 0.0f}, {40, 0.0f}, {40, 900.0f}};
    for (const auto& c : cases) {
        progress(c.top);
        GameData::getInstance()->setRateAbsDays();
        LevelSelectScene* map = openMap();
        engine::ScrollView* scroll = map->getScrollView();
        // A positive amount brings the view back down the road, which carries the top level's
        // button higher on the screen, where the tilt changes its shape more.
        scroll->setContentOffset(scroll->getContentOffset() + engine::Vec2(0.0f, c.raised));
        engine::Node* pin = pro::Util::getChildByName(map->getMarker(), "marker");
        // Looked up after the scroll, because the pieces may have been given other levels by it.
        const LevelButton* current = buttonFor(map, c.top);
        ASSERT_NE(pin, nullptr);
        ASSERT_NE(current, nullptr);
        // Through a whole hop of the pin its tip stays on the button, off its neighbours.
        for (int frame = 0; frame < 60; frame += 5) {
            step(5);
            // The tip is taken at the middle of the pin's width, 6 above its lower edge, and
            // carried through the same camera as the buttons.
            const engine::Vec2 tip =
                pin->convertToScreenSpace(engine::Vec2(pin->getContentSize().width / 2, 6));
            const std::string at = "level " + std::to_string(c.top) + " raised " + std::to_string(c.raised);
            EXPECT_TRUE(screenBox(current->button).containsPoint(tip)) << at << " frame " << frame;
            for (int other : {c.top - 1, c.top + 1}) {
                const LevelButton* button = buttonFor(map, other);
                // Level 0 does not exist, and a neighbour may lie on no piece now in place.
                if (!button) continue;
                EXPECT_FALSE(screenBox(button->button).containsPoint(tip)) << at << " on level " << other;
            }
        }
        // The next case is another player: the map and the progress are read anew.
        director().reset();
        LevelSelectScene::destroyInstance();
        delete GameData::getInstance();
    }
}
