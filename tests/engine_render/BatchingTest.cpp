// Batching rules through the null renderer, which counts exactly as the GL renderer batches.
#include "RenderFixtures.h"

#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FrameStats.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace engine;
using namespace render_test;

namespace {

struct Draw {
    int texture; // index into the textures, -1 for a solid quad
    BlendMode blend = BlendMode::Normal;
    float x = 0.0f; // the left edge of a 10 x 10 quad at y 0
};

Quad quadAt(float x) {
    Quad q;
    const Vec2 corners[4] = {{x, 0}, {x + 10, 0}, {x, 10}, {x + 10, 10}};
    for (int i = 0; i < 4; ++i)
        q.corners[i].position = corners[i];
    return q;
}

// Quads that overlap keep their order; one that overlaps nothing drawn since the last batch of
// its kind joins that batch.
TEST(BatchingTest, QuadsJoinAnEarlierBatchOfTheirKindOnlyPastWhatTheyDoNotOverlap) {
    Image picture = solid(2, 2, 0xFFFFFFFF);
    RefPtr<Texture2D> a = Texture2D::createWithImage(picture), b = Texture2D::createWithImage(picture);
    const Texture2D* textures[] = {a.get(), b.get()};
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int drawCalls;
    };
    const BlendMode normal = BlendMode::Normal;
    const Case cases[] = {
        {"a row of buttons with labels",
         {{0, normal, 0}, {1, normal, 0}, {0, normal, 20}, {1, normal, 20}, {0, normal, 40}},
         2},
        {"a label under the next button", {{0, normal, 0}, {1, normal, 0}, {0, normal, 5}}, 3},
        {"only the quad in the way stops it",
         {{0, normal, 0}, {1, normal, 30}, {1, normal, 0}, {0, normal, 35}},
         3},
    };
    NullRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        for (const Draw& d : c.draws)
            renderer.drawQuad(quadAt(d.x), textures[d.texture], d.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.getFrameStats().drawCalls, c.drawCalls);
    }
}

// Quads drawn on top of each other.
TEST(BatchingTest, ConsecutiveQuadsShareADrawCallUntilTheTextureChanges) {
    Image picture = solid(2, 2, 0xFFFFFFFF);
    RefPtr<Texture2D> a = Texture2D::createWithImage(picture), b = Texture2D::createWithImage(picture);
    const Texture2D* textures[] = {a.get(), b.get()};
    const BlendMode add = BlendMode::Additive;
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int drawCalls;
    };
    const Case cases[] = {
        {"one texture", {{0}, {0}, {0}, {0}}, 1},
        {"texture changes back and forth", {{0}, {0}, {1}, {1}, {0}}, 3},
        {"additive and normal quads share one", {{0}, {0, add}, {0, add}, {0}}, 1},
        {"solid quads batch together, apart from textured ones", {{-1}, {-1}, {0}, {-1}}, 3},
        {"nothing drawn", {}, 0},
    };
    NullRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        for (const Draw& d : c.draws)
            renderer.drawQuad(quadAt(0.0f), d.texture < 0 ? nullptr : textures[d.texture], d.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.getFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer.getFrameStats().quads, int(c.draws.size()));
    }
}

// Keeps what each draw call would send.
class KeepingRenderer : public BatchRenderer {
public:
    std::vector<std::vector<Vertex>> calls;
    int scissored = 0;

protected:
    void submit(const std::vector<Vertex>& vertices, const Texture2D*) override { calls.push_back(vertices); }
    void applyClip(const std::vector<ClipLevel>&, bool) override {}
    void applyScissor(bool cut, const Vec2&, const Vec2&) override { scissored += cut; }
    void onBeginFrame() override { calls.clear(); }
};

