// Batching rules through the null renderer, which counts exactly as the GL renderer batches.
#include "RenderFixtures.h"

#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FrameStats.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace {

struct Draw {
    int texture; // index into the textures, -1 for a solid quad
    BlendMode blend = BlendMode::Normal;
};

TEST(BatchingTest, ConsecutiveQuadsShareADrawCallUntilTextureOrBlendChanges) {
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
        {"blend mode splits", {{0}, {0, add}, {0, add}, {0}}, 3},
        {"solid quads batch together, apart from textured ones", {{-1}, {-1}, {0}, {-1}}, 3},
        {"nothing drawn", {}, 0},
    };
    NullRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.beginFrame();
        for (const Draw& d : c.draws)
            renderer.drawQuad(Quad{}, d.texture < 0 ? nullptr : textures[d.texture], d.blend);
        renderer.endFrame();
        EXPECT_EQ(renderer.getFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer.getFrameStats().quads, int(c.draws.size()));
    }
}

TEST(BatchingTest, ClipBracketsEndBatchesAndTooDeepMasksAreDropped) {
    NullRenderer renderer;
    renderer.beginFrame();
    renderer.drawQuad(Quad{}, nullptr, BlendMode::Normal);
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

TEST(FrameStatsTest, MedianAndNinetyFifthPercentile) {
    FrameStats stats;
    for (int i = 100; i >= 1; --i) {
        RenderStats render;
        render.drawCalls = i;
        render.drawMilliseconds = i * 0.5;
        stats.addFrame(i * 0.1, render);
    }
    const FrameStats::Summary s = stats.summarize();
    EXPECT_EQ(s.frames, 100u);
    EXPECT_DOUBLE_EQ(s.drawCallsMedian, 50);
    EXPECT_DOUBLE_EQ(s.drawCallsP95, 95);
    EXPECT_EQ(s.drawCallsMax, 100);
    EXPECT_NEAR(s.updateP95Ms, 9.5, 1e-9);
    EXPECT_NEAR(s.drawMedianMs, 25.0, 1e-9);
    EXPECT_EQ(FrameStats().summarize().frames, 0u);
}

} // namespace
