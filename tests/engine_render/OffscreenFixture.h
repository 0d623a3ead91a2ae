#pragma once

#include <gtest/gtest.h>

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_render/OffscreenWindow.h"

#include <string>

// Base (a scene fixture) drawn by the real GL renderer into one offscreen window per suite (the
// design size unless told otherwise); the suite skips where this environment has no GLES 2 context.
template <typename Base, int Width = 720, int Height = 1280> class OffscreenFixture : public Base {
protected:
    static void SetUpTestSuite() { window = render_test::openOffscreenWindow(Width, Height); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no offscreen GLES 2 context in this environment";
        forgetTextures();
        Base::SetUp();
        if (this->IsSkipped()) return;
        window->refreshSize();
    }
    void TearDown() override {
        Base::TearDown();
        forgetTextures();
    }
    // Pictures loaded before the GL context existed (or for another one) must be loaded again.
    static void forgetTextures() {
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::BMFontConfiguration::purgeCache();
    }
    // Draws scene, keeps the picture at path and returns it.
    static engine::Image capture(engine::Scene* scene, const std::string& path) {
        window->getRenderer().drawScene(scene);
        engine::Image image;
        EXPECT_TRUE(window->getRenderer().capture(image));
        image.saveToPng(path);
        return image;
    }

    static inline engine::Window* window = nullptr;
};
