/*
 * Checks what the level dialogs show and how they close: goal rows, labels, buttons, the back key
 * and the sound switches. Most tests walk a table of cases in which each dialog is made from a
 * level, opened over the fixture's scene, tapped, and judged by three signs: whether it is still
 * in the scene, how many "closed" traces it left and how often the click sound played. Traces and
 * sound counts run on from case to case, so they are cleared or compared with an earlier count.
 * The level is declared before the dialogs that use it and so outlives the references to them.
 */
#include "DialogFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "gameplay/GameLoseDialog.h"
#include "gameplay/GamePauseDialog.h"
#include "gameplay/GameWinDialog.h"
#include "gameplay/LevelTaskDialog.h"
#include "gameplay/OpenLevelDialog.h"
#include "gameplay/OutOfMoveDialog.h"

TEST_F(DialogFixture, GoalRowsAreCentredEightyApartAndHideUnusedGoals) {
    struct Case {
        int goals;
        std::vector<float> xs;
    };
    // The row is centred on 0 with 80 between neighbours, so goal i of n stands at (i - (n - 1) /
    // 2) * 80. For four goals the first is at -1.5 * 80 = -120, and for two at -40.
    for (const Case& c : {Case{1, {0}}, Case{2, {-40, 40}}, Case{4, {-120, -40, 40, 120}}}) {
        SCOPED_TRACE(c.goals);
        std::vector<std::pair<TargetId, int>> goals;
        // Every goal gets its own id and its own count (5, 6, 7, 8), so a goal shown in the wrong
        // place would fail the checks below.
        for (int i = 0; i < c.goals; ++i)
            goals.push_back({TargetId(int(TargetId::Green) + i), 5 + i});
        auto level = makeLevel(7, goals);
        engine::RefPtr<OpenLevelDialog> dialog(open(OpenLevelDialog::createWithLevel(level.get())));
        for (int i = 0; i < 4; ++i) {
            engine::Node* goal = goalNode(dialog.get(), "TargetNodeBox", "Target" + std::to_string(i + 1));
            // The layout holds four goal nodes whatever the level has. Unused ones must exist but
            // be hidden, and the remaining checks are skipped for them.
            ASSERT_NE(goal, nullptr);
            EXPECT_EQ(goal->isVisible(), i < c.goals);
            if (i >= c.goals) continue;
            EXPECT_FLOAT_EQ(goal->getPositionX(), c.xs[i]);
            auto* count = dynamic_cast<engine::Text*>(pro::Util::getChildByName(goal, "lbl_count"));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->getString(), std::to_string(5 + i));
            EXPECT_EQ(dialog->items[i].id, TargetId(int(TargetId::Green) + i));
        }
        EXPECT_EQ(dialog->levelLabel->getString(), "level 7");
        dialog->removeFromParent();
    }
}

TEST_F(DialogFixture, LoseDialogMarksMetGoalsDoneAndOpenGoalsFailed) {
    auto level = makeLevel(4, {{TargetId::Red, 6}, {TargetId::Blue, 3}});
    // Set before initWithLevel, so the dialog is filled from a level with one met goal and one
    // open goal.
    level->targets[0].remaining = 0;
    GameLoseDialog* dialog = GameLoseDialog::create();
    dialog->initWithLevel(level.get());
    open(dialog);
    engine::Node* met = goalNode(dialog, "TargetNodeBox", "Target1");
    // From here on this variable hides the fixture's open(), which is why the dialog is shown
    // before it is declared.
    engine::Node* open = goalNode(dialog, "TargetNodeBox", "Target2");
    EXPECT_TRUE(shown(met, "mark_done"));
    EXPECT_FALSE(shown(met, "mark_fail"));
    EXPECT_FALSE(shown(met, "lbl_count"));
    EXPECT_TRUE(shown(open, "mark_fail"));
    EXPECT_FALSE(shown(open, "mark_done"));
    EXPECT_FALSE(shown(open, "lbl_count"));
    EXPECT_FALSE(goalNode(dialog, "TargetNodeBox", "Target3")->isVisible());
}

TEST_F(DialogFixture, WinDialogShowsEveryGoalDone) {
    auto level = makeLevel(4, {{TargetId::Red, 6}, {TargetId::Jar, 3}, {TargetId::Blue, 2}});
    GameWinDialog* dialog = GameWinDialog::create();
    dialog->initWithLevel(level.get());
    open(dialog);
    // No goal of this level was collected, yet each is marked done: the win dialog does not go by
    // the remaining counts.
    for (int i = 1; i <= 3; ++i) {
        engine::Node* goal = goalNode(dialog, "TargetNodeBox", "Target" + std::to_string(i));
        EXPECT_TRUE(shown(goal, "mark_done")) << i;
        EXPECT_FALSE(shown(goal, "lbl_count")) << i;
    }
    EXPECT_EQ(dialog->levelLabel->getString(), "level 4");
    director().reset(); // the dialog pays the coins on exit, from the level: leave while it lives
}

