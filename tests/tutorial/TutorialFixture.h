#pragma once

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/KeyCode.h"
#include "gameplay_views/LayerFixture.h"
#include "level/LevelText.h"
#include "meta/TutorialDialog.h"
#include "meta/TutorialManager.h"

#include <string>

// A board of a level with one tutorial step, the playing layer's place in the scene taken by a
// listener that counts the touches and keys reaching it, and the step's dialog shown over it.
class TutorialFixture : public LayerFixture {
protected:
    void TearDown() override {
        dialog.reset();
        LayerFixture::TearDown();
        TutorialManager::_curDlg = nullptr;
    }

    // Builds the board of a full level whose only tutorial step is stepJson.
    void buildWithStep(const std::string& stepJson) {
        LevelText text;
        text.boards = "\"boards\": [" + plainBoardJson() + "]";
        text.tutorials = "\"tutorials\": [" + stepJson + "]";
        loadLevelText(text.str());
        makeLayer();
        buildBoard();
        layer->setPosition(gMatchCenterPos - layer->getBoardCenter(board));
        listenBelow();
        step();
    }

    // Creates and shows the dialog of the level's step 0 as the playing layer does.
    void showStep() {
        dialog = TutorialDialog::create();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->initWithInfo(level->info.getTutorialInfo(0), board));
        dialog->show(scene, 6);
        step();
    }

    void listenBelow() {
        touchesBelow = 0;
        keysBelow = 0;
        below = engine::EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        belowKeys = engine::EventListenerKeyboard::create();
        belowKeys->onKeyReleased = [this](int, engine::Event*) { ++keysBelow; };
        dispatcher().addEventListenerWithSceneGraphPriority(below.get(), layer);
        dispatcher().addEventListenerWithSceneGraphPriority(belowKeys.get(), layer);
    }

    static engine::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }
    static void tapAt(const engine::Vec2& p) {
        dispatcher().dispatchTouchBegan(p);
        dispatcher().dispatchTouchEnded(p);
    }
    static void pressKey(int keyCode) {
        dispatcher().dispatchKeyPressed(keyCode);
        dispatcher().dispatchKeyReleased(keyCode);
    }
    engine::Vec2 cellAt(int row, int col) const { return board->getCellWorldPos({row, col}); }
    bool dialogOnScreen() const { return dialog && dialog->getParent() != nullptr; }

    engine::RefPtr<TutorialDialog> dialog;
    engine::RefPtr<engine::EventListenerTouchOneByOne> below;
    engine::RefPtr<engine::EventListenerKeyboard> belowKeys;
    int touchesBelow = 0;
    int keysBelow = 0;
};
