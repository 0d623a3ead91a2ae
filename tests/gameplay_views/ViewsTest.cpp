// The playing layer's views: where candies, effects and score labels go, and in which order they draw.
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "gameplay_views/LayerFixture.h"
#include "pro/Util.h"

namespace {

// Checks the scene nodes the playing layer makes: which parent each gets, its draw order, place,
// scale and tint, and when it leaves again. Every test starts from a small empty board built in
// SetUp. Candies come through the fixture or the board, or straight from the layer's show calls,
// which create the picture without filling a cell. Effects and score labels are asked of the layer
// directly, and their later states are read after stepSeconds has run the frames, so the order and
// length of those steps matter to the expected values.
class ViewsTest : public LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns from that function only, so control comes back
        // here. Without this check the board would be built without its pictures.
        if (IsSkipped()) return;
        buildEmptyBoard({{3, 5}});
    }
};

TEST_F(ViewsTest, TheLayerStackIsBuiltInItsDrawingOrder) {
    // The ten children of boardRoot take the orders 0 to 9 without a gap. A new layer put between
    // two of them shifts every order above it, and this table has to follow.
    const std::pair<engine::Node*, int> layers[] = {{layer->cellLayer, 0},        {layer->groundLayer, 1},
                                                    {layer->bottomHolder, 2},     {layer->conveyorLayer, 3},
                                                    {layer->belowEffectLayer, 4}, {layer->candyHolder, 5},
                                                    {layer->topHolder, 6},        {layer->markerLayer, 7},
                                                    {layer->effectLayer, 8},      {layer->scoreLayer, 9}};
    for (const auto& [node, z] : layers) {
        EXPECT_EQ(node->getParent(), layer->boardRoot);
        EXPECT_EQ(node->getLocalZOrder(), z);
    }
    EXPECT_EQ(layer->candyClip->getParent(), layer->candyHolder);
    // The cell layer is both drawn, at the very back, and used as the stencil of the clips, so
    // candies show only where it has a picture.
    EXPECT_EQ(layer->candyClip->getStencil(), layer->cellLayer);
    EXPECT_EQ(layer->bottomClip->getStencil(), layer->cellLayer);
    EXPECT_EQ(layer->topClip->getParent(), layer->topHolder);
    // This layer hangs on the playing layer itself, not on boardRoot, so it does not move with the
    // board's root.
    EXPECT_EQ(layer->screenEffectLayer->getParent(), layer);
    EXPECT_EQ(layer->screenEffectLayer->getLocalZOrder(), 10);
}

TEST_F(ViewsTest, TheScreenEffectLayerSitsAtTheScenesOrigin) {
    // Removing the layer drops the scene's reference to it. This one keeps the layer alive until
    // it is added again.
    engine::RefPtr<MatchGameLayer> keep(layer);
    layer->removeFromParent();
    layer->setPosition(40.0f, 685.0f);
    scene->addChild(layer);
    // With its parent at (40, 685), the effect layer has to stand at (-40, -685) inside it to come
    // out at the world's origin.
    EXPECT_EQ(pro::Util::getWorldPosition(layer->screenEffectLayer), engine::Vec2(0.0f, 0.0f));
}

TEST_F(ViewsTest, MainCandiesDrawLowerRowsUnderUpperOnesAndBombsOverAll) {
    CandySprite* upper = place(3, 2, kindOf(CandyType::Color, CandyColor::Red));
    CandySprite* bomb = place(4, 2, kindOf(CandyType::Bomb, CandyColor::Red));
    CandySprite* lower = place(4, 3, kindOf(CandyType::Color, CandyColor::Blue));
    // The board spans rows 0..9: row r draws at 9 - r.
    EXPECT_EQ(upper->getLocalZOrder(), 6);
    EXPECT_EQ(lower->getLocalZOrder(), 5);
    // Row 4 alone would give 9 - 4 = 5. The bomb stands 10 higher, and so above 9, the most that
    // any row of the board gives.
    EXPECT_EQ(bomb->getLocalZOrder(), 15);
    for (CandySprite* c : {upper, bomb, lower}) {
        EXPECT_EQ(c->getParent(), layer->candyClip);
        EXPECT_EQ(c->getPosition(), board->getCellPos(float(c->row), float(c->col)));
        EXPECT_FLOAT_EQ(c->getScaleX(), layer->nodeScale);
        EXPECT_EQ(c->state, CandySprite::Idle);
        EXPECT_EQ(c->board, board);
    }
}

