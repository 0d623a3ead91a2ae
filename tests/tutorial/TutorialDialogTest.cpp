// The tutorial overlay over a real board, driven by injected touches and keys at 1/60 s steps.
#include "tutorial/TutorialFixture.h"

#include "engine/ui/Text.h"
#include "pro/Util.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Any key code the engine has no name for.
constexpr int kOtherKey = 42;
// The numbers end in row and column pairs: 4, 3 and 4, 4 are the cells (4,3) and (4,4) that the
// tests probe as holes.
constexpr const char* kSwapStep = R"({"num": [1, 1, 4, 3, 4, 4], "key": "Swap these two"})";
// In this raw string the JSON holds an escaped backslash before the n, so parsing yields the two
// characters backslash and n. TextBoxFollowsTheStep expects the label to show them as a real line
// break, "\r\n".
constexpr const char* kMessageStep = R"({"num": [0, 2, 2, 2], "key": "Jars break\\nnext to a match"})";

using TutorialDialogTest = TutorialFixture;

// Follows a move step from before it is shown until it is closed from outside: neither taps nor
// Back end it, and only taps inside the two holes get past it.
TEST_F(TutorialDialogTest, MoveStepLetsTouchesThroughOnlyItsHoles) {
    buildWithStep(kSwapStep);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
    showStep();
    ASSERT_EQ(TutorialManager::_curDlg, dialog.get());
    ASSERT_EQ(dialog->holes.count, 2);

    struct Case {
        const char* what;
        engine::Vec2 at;
        bool reachesBoard;
    };
    // The second point is 30 units off the cell's centre both ways, so a hole much smaller than
    // its cell would fail. The last one lies near the top of the 1280-unit-high scene, where no
    // cell could take the touch.
    const Case cases[] = {
        {"centre of the first hole", cellAt(4, 3), true},
        {"near the edge of the second hole", cellAt(4, 4) + engine::Vec2(30.0f, -30.0f), true},
        {"a cell beside the holes", cellAt(4, 5), false},
        {"a cell far from them", cellAt(0, 0), false},
        {"outside the board", {360.0f, 1270.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        touchesBelow = 0;
        tapAt(c.at);
        step();
        EXPECT_EQ(touchesBelow, c.reachesBoard ? 1 : 0);
        EXPECT_TRUE(dialogOnScreen());
    }

    // Back neither closes a move step nor reaches the board.
    for (int key : {engine::KEY_BACK, engine::KEY_BACKSPACE})
        pressKey(key);
    step();
    EXPECT_TRUE(dialogOnScreen());
    // The listener below counts key releases only, so 0 means that both releases were stopped by
    // the dialog.
    EXPECT_EQ(keysBelow, 0);

    // The playing layer closes it once the move is made; it goes at once.
    TutorialManager::_curDlg->close();
    step();
    EXPECT_FALSE(dialogOnScreen());
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
}

TEST_F(TutorialDialogTest, HolesAreTheStepCellsAtTheBoardCellSize) {
    buildWithStep(kSwapStep);
    showStep();
    ASSERT_EQ(dialog->holes.count, 2);
    for (int i = 0; i < 2; ++i) {
        const engine::Rect& hole = dialog->holes.items[i];
        // Holes keep the order of the step's cells: index 0 is (4,3) and index 1 is (4,4). Their
        // rectangles are in scene coordinates, which is why their middles compare directly with
        // cellAt.
        const engine::Vec2 centre = cellAt(4, 3 + i);
        EXPECT_NEAR(hole.getMidX(), centre.x, 0.01f);
        EXPECT_NEAR(hole.getMidY(), centre.y, 0.01f);
        EXPECT_NEAR(hole.size.width, layer->getCellSize().width, 0.01f);
    }
}

TEST_F(TutorialDialogTest, MessageStepClosesOnTheFirstTapWhichReachesNothing) {
    buildWithStep(kMessageStep);
    showStep();
    EXPECT_EQ(dialog->holes.count, 0) << "a message's holes are drawn but let nothing through";
    // The tap lands on the very cell the step names, where a hole wrongly let through would show.
    tapAt(cellAt(2, 2));
    EXPECT_EQ(touchesBelow, 0);
    step();
    EXPECT_FALSE(dialogOnScreen());
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);

    // The next tap is the board's again.
    tapAt(cellAt(2, 2));
    // The counter was still 0 after the first tap, so 1 here is the second tap alone and shows
    // that the closed dialog no longer takes touches.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(TutorialDialogTest, AStepLeftOpenWhenItsLevelGoesIsNoLongerTheCurrentOne) {
    buildWithStep(kMessageStep);
    showStep();
    ASSERT_EQ(TutorialManager::_curDlg, dialog.get());
    // The level is left (its scene goes) with the step still shown.
    dialog->removeFromParent();
    // The test's own reference has to go too, or the dialog would outlive its scene. This path
    // never calls close(), so the current dialog must be cleared without it.
    dialog.reset();
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
}

TEST_F(TutorialDialogTest, MessageStepClosesOnBackAndOtherKeysStopThere) {
    for (int key : {engine::KEY_BACK, engine::KEY_BACKSPACE}) {
        SCOPED_TRACE(key);
        buildWithStep(kMessageStep);
        showStep();
        pressKey(kOtherKey);
        step();
        EXPECT_TRUE(dialogOnScreen()) << "a key other than Back leaves it open";
        pressKey(key);
        step();
        EXPECT_FALSE(dialogOnScreen());
        // Covers both keys of the round: the release of the other key and that of Back, even
        // though the latter closed the dialog.
        EXPECT_EQ(keysBelow, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialDialogTest, TextBoxFollowsTheStep) {
    struct Case {
        const char* step;
        bool boxShown;
        bool atBottom;
        bool continueMark;
        const char* text;
    };
    // An empty key and a missing key are separate cases with one result: the box stays hidden and
    // no text label is made. The text of those two rows is therefore null and never compared.
    const Case cases[] = {
        {kSwapStep, true, false, false, "Swap these two"},
        {kMessageStep, true, true, true, "Jars break\r\nnext to a match"},
        {R"({"num": [0, 1, 3, 3], "key": ""})", false, false, false, nullptr},
        {R"({"num": [1, 2, 3, 3, 3, 4]})", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        buildWithStep(c.step);
        showStep();
        engine::Node* box = pro::Util::getChildByName(dialog.get(), "label_bg");
        ASSERT_TRUE(box);
        engine::Node* anchor = pro::Util::getChildByName(dialog.get(), "anchor_bottom");
        ASSERT_TRUE(anchor);
        EXPECT_EQ(box->isVisible(), c.boxShown);
        if (c.boxShown) {
            // Compares two truths, so a step whose box belongs elsewhere fails if the box sits on
            // the bottom anchor.
            EXPECT_EQ(box->getPosition() == anchor->getPosition(), c.atBottom);
            EXPECT_EQ(box->getChildByName("img_continue")->isVisible(), c.continueMark);
            ASSERT_TRUE(dialog->textLabel);
            EXPECT_EQ(dialog->textLabel->getString(), c.text);
        } else {
            EXPECT_EQ(dialog->textLabel, nullptr);
        }
        TearDown();
        SetUp();
    }
}

// A null step makes initWithInfo fail, while a null board is accepted. buildWithStep comes first
// only to supply a valid board and step, so that each call has just one argument missing.
TEST_F(TutorialDialogTest, MissingStepOrBoardIsRefusedOrDrawnWithoutHoles) {
    buildWithStep(kSwapStep);
    engine::RefPtr<TutorialDialog> noStep = TutorialDialog::create();
    EXPECT_FALSE(noStep->initWithInfo(nullptr, board));
    engine::RefPtr<TutorialDialog> noBoard = TutorialDialog::create();
    ASSERT_TRUE(noBoard->initWithInfo(level->info.getTutorialInfo(0), nullptr));
    EXPECT_EQ(noBoard->holes.count, 0) << "no board, so no cell to open";
}

// A swap step of (4,3) and (4,4) on an empty board where the test places the candies itself.
class DragPointerTest : public TutorialFixture {
protected:
    struct Placed {
        int row, col;
        CandyColor color;
    };
    void placeAndShow(const std::vector<Placed>& candies) {
        LevelText text;
        text.boards =
            "\"boards\": [" + boardJson([](int, int) { return 1; }, [](int, int) { return 255; }) + "]";
        text.tutorials = std::string("\"tutorials\": [") + kSwapStep + "]";
        loadLevelText(text.str());
        makeLayer();
        buildBoard();
        // Centres the board before the dialog is made, since the holes and the pointer are checked
        // against the cells' scene positions.
        layer->setPosition(gMatchCenterPos - layer->getBoardCenter(board));
        // The candies must be in place before showStep, because which of the two cells the hand
        // starts from depends on the lines they can form.
        for (const Placed& p : candies)
            place(p.row, p.col, kindOf(CandyType::Color, p.color));
        listenBelow();
        step();
        showStep();
    }
    // The hand presses (4,4), slides onto (4,3) over a leftward arrow between them, and again.
    void checkDragFrom44() {
        ASSERT_NE(dialog->dragHand, nullptr);
        ASSERT_NE(dialog->dragArrow, nullptr);
        EXPECT_EQ(dialog->dragArrow->getPosition(), (cellAt(4, 3) + cellAt(4, 4)) * 0.5f);
        // The absolute value accepts both 180 and -180 degrees, which point the same way.
        EXPECT_NEAR(std::fabs(dialog->dragArrow->getRotation()), 180.0f, 0.01f) << "pointing left";
        // It presses the red candy, slides onto the blue one, lets go, and does it again.
        for (int round = 0; round < 2; ++round) {
            // A round lasts 0.45 + 0.5 + 0.8 = 1.75 s, so in the second round this check holds
            // only if the hand has returned to its start by then.
            EXPECT_LT(fingertip().distance(cellAt(4, 4)), 1.0f) << round;
            stepSeconds(0.45f);
            const float x = fingertip().x;
            // Being more than 5 units clear of both cells at 0.45 s shows that the hand slides
            // between them and doesn't jump.
            EXPECT_LT(x, cellAt(4, 4).x - 5.0f) << "on its way, round " << round;
            EXPECT_GT(x, cellAt(4, 3).x + 5.0f) << round;
            stepSeconds(0.5f);
            EXPECT_LT(fingertip().distance(cellAt(4, 3)), 1.0f) << round;
            stepSeconds(0.8f);
        }
        // Touches still go through the holes only; the pointer takes none.
        touchesBelow = 0;
        // Taps a cell the hand itself presses, so a pointer that swallowed touches would leave the
        // counter at 0.
        tapAt(cellAt(4, 4));
        step();
        EXPECT_EQ(touchesBelow, 1);
    }
    // Where the hand's fingertip is, in scene coordinates.
    engine::Vec2 fingertip() const {
        // The fingertip is the hand's anchor point, turned from a fraction into the node's own
        // units before conversion: an anchor x of 0.25 on a hand 100 wide gives 25.
        return dialog->dragHand->convertToWorldSpace(
            engine::Vec2(dialog->dragHand->getAnchorPoint().x * dialog->dragHand->getContentSize().width,
                         dialog->dragHand->getAnchorPoint().y * dialog->dragHand->getContentSize().height));
    }
};

TEST_F(DragPointerTest, TheHandMovesTheCandyThatLinesUpOntoItsPartnerOverAnArrow) {
    // The red at (4,4) lines up three at (4,3), along the row or along the column there, so it is
    // the one dragged, though the step names (4,3) first.
    const std::vector<Placed> boards[] = {
        {{4, 1, CandyColor::Red}, {4, 2, CandyColor::Red}, {4, 3, CandyColor::Blue}, {4, 4, CandyColor::Red}},
        {{2, 3, CandyColor::Red}, {3, 3, CandyColor::Red}, {4, 3, CandyColor::Blue}, {4, 4, CandyColor::Red}},
    };
    // In both boards only one direction helps: red moved to (4,3) completes three reds, while blue
    // moved to (4,4) lines up with nothing.
    for (const std::vector<Placed>& candies : boards) {
        // The first candy's row tells the boards apart in a failure: 4 for the line along the row,
        // 2 for the one along the column.
        SCOPED_TRACE(candies[0].row);
        // The dialog is null in the first round, when SetUp has just run; later rounds need a
        // fresh fixture before building again.
        if (dialog) {
            TearDown();
            SetUp();
        }
        placeAndShow(candies);
        checkDragFrom44();
    }
}

TEST_F(DragPointerTest, WithoutALineEitherWayTheFirstCellIsDraggedAndAMessageHasNoPointer) {
    // Green and blue have no neighbours to match, so neither swap makes a line and the step's own
    // order decides: from (4,3) rightwards to (4,4).
    placeAndShow({{4, 3, CandyColor::Green}, {4, 4, CandyColor::Blue}});
    ASSERT_NE(dialog->dragHand, nullptr);
    EXPECT_LT(fingertip().distance(cellAt(4, 3)), 1.0f);
    EXPECT_NEAR(dialog->dragArrow->getRotation(), 0.0f, 0.01f) << "pointing right";
    TearDown();
    SetUp();
    buildWithStep(kMessageStep);
    showStep();
    EXPECT_EQ(dialog->dragHand, nullptr);
    EXPECT_EQ(dialog->dragArrow, nullptr);
}

} // namespace