// A rectangle clip costs no state change: what lies wholly outside it (cut by the rectangles around
// it) is dropped, an upright quad across its edge is cut with its picture, and only a turned one
// across the edge is drawn alone with the GPU cutting it.
TEST(BatchingTest, RectangleClipsCutOnTheSpotAndBatchWithTheRest) {
    Image picture = solid(2, 2, 0xFFFFFFFF);
    RefPtr<Texture2D> a = Texture2D::createWithImage(picture);
    KeepingRenderer renderer;
    for (int frame = 0; frame < 2; ++frame) { // the second reuses the first one's batches
        renderer.beginFrame();
        renderer.drawQuad(quadAt(0.0f), a.get(), BlendMode::Normal);
        renderer.beginClipRect(Vec2(0.0f, 0.0f), Vec2(100.0f, 100.0f));
        renderer.drawQuad(quadAt(50.0f), a.get(), BlendMode::Normal);
        renderer.drawQuad(quadAt(150.0f), a.get(), BlendMode::Normal); // outside
        renderer.beginClipRect(Vec2(60.0f, 0.0f), Vec2(300.0f, 100.0f));
        renderer.drawQuad(quadAt(40.0f), a.get(), BlendMode::Normal);  // outside the inner one
        renderer.drawQuad(quadAt(120.0f), a.get(), BlendMode::Normal); // outside the outer one
        Quad across = quadAt(95.0f);                                   // 95..105 across the right edge at 100
        for (Vertex& corner : across.corners)
            corner.u = (corner.position.x - 95.0f) / 10.0f;
        renderer.drawQuad(across, a.get(), BlendMode::Normal);
        renderer.endClipRect();
        renderer.endClipRect();
        renderer.drawQuad(quadAt(150.0f), a.get(), BlendMode::Normal);
        renderer.endFrame();
        EXPECT_EQ(renderer.getFrameStats().quads, 4);
        ASSERT_EQ(renderer.getFrameStats().drawCalls, 1);
        ASSERT_EQ(renderer.calls[0].size(), 16u);
        const Vertex* cut = &renderer.calls[0][8]; // the third quad drawn
        EXPECT_FLOAT_EQ(cut[0].position.x, 95.0f);
        EXPECT_FLOAT_EQ(cut[1].position.x, 100.0f);
        EXPECT_FLOAT_EQ(cut[1].u, 0.5f); // half its picture shows
        EXPECT_FLOAT_EQ(cut[3].u, 0.5f);
    }
    EXPECT_EQ(renderer.scissored, 0);

    // Turned by 45 degrees across the edge: its own call, cut by the GPU.
    renderer.beginFrame();
    renderer.beginClipRect(Vec2(0.0f, 0.0f), Vec2(100.0f, 100.0f));
    Quad turned;
    const Vec2 corners[4] = {{100, 40}, {110, 50}, {90, 50}, {100, 60}};
    for (int k = 0; k < 4; ++k)
        turned.corners[k].position = corners[k];
    renderer.drawQuad(quadAt(10.0f), a.get(), BlendMode::Normal);
    renderer.drawQuad(turned, a.get(), BlendMode::Normal);
    renderer.endClipRect();
    renderer.endFrame();
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer.scissored, 1);
}

TEST(BatchingTest, ClipBracketsEndBatchesAndTooDeepMasksAreDropped) {
    NullRenderer renderer;
    renderer.beginFrame();
    renderer.drawQuad(quadAt(0), nullptr, BlendMode::Normal);
    renderer.beginClipMask(1.0f);
    renderer.drawQuad(Quad{}, nullptr, BlendMode::Normal);
    renderer.beginClipContent(false);
    renderer.drawQuad(Quad{}, nullptr, BlendMode::Normal);
    renderer.endClip();
    renderer.drawQuad(Quad{}, nullptr, BlendMode::Normal);
    renderer.endFrame();
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 4);

    LogCapture logs;
    renderer.beginFrame();
    for (int level = 0; level <= BatchRenderer::kMaxClipDepth; ++level) {
        renderer.beginClipMask(1.0f);
        renderer.drawQuad(Quad{}, nullptr, BlendMode::Normal);
        renderer.beginClipContent(false);
    }
    for (int level = 0; level <= BatchRenderer::kMaxClipDepth; ++level)
        renderer.endClip();
    renderer.endClip(); // one too many: logged, harmless
    renderer.endFrame();
    EXPECT_EQ(renderer.getFrameStats().quads, BatchRenderer::kMaxClipDepth);
    EXPECT_TRUE(logs.contains("nested deeper"));
    EXPECT_TRUE(logs.contains("never begun"));
}