TEST_F(ViewsTest, ACandyOffTheGridIsShownButEnteredNowhere) {
    // One place past each side: above row 0, below row 9, right of column 8 and left of column 0.
    const pro::IntVec2 places[] = {{-1, 3}, {10, 0}, {4, 9}, {4, -1}};
    for (const pro::IntVec2& p : places) {
        CandySprite* candy = place(p.row, p.col, kindOf(CandyType::Color, CandyColor::Green));
        ASSERT_NE(candy, nullptr);
        EXPECT_EQ(candy->getParent(), layer->candyClip);
        EXPECT_EQ(candy->row, p.row);
        // The cell formula simply runs on past the edge: with cells 75 apart, row -1 and column 3
        // give (225, 75).
        EXPECT_EQ(candy->getPosition(), board->getCellPos(float(p.row), float(p.col)));
    }
    // The whole grid is searched, so a candy pulled in to the nearest edge cell would be found
    // too.
    for (int r = 0; r < kBoardRows; ++r)
        for (int c = 0; c < kBoardCols; ++c)
            EXPECT_EQ(board->getCandy(r, c), nullptr);
}

TEST_F(ViewsTest, TheViewOnlyShowsANewCandyTheBoardEntersIt) {
    CandySprite* main = layer->showNewCandy(3, 3, kindOf(CandyType::Color, CandyColor::Red), board);
    CandySprite* tile = layer->showNewBottomCandy(3, 3, kindOf(CandyType::Tile), board);
    ASSERT_TRUE(main && tile);
    EXPECT_EQ(main->getParent(), layer->candyClip);
    EXPECT_EQ(tile->getParent(), layer->bottomClip);
    // The board is passed to the show calls, yet its cells stay empty. Code that needs the candy
    // in play has to go through the board's own add calls.
    EXPECT_EQ(board->getCandy(3, 3), nullptr);
    EXPECT_EQ(board->getBottomCandy(3, 3), nullptr);
}

TEST_F(ViewsTest, LayerCandiesGoToTheirOwnLayers) {
    CandySprite* tile = board->addNewBottomCandy(2, 2, kindOf(CandyType::Tile));
    CandySprite* chain = board->addNewTopCandy(2, 2, kindOf(CandyType::PadlockChain, CandyColor::None, 1));
    CandySprite* ground = board->addNewGroundCandy(6, 1, kindOf(CandyType::Ground, CandyColor::None, 1));
    EXPECT_EQ(tile->getParent(), layer->bottomClip);
    EXPECT_EQ(board->getBottomCandy(2, 2), tile);
    // Floor candies follow the same row rule as main candies: 9 - 2 = 7.
    EXPECT_EQ(tile->getLocalZOrder(), 7);
    EXPECT_EQ(chain->getParent(), layer->topClip);
    EXPECT_EQ(board->getTopmostCandy(2, 2), chain);
    EXPECT_EQ(ground->getParent(), layer->groundLayer);
    EXPECT_EQ(board->getGroundCandy(6, 1), ground);
    // The row rule does not hold for grounds: row 6 would give 3, but a ground stays at 0.
    EXPECT_EQ(ground->getLocalZOrder(), 0);
    for (CandySprite* c : {tile, chain}) {
        EXPECT_EQ(c->getPosition(), board->getCellPos(float(c->row), float(c->col)));
        EXPECT_EQ(c->board, board);
    }
    // A ground of level 1 is two rows tall and drawn centred over both.
    EXPECT_EQ(ground->getPosition(), board->getCellPos(6.5f, 1.0f));
    // A floor picture covers exactly one cell.
    EXPECT_FLOAT_EQ(tile->image->getContentSize().width * tile->image->getScaleX(), 75.0f);
}

TEST_F(ViewsTest, ScoreLabelsShowTheScoreCountedElsewhereFloatUpAndGoBackToThePool) {
    // Scores of zero or less make no label at all.
    layer->showScoreLabel(0, {100, -100}, CandyColor::Red);
    layer->showScoreLabel(-5, {100, -100}, CandyColor::Red);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 0u);

    // The board counts the points; the label only shows them.
    layer->showScoreLabel(1500, {100, -100}, CandyColor::Purple);
    EXPECT_EQ(level->score, 0);
    ASSERT_EQ(layer->scoreLayer->getChildrenCount(), 1u);
    auto* label = static_cast<engine::Label*>(layer->scoreLayer->getChildren()[0]);
    EXPECT_EQ(label->getString(), "1,500");
    EXPECT_EQ(label->getColor(), gCandyColors[int(CandyColor::Purple)]);
    // The label's life in three looks: at 0.5 s it rises at full opacity, at 0.8 s it is fading,
    // and at 1.05 s it has left the layer.
    stepSeconds(0.5f);
    EXPECT_GT(label->getPositionY(), -100.0f);
    EXPECT_EQ(label->getOpacity(), 255);
    stepSeconds(0.3f);
    EXPECT_LT(label->getOpacity(), 255);
    stepSeconds(0.25f);
    EXPECT_EQ(layer->scoreLayer->getChildrenCount(), 0u);
    EXPECT_EQ(SpawnManager::getInstance()->getLabelPoolSize(), 1);
    // The label is read after leaving the layer, which works because the pool still holds it. It
    // ended 75 units, one cell, above its start.
    EXPECT_NEAR(label->getPositionY(), -100.0f + 75.0f, 0.01f);
}