TEST_F(DialogFixture, TaskDialogPlacesFewGoalsOnItsMiddleLineAndClosesAfterASecond) {
    struct Case {
        int goals;
        bool onMiddleLine;
        bool firstAtCentre;
    };
    // One goal is moved to the centre. Two go on the middle line but left and right of the centre.
    // Three stay where the layout puts them.
    for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.goals);
        traces.clear();
        std::vector<std::pair<TargetId, int>> goals;
        for (int i = 0; i < c.goals; ++i)
            goals.push_back({TargetId::Yellow, 9});
        auto level = makeLevel(2, goals);
        // The dialog closes by itself during the steps below, so a reference is held to keep it
        // readable.
        engine::RefPtr<LevelTaskDialog> dialog(LevelTaskDialog::create());
        dialog->initWithLevel(level.get());
        int closed = 0;
        dialog->onCloseListener = [&] { ++closed; };
        engine::Node* first = goalNode(dialog.get(), "targetBoxNode", "task1");
        // What the layout says before the goals are placed.
        engine::RefPtr<LevelTaskDialog> fresh(LevelTaskDialog::create());
        // Read from a second dialog that was not given a level, because initWithLevel has already
        // had its chance to move the goals of the first.
        const engine::Vec2 authored = goalNode(fresh.get(), "targetBoxNode", "task1")->getPosition();
        EXPECT_EQ(first->getPositionY() == 0.0f, c.onMiddleLine);
        EXPECT_EQ(first->getPositionX() == 0.0f, c.firstAtCentre);
        if (!c.onMiddleLine) {
            EXPECT_EQ(first->getPosition(), authored);
        }
        EXPECT_EQ(goalNode(dialog.get(), "targetBoxNode", "task4")->isVisible(), false);

        dialog->show(scene, 6);
        step(9);  // sliding in (0.15 s)
        step(60); // one second from the end of the slide, less a frame
        EXPECT_EQ(countTrace("dialog LevelTaskDialog closed"), 0);
        // Twelve more frames carry the time past the full second. The dialog must then have closed
        // exactly once and told its listener.
        step(12);
        EXPECT_EQ(countTrace("dialog LevelTaskDialog closed"), 1);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(DialogFixture, BackClosesOnlyTheDialogsWhoseCloseButtonChangesNothingElse) {
    auto level = makeLevel(3, {{TargetId::Red, 6}});
    struct Case {
        const char* name;
        std::function<pro::Popup*()> make;
        bool closesOnBack;
    };
    // A dialog that stays open on the back key has to be left through one of its buttons. That
    // holds for the out-of-moves dialog and the win dialog.
    const Case cases[] = {
        {"GamePauseDialog", [] { return GamePauseDialog::create(); }, true},
        {"OpenLevelDialog", [&] { return OpenLevelDialog::createWithLevel(level.get()); }, true},
        {"GameLoseDialog",
         [&] {
             GameLoseDialog* d = GameLoseDialog::create();
             d->initWithLevel(level.get());
             return d;
         },
         true},
        {"OutOfMoveDialog", [] { return OutOfMoveDialog::create(); }, false},
        {"GameWinDialog",
         [&] {
             GameWinDialog* d = GameWinDialog::create();
             d->initWithLevel(level.get());
             return d;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        traces.clear();
        // The back key may close the dialog and drop it from the scene; the reference keeps the
        // pointer valid for the checks that follow.
        engine::RefPtr<pro::Popup> dialog(open(c.make()));
        backKey();
        EXPECT_EQ(countTrace(std::string("dialog ") + c.name + " closed"), c.closesOnBack ? 1 : 0);
        EXPECT_EQ(isOpen(dialog.get()), !c.closesOnBack);
        // Those that ignored the key are taken out by hand, so the next case starts with an empty
        // scene.
        if (isOpen(dialog.get())) dialog->removeFromParent();
    }
}

TEST_F(DialogFixture, ListenerButtonsClickCloseThenCallTheirListener) {
    auto level = makeLevel(3, {{TargetId::Red, 6}});
    struct Case {
        const char* what;
        // Each entry receives the listener, attaches it to the one setter under test and returns
        // the dialog. The button named beside it must then be the one that calls it. On the pause
        // dialog, the continue button answers to the retry listener.
        std::function<pro::Popup*(std::function<void()>)> make;
        const char* button;
    };
    const Case cases[] = {
        {"play",
         [&](auto l) {
             auto* d = OpenLevelDialog::createWithLevel(level.get());
             d->setOnPlayListener(l);
             return d;
         },
         "btn_play"},
        {"pause continue",
         [](auto l) {
             auto* d = GamePauseDialog::create();
             d->setOnRetryListener(l);
             return d;
         },
         "btnContinue"},
        {"pause return",
         [](auto l) {
             auto* d = GamePauseDialog::create();
             d->setOnQuitListener(l);
             return d;
         },
         "btnReturn"},
        {"lose retry",
         [&](auto l) {
             auto* d = GameLoseDialog::create();
             d->initWithLevel(level.get());
             d->setOnRetryListener(l);
             return d;
         },
         "btnReplay"},
        {"win next",
         [&](auto l) {
             auto* d = GameWinDialog::create();
             d->initWithLevel(level.get());
             d->setOnContinueListener(l);
             return d;
         },
         "btn_continue"},
        {"win retry",
         [&](auto l) {
             auto* d = GameWinDialog::create();
             d->initWithLevel(level.get());
             d->setOnRetryListener(l);
             return d;
         },
         "btnReplay"},
        {"win map",
         [&](auto l) {
             auto* d = GameWinDialog::create();
             d->initWithLevel(level.get());
             d->setOnQuitListener(l);
             return d;
         },
         "btn_close"},
        {"out of moves gives up",
         [](auto l) {
             auto* d = OutOfMoveDialog::create();
             d->setOnQuitListener(l);
             return d;
         },
         "btn_close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        // The count covers the whole test, so each case compares with the count before its own
        // taps.
        const int clicks = played(26);
        pro::Popup* dialog = open(c.make([&] { ++calls; }));
        // The name and the tap point are taken before the first tap, because no reference is held
        // and the dialog may be gone once it has closed.
        const std::string name = dialog->getDialogName();
        traces.clear();
        auto* button = pro::Util::getChildByName(dialog, c.button);
        // A double tap runs the action once.
        const engine::Vec2 at = button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        input().dispatchTouchBegan(at);
        input().dispatchTouchEnded(at);
        step(2);
        // The second tap comes two frames after the first, while the dialog is still closing, and
        // goes to the same point on the screen. It must not call the listener, click or close
        // again, so each count below stays at 1.
        input().dispatchTouchBegan(at);
        input().dispatchTouchEnded(at);
        step(30);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(played(26) - clicks, 1);
        EXPECT_EQ(countTrace("dialog " + name + " closed"), 1);
    }
}

TEST_F(DialogFixture, AButtonWithoutItsListenerDoesNothing) {
    auto level = makeLevel(3, {{TargetId::Red, 6}});
    GameLoseDialog* dialog = GameLoseDialog::create();
    dialog->initWithLevel(level.get());
    engine::RefPtr<pro::Popup> keep(open(dialog));
    // With no listener set, the replay button leaves the dialog open, so the player is not left
    // without it. The close button needs no listener and closes it.
    tap(pro::Util::getChildByName(dialog, "btnReplay"));
    EXPECT_TRUE(isOpen(dialog));
    tap(pro::Util::getChildByName(dialog, "btn_close"));
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(countTrace("dialog GameLoseDialog closed"), 1);
}

TEST_F(DialogFixture, PauseSwitchesFlipTheSoundAtOnce) {
    GamePauseDialog* dialog = open(GamePauseDialog::create());
    ASSERT_NE(dialog->musicCheck, nullptr);
    ASSERT_NE(dialog->effectCheck, nullptr);
    // The boxes show the opposite of the setting: unchecked means the sound is on, and a tap that
    // checks the box turns it off.
    EXPECT_FALSE(dialog->musicCheck->isSelected());
    tap(dialog->musicCheck);
    EXPECT_FALSE(pro::SoundManager::isBgMusicOn());
    EXPECT_TRUE(dialog->musicCheck->isSelected());
    tap(dialog->effectCheck);
    EXPECT_FALSE(pro::SoundManager::isEffectsOn());
    // Both switches are tapped back, which shows that they work in the other direction too and
    // ends the test with music and effects on.
    tap(dialog->effectCheck);
    tap(dialog->musicCheck);
    EXPECT_TRUE(pro::SoundManager::isBgMusicOn());
    EXPECT_TRUE(pro::SoundManager::isEffectsOn());
}

TEST_F(DialogFixture, LoseLabelNamesTheLevelWithACapital) {
    auto level = makeLevel(12, {{TargetId::Red, 6}});
    GameLoseDialog* dialog = GameLoseDialog::create();
    dialog->initWithLevel(level.get());
    // The open-level and win dialogs write "level" in lower case; only the lose dialog is expected
    // to use the capital. The label is filled by initWithLevel, so the dialog need not be shown.
    EXPECT_EQ(dialog->levelLabel->getString(), "Level 12");
}

TEST_F(DialogFixture, CloseButtonsClickAndClose) {
    auto level = makeLevel(3, {{TargetId::Red, 6}});
    struct Case {
        const char* name;
        std::function<pro::Popup*()> make;
    };
    const Case cases[] = {
        {"OpenLevelDialog", [&] { return OpenLevelDialog::createWithLevel(level.get()); }},
        {"GamePauseDialog", [] { return GamePauseDialog::create(); }},
        {"GameLoseDialog",
         [&] {
             GameLoseDialog* d = GameLoseDialog::create();
             d->initWithLevel(level.get());
             return d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        traces.clear();
        int closed = 0;
        pro::Popup* dialog = open(c.make());
        // Attached after the dialog has opened but before the tap, so the one call counted belongs
        // to the close button.
        dialog->onCloseListener = [&] { ++closed; };
        const int clicks = played(26);
        tap(pro::Util::getChildByName(dialog, "btn_close"));
        // One tap must give one click, one call of the close listener and one trace line; a second
        // of any of them would mean the close ran twice.
        EXPECT_EQ(played(26) - clicks, 1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(countTrace(std::string("dialog ") + c.name + " closed"), 1);
    }
}
