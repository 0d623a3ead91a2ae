// Each level dialog drawn by the real GL renderer offscreen at the phone's 400 x 800, over a level.
// The pictures are kept beside the test for a look; the test checks that every text of a dialog
// lies on the dialog's panel or its title ribbon and that no two of its texts overlap.
#include "DialogFixture.h"

#include "engine/ui/Text.h"
#include "engine_render/OffscreenFixture.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/GameDialogs.h"
#include "gameplay/GameLoseDialog.h"
#include "gameplay/GamePauseDialog.h"
#include "gameplay/GamePlayScene.h"
#include "gameplay/GameWinDialog.h"
#include "gameplay/LevelTaskDialog.h"
#include "gameplay/OpenLevelDialog.h"
#include "gameplay/OutOfMoveDialog.h"
#include "level/LevelFactory.h"
#include "level/LevelManager.h"
#include "meta/TutorialManager.h"
#include "support/RecordingRenderer.h"

#include <cstdio>

namespace {

constexpr int kDrawCallBudget = 15;

// The box of node in scene coordinates.
engine::Rect worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void visibleTexts(engine::Node* node, std::vector<engine::Text*>& found) {
    if (!node->isVisible()) return;
    if (auto* text = dynamic_cast<engine::Text*>(node); text && !text->getString().empty())
        found.push_back(text);
    for (engine::Node* child : node->getChildren())
        visibleTexts(child, found);
}

} // namespace

// At the phone's window size, 400 x 800.
class DialogPictureTest : public OffscreenFixture<DialogFixture, 400, 800> {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        if (IsSkipped()) return;
        // The sheets again, for this GL context.
        for (const char* sheet : SplashScene::kSheetFiles)
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        gameData().setTotalGold(480);
        // A shipped level in play, its goals dialog gone, some moves made.
        pro::LevelManager::getInstance()->init(new LevelFactory(), "level/levels.txt");
        ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(kShownLevel));
        director().replaceScene(GamePlayScene::createScene());
        step(240);
        game = GamePlayScene::fromScene(director().getRunningScene());
        ASSERT_NE(game, nullptr);
        // A tutorial step of the level is another screen's picture.
        if (pro::Popup* tutorial = TutorialManager::_curDlg) tutorial->removeFromParent();
        level = game->level;
        level->targets[0].remaining = 0;
        level->score = level->info.starScores[1];
        level->bonusGold = 30;
    }
    void TearDown() override {
        DialogFixture::TearDown();
        delete pro::LevelManager::getInstance();
        BoosterManager::destroyInstance();
        forgetTextures();
    }
    // Shows dialog, lets it settle, draws it to name.png and checks its texts.
    void look(pro::Popup* dialog, const std::string& name, int frames = 150) {
        ASSERT_NE(dialog, nullptr);
        dialog->show(game, GamePlayScene::kDialogZOrder);
        step(frames);
        capture(director().getRunningScene(), std::string(GS_DIALOG_SHOT_DIR) + "/" + name + ".png");
        // Over the level it interrupts, a dialog draws in a handful of batches like every screen.
        testsupport::RecordingRenderer batches;
        batches.drawScene(director().getRunningScene());
        std::printf("draw calls: %-22s %d\n", name.c_str(), batches.getFrameStats().drawCalls);
        EXPECT_LE(batches.getFrameStats().drawCalls, kDrawCallBudget) << batches.batches;
        engine::Node* panel = pro::Util::getChildByName(dialog, "panel");
        engine::Node* ribbon = pro::Util::getChildByName(dialog, "ribbon_bg");
        ASSERT_NE(panel, nullptr) << name << " has no panel";
        ASSERT_NE(ribbon, nullptr) << name << " has no title ribbon";
        const engine::Rect frame = worldBox(panel), title = worldBox(ribbon);
        auto onDialog = [&](const engine::Rect& box) {
            const engine::Vec2 far = box.origin + engine::Vec2(box.size.width, box.size.height);
            return (frame.containsPoint(box.origin) && frame.containsPoint(far)) ||
                   (title.containsPoint(box.origin) && title.containsPoint(far));
        };
        std::vector<engine::Text*> texts;
        visibleTexts(dialog, texts);
        EXPECT_FALSE(texts.empty());
        for (size_t i = 0; i < texts.size(); ++i) {
            const engine::Rect box = worldBox(texts[i]);
            EXPECT_TRUE(onDialog(box)) << name << ": \"" << texts[i]->getString() << "\" leaves the dialog";
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(box.intersectsRect(worldBox(texts[j])))
                    << name << ": \"" << texts[i]->getString() << "\" overlaps \"" << texts[j]->getString()
                    << "\"";
        }
    }

    // A level with three goals: one met, two open.
    static constexpr int kShownLevel = 15;
    GamePlayScene* game = nullptr;
    Level* level = nullptr;
};

TEST_F(DialogPictureTest, OpenLevel) {
    look(OpenLevelDialog::createWithLevel(level), "open_level");
}

TEST_F(DialogPictureTest, LevelTask) {
    LevelTaskDialog* dialog = LevelTaskDialog::create();
    dialog->initWithLevel(level);
    look(dialog, "level_task", 40);
}

TEST_F(DialogPictureTest, Pause) {
    look(GamePauseDialog::create(), "pause");
}

TEST_F(DialogPictureTest, OutOfMoves) {
    look(OutOfMoveDialog::create(), "out_of_moves");
}

TEST_F(DialogPictureTest, OutOfMovesWithoutAVideo) {
    look(GameDialogs::createOutOfMoveDialog(
             level, false, [](int) {}, [] {}),
         "out_of_moves_no_video");
}

TEST_F(DialogPictureTest, Lose) {
    GameLoseDialog* dialog = GameLoseDialog::create();
    dialog->initWithLevel(level);
    look(dialog, "lose");
}

TEST_F(DialogPictureTest, Win) {
    GameWinDialog* dialog = GameWinDialog::create();
    dialog->initWithLevel(level);
    look(dialog, "win");
}