TEST_F(ViewsTest, ScoreLabelsFitACellAndTheOnesANewerLabelCoversDarken) {
    // A run's labels one cell apart: each fits inside its cell, so they never touch.
    const int scores[] = {610, 1210, 12345};
    for (int i = 0; i < 3; ++i)
        layer->showScoreLabel(scores[i], {100.0f + 75.0f * float(i), -100.0f}, CandyColor::Red);
    stepSeconds(0.1f);
    // A reference to the live child list, not a copy: the later size checks see labels come and go
    // through it.
    const auto& labels = layer->scoreLayer->getChildren();
    ASSERT_EQ(labels.size(), 3u);
    for (engine::Node* label : labels) {
        // The limit is 0.92 * 75 = 69 units, and the bounding box includes the label's scale, so
        // even "12,345" has to be shrunk to fit.
        EXPECT_LE(label->getBoundingBox().size.width, 0.92f * 75.0f + 0.01f);
        EXPECT_EQ(label->getColor(), gCandyColors[int(CandyColor::Red)]) << "side by side, none is covered";
    }
    // A cascade's label lands on the first one: the newer draws on top, the covered one darkens.
    layer->showScoreLabel(620, {100.0f, -90.0f}, CandyColor::Blue);
    stepSeconds(0.05f);
    ASSERT_EQ(labels.size(), 4u);
    const engine::Color3B red = gCandyColors[int(CandyColor::Red)];
    // The new label shares x = 100 with the first one and covers it. The second, at x = 175, is a
    // cell away and keeps its red.
    EXPECT_LT(labels[0]->getColor().r, red.r);
    EXPECT_EQ(labels[1]->getColor(), red);
    EXPECT_EQ(labels[3]->getColor(), gCandyColors[int(CandyColor::Blue)]);
    const engine::Color3B darkened = labels[0]->getColor();
    stepSeconds(0.2f);
    EXPECT_EQ(labels[0]->getColor(), darkened) << "darkened once, not again every frame";
    // Back from the pool, a label shows its full tint again.
    stepSeconds(1.0f);
    layer->showScoreLabel(700, {400.0f, -400.0f}, CandyColor::Red);
    // All four earlier labels have run out by now, so the new one is the only child and stands at
    // index 0.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getColor(), red);
}

TEST_F(ViewsTest, EffectsPlayOnceAndLeave) {
    // An animation name the effect does not have must still end in one callback and the node's
    // removal, or the effect would stay on the board.
    const struct { const char* animation; } cases[] = {{""}, {"no such animation"}};
    for (const auto& c : cases) {
        int finished = 0;
        engine::Node* seen = nullptr;
        engine::Node* node = layer->showEffect(
            "effect/explode_bomb_new.csb", c.animation, {150, -300}, 30.0f, 2.0f,
            [&](engine::Node* n) {
                ++finished;
                seen = n;
            },
            3);
        EXPECT_EQ(node->getParent(), layer->effectLayer);
        EXPECT_EQ(node->getLocalZOrder(), 3);
        EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
        EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
        stepSeconds(5.0f);
        EXPECT_EQ(finished, 1) << c.animation;
        // Only the addresses are compared. The node has left its layer by now, so nothing may be
        // read through the pointer.
        EXPECT_EQ(seen, node);
        EXPECT_EQ(layer->effectLayer->getChildrenCount(), 0u);
    }
    int staticDone = 0;
    // A static effect takes no position and goes to the screen effect layer, and its callback gets
    // no node.
    layer->showStaticEffect("effect/five_left.csb", "", [&] { ++staticDone; });
    EXPECT_EQ(layer->screenEffectLayer->getChildrenCount(), 1u);
    stepSeconds(10.0f);
    EXPECT_EQ(staticDone, 1);
    EXPECT_EQ(layer->screenEffectLayer->getChildrenCount(), 0u);
}

TEST_F(ViewsTest, ExistingEffectNodesAreScaledPlacedAndRun) {
    engine::Node* over = engine::Node::create();
    engine::Node* under = engine::Node::create();
    // These overloads take a node made by the caller and accept a null callback. No frame is
    // stepped here, so the checks see what the calls themselves set.
    layer->showEffect(over, {10, -20}, 90.0f, 0.5f, nullptr, 2);
    layer->showBelowEffect(under, {30, -40}, 0.0f, 1.5f, nullptr, 1);
    EXPECT_EQ(over->getParent(), layer->effectLayer);
    EXPECT_EQ(under->getParent(), layer->belowEffectLayer);
    EXPECT_FLOAT_EQ(over->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(under->getScaleX(), 1.5f);
    EXPECT_EQ(over->getPosition(), engine::Vec2(10, -20));
}

TEST_F(ViewsTest, TheBoardCentreIsTheMiddleOfItsBounds) {
    // The full board: rows 0..9, columns 0..8.
    EXPECT_EQ(layer->getBoardCenter(board), engine::Vec2(300.0f, -337.5f));
}

} // namespace
