#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// Every test starts from an empty director with one running scene and a fixed 1/60 s step.
class CoreTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Director::getInstance().reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    static void step(float dt = kFrame, int times = 1) {
        for (int i = 0; i < times; ++i)
            engine::Director::getInstance().step(dt);
    }

    engine::Scene* scene = nullptr;
};