TEST(BatchingTest, AClipWithNothingVisibleInsideCostsNothing) {
    NullRenderer renderer;
    RefPtr<Node> root(Node::create());
    ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 10.0f, 10.0f));
    root->addChild(clip);
    renderer.drawScene(root.get());
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 0);
    LayerColor* inside = LayerColor::create(Color4B(255, 0, 0, 255), 5.0f, 5.0f);
    inside->setVisible(false);
    clip->addChild(inside);
    renderer.drawScene(root.get());
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 0);
    // Shown: the mask, then what it clips.
    inside->setVisible(true);
    renderer.drawScene(root.get());
    EXPECT_EQ(renderer.getFrameStats().drawCalls, 2);
}

// A mask the stencil already holds (the board's layers all clip to its cells) is not drawn again;
// any other mask at its level, or a new clip outside it, makes it be drawn again. A mask of whole
// quads that is exactly the batch shown just before its clip (the board's cells) is marked by it.
TEST(BatchingTest, AClipReusesTheMaskItsStencilBitStillHolds) {
    struct Clip {
        float maskX;
        float threshold = 1.0f;
        std::vector<Clip> inside = {};
    };
    struct Case {
        const char* what;
        std::vector<Clip> clips;
        int drawCalls;
        std::optional<float> shownX = {}; // a quad shown before the clips
    };
    const Case cases[] = {
        {"one clip: mask and content", {{0}}, 2},
        {"one clip after something else", {{0}}, 3, 20},
        {"the mask shown just before it marks as it is shown", {{0}}, 2, 0},
        {"shown before, a mask with an alpha threshold is drawn", {{0, 0.5f}}, 3, 0},
        {"shown before, then kept", {{0}, {0}}, 3, 0},
        {"the same mask twice", {{0}, {0}}, 3},
        {"the same mask three times", {{0}, {0}, {0}}, 4},
        {"another mask", {{0}, {20}}, 4},
        {"another threshold", {{0}, {0, 0.5f}}, 4},
        {"another threshold, the other way", {{0, 0.5f}, {0}}, 4},
        {"another mask in between overwrote it", {{0}, {20}, {0}}, 6},
        {"the same mask nested inside itself: the outer content marks it", {{0, 1.0f, {{0}}}}, 3},
        {"inner masks under a new outer clip", {{0, 1.0f, {{20}}}, {0, 1.0f, {{20}}}}, 7},
    };
    NullRenderer renderer;
    std::function<void(const Clip&)> draw = [&](const Clip& clip) {
        renderer.beginClipMask(clip.threshold);
        renderer.drawQuad(quadAt(clip.maskX), nullptr, BlendMode::Normal);
        renderer.beginClipContent(false);
        renderer.drawQuad(quadAt(clip.maskX), nullptr, BlendMode::Normal);
        for (const Clip& inner : clip.inside)
            draw(inner);
        renderer.endClip();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < 2; ++frame) { // the stencil is cleared for each frame
            renderer.beginFrame();
            if (c.shownX) renderer.drawQuad(quadAt(*c.shownX), nullptr, BlendMode::Normal);
            for (const Clip& clip : c.clips)
                draw(clip);
            renderer.endFrame();
            EXPECT_EQ(renderer.getFrameStats().drawCalls, c.drawCalls);
        }
    }
}

TEST(FrameStatsTest, MedianNinetyFifthPercentileAndTheWorstFrame) {
    FrameStats stats;
    for (int i = 100; i >= 1; --i) {
        RenderStats render;
        render.drawCalls = i;
        render.drawMilliseconds = i * 0.5;
        // Frame 1050, halfway, is the slowest, twice the next.
        stats.addFrame(i == 50 ? 20.0 : i * 0.1, render, unsigned(1000 + i));
    }
    const FrameStats::Summary s = stats.summarize();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.drawCallsMedian, 50);
    EXPECT_DOUBLE_EQ(s.drawCallsP95, 95);
    EXPECT_EQ(s.drawCallsMax, 100);
    EXPECT_NEAR(s.updateP95Ms, 9.6, 1e-9);
    EXPECT_NEAR(s.drawMedianMs, 25.0, 1e-9);
    EXPECT_DOUBLE_EQ(s.updateWorstMs, 20.0);
    EXPECT_EQ(s.updateWorstFrame, 1050u);
    EXPECT_NE(stats.report().find("update ms median 5.100 p95 9.600 worst 20.000 at frame 1050, "),
              std::string::npos)
        << stats.report();
    EXPECT_EQ(FrameStats().summarize().frames, 0u);
}

} // namespace
