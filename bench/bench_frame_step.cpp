// One Director step of a scene with 1,000 nodes, each running an eased sequence of a move, a
// fade and a scale, repeated forever so that every measured frame does the same work.
#include "engine/action/EaseAction.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kNodes = 1000;

ActionInterval* eased(ActionInterval* action, TweenType type) {
    return EaseAction::create(action, type);
}

void BM_FrameStep(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 40) * 18.0f, static_cast<float>(i / 40) * 50.0f);
        scene->addChild(node);
        // Different lengths per node so the parts switch on different frames.
        const float length = 0.3f + static_cast<float>(i % 7) * 0.05f;
        node->runAction(RepeatForever::create(
            Sequence::create(eased(MoveBy::create(length, {30, 10}), TweenType::SineInOut),
                             eased(FadeTo::create(length, 80), TweenType::QuadOut),
                             eased(ScaleTo::create(length, 1.5f), TweenType::BackOut),
                             eased(MoveBy::create(length, {-30, -10}), TweenType::BounceOut),
                             eased(FadeTo::create(length, 255), TweenType::ExpoIn),
                             eased(ScaleTo::create(length, 1.0f), TweenType::ElasticOut))));
    }
    director.step(1.0f / 60);
    for (auto _ : state)
        director.step(1.0f / 60);
    state.counters["nodes"] = kNodes;
    director.reset();
}

} // namespace

BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);
