// CPU time to submit one frame of 2,000 sprites from one atlas: scene traversal, corner transforms,
// batching; on the null renderer (the engine's side alone) and on the GL renderer offscreen (adds
// the vertex upload and the draw call; with Mesa's software driver the calling thread also runs
// the vertex stage, which a phone's GPU does itself).
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 2000;

// 2,000 sprites over the design area, from 64 frames of one 512 x 512 page.
RefPtr<Scene> makeScene() {
    Image page;
    page.initWithPixels(512, 512, PixelBuffer(512 * 512 * 4, 200));
    RefPtr<Texture2D> texture = Texture2D::createWithImage(page);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 64; ++i)
        frames.emplace_back(SpriteFrame::create(texture.get(),
                                                Rect(float(i % 8 * 64), float(i / 8 * 64), 60, 60),
                                                i % 3 == 0, Vec2(1, -1), Size(64, 64)));
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[i % 64].get());
        sprite->setPosition(float(i % 40 * 18), float(i / 40 * 25));
        sprite->setRotation(float(i % 360));
        sprite->setScale(0.8f + float(i % 5) * 0.1f);
        sprite->setOpacity(uint8_t(155 + i % 100));
        scene->addChild(sprite);
    }
    return scene;
}

void BM_SubmitFrameNullRenderer(benchmark::State& state) {
    RefPtr<Scene> scene = makeScene();
    NullRenderer renderer;
    for (auto _ : state)
        renderer.drawScene(scene.get());
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
}
BENCHMARK(BM_SubmitFrameNullRenderer)->Unit(benchmark::kMillisecond);

void BM_SubmitFrameGLRenderer(benchmark::State& state) {
    Window window;
    Window::Options options;
    options.offscreen = true;
    if (!window.open(options)) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    RefPtr<Scene> scene = makeScene();
    for (auto _ : state)
        window.getRenderer().drawScene(scene.get());
    glFinish();
    state.counters["draw_calls"] = window.getRenderer().getFrameStats().drawCalls;
    scene = nullptr;
}
BENCHMARK(BM_SubmitFrameGLRenderer)->Unit(benchmark::kMillisecond);

} // namespace
