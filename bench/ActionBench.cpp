// 10,000 nodes, each running for ever a spawn of an eased move and an eased
// rotation (the sway the gallery gives its pictures, at scale). Timed: the
// CPU time of one frame's action update, nothing drawn. Figures are in README.md.

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace eng;

void runSways(Scene* scene, int count) {
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 100) * 5, static_cast<float>(i / 100) * 9);
        scene->addChild(node);
        float duration = 1.0f + static_cast<float>(i % 7) * 0.1f;
        auto* bob = Sequence::create(EaseSineInOut::create(MoveBy::create(duration / 2, {0, 12})),
                                     EaseSineInOut::create(MoveBy::create(duration / 2, {0, -12})));
        auto* rock =
            Sequence::create(EaseInOut::create(RotateBy::create(duration / 2, 3), 2),
                             EaseElasticOut::create(RotateBy::create(duration / 2, -3), 0.5f));
        node->runAction(RepeatForever::create(Spawn::create(bob, rock)));
    }
}

void BM_ActionUpdate10k(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    runSways(scene, static_cast<int>(state.range(0)));
    ActionManager* manager = director->getActionManager();
    for (auto _ : state)
        manager->update(1.0f / 60.0f);
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    director->reset();
}
BENCHMARK(BM_ActionUpdate10k)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
