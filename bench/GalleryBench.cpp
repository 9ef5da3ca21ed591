// Building one gallery page: six saved heroes, each rebuilt from the
// catalogue and its model and rendered into its picture. This is the work
// between the two halves of a page slide, so it must fit in a few frames.

#include "game/characters/modelCollection.h"
#include "game/gallery/GalleryScene.h"
#include "game/shell/GameManager.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using capecrew::GalleryScene;
using capecrew::GameManager;

void BM_GalleryPageOfSix(benchmark::State& state) {
    capecrew::test::Harness harness{capecrew::test::BootDef{.window = {540, 960}}};
    capecrew::test::freshGameManager();
    {
        capecrew::modelCollection collection;
        for (int i = 0; i < 6; ++i) {
            const int type = 1 + i % 4;
            collection.updateCharacterAndSave(
                capecrew::test::heroWearing(type, capecrew::test::costumePieces(type, 3 + i % 3))
                    .get());
        }
    }
    eng::RefPtr<GalleryScene> gallery = GalleryScene::create();
    if (!gallery || gallery->getShownPictures().size() != 6) {
        state.SkipWithError("the gallery did not show six heroes");
        return;
    }
    for (auto _ : state) {
        gallery->loadPage();
        benchmark::DoNotOptimize(gallery->getShownPictures().data());
    }
    state.counters["heroes"] = static_cast<double>(gallery->getShownPictures().size());
    GameManager::sharedInstance()->resetChoices();
}
BENCHMARK(BM_GalleryPageOfSix)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
