// The dress-up lab's costs: building the page (with a scroller category of 15
// saved heroes drawn from their models), the picture of one hero, and one lab
// frame while a piece follows the finger. Figures are in README.md.

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "game/characters/modelCollection.h"
#include "game/dressing/CharacterNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/dressing/ScrollViewLayer.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using capecrew::GameManager;

constexpr int kHeroes = 15;

/// The game's catalogue with a category of saved heroes for the boy, written
/// where it is found before the game's own.
void useCatalogueWithHeroes(const std::string& dir) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string xml = files.getStringFromFile("imageData.xml");
    const std::string boy = "<character id=\"1\" fileprefix=\"bimbo_\">";
    const std::size_t at = xml.find(boy);
    if (at != std::string::npos)
        xml.insert(at + boy.size(),
                   "<category id=\"30\" type=\"model\" fileicon=\"icon_bimbo_hair\"/>");
    eng::FileUtils::writeStringAtomically(dir + "imageData.xml", xml);
    std::vector<std::string> paths = files.getSearchPaths();
    files.clearSearchPaths();
    files.addSearchPath(dir);
    for (const std::string& path : paths)
        files.addSearchPath(path);
}

/// Fifteen saved boys, each in a different outfit.
void saveHeroes() {
    capecrew::modelCollection collection;
    for (int i = 0; i < kHeroes; ++i) {
        auto hero =
            eng::RefPtr<capecrew::modelCharacter>::adopt(new capecrew::modelCharacter("hero", 1));
        const int pieces[][2] = {{100 + i % 3, 100}, {700 + i % 4, 106}, {1101 + i % 8, 11},
                                 {1201 + i % 8, 12}, {1301 + i % 8, 13}, {1601 + i % 8, 16},
                                 {401 + i % 5, 4},   {501 + i % 8, 5}};
        for (const auto& piece : pieces)
            hero->addObject(eng::RefPtr<capecrew::modelCharacterObject>::adopt(
                new capecrew::modelCharacterObject(piece[0], piece[1], 0, 0, 0)));
        hero->setCharacterColor({235, 188, 134});
        collection.updateCharacterAndSave(hero);
    }
}

void openLabFor(int member) {
    GameManager* game = GameManager::sharedInstance();
    game->resetChoices();
    game->setCurrentMode(GameManager::GAME_DRESS_UP);
    game->setCurrentCharacterId(member);
}

int heroesButton(capecrew::modelCharacterConfig& config) {
    int number = 0;
    for (const auto& [id, category] : config.getCategories()) {
        ++number;
        if (category->type == capecrew::CATEGORY_MODEL) return number;
    }
    return -1;
}

/// One lab page with its scroller showing the 15 heroes; the scene is returned for release.
eng::RefPtr<eng::Scene> buildLabWithHeroes(int button) {
    eng::RefPtr<eng::Scene> scene =
        GameManager::sharedInstance()->getScene(GameManager::SCENE_FREE_MODE, false);
    auto* lab = dynamic_cast<capecrew::FreeModeScene*>(scene->getChildren()[0].get());
    lab->getScroller()->loadCategory(button);
    return scene;
}

/// Arg 0: the pictures are already decoded (every visit after the first);
/// arg 1: the texture cache starts empty (the first visit).
void BM_LabPageWith15Heroes(benchmark::State& state) {
    capecrew::test::Harness harness;
    useCatalogueWithHeroes(harness.dataDir());
    GameManager::sharedInstance()->initDressUpModelPackConfig();
    saveHeroes();
    openLabFor(1);
    const int button = heroesButton(
        *GameManager::sharedInstance()->getCurrentConfig()->getModelCharacterConfig(1));
    const bool cold = state.range(0) == 1;
    buildLabWithHeroes(button); // warms the code paths and, for arg 0, the pictures
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            eng::Director::getInstance()->getTextureCache()->removeAllTextures();
            state.ResumeTiming();
        }
        eng::RefPtr<eng::Scene> scene = buildLabWithHeroes(button);
        auto* lab = dynamic_cast<capecrew::FreeModeScene*>(scene->getChildren()[0].get());
        if (lab->getScroller()->getImages().size() != kHeroes) state.SkipWithError("no heroes");
        state.PauseTiming();
        scene = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabPageWith15Heroes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The page alone (no saved heroes shown).
void BM_LabPage(benchmark::State& state) {
    capecrew::test::Harness harness;
    GameManager::sharedInstance()->initDressUpModelPackConfig();
    openLabFor(static_cast<int>(state.range(0)));
    const bool cold = state.range(1) == 1;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            eng::Director::getInstance()->getTextureCache()->removeAllTextures();
            state.ResumeTiming();
        }
        eng::RefPtr<eng::Scene> scene =
            GameManager::sharedInstance()->getScene(GameManager::SCENE_FREE_MODE, false);
        benchmark::DoNotOptimize(scene.get());
        state.PauseTiming();
        scene = nullptr;
        state.ResumeTiming();
    }
}
/// Args: family member; 1 when the texture cache starts empty (the first visit).
BENCHMARK(BM_LabPage)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

void BM_CreateImageOfOneHero(benchmark::State& state) {
    capecrew::test::Harness harness;
    GameManager* game = GameManager::sharedInstance();
    game->initDressUpModelPackConfig();
    openLabFor(4);
    eng::RefPtr<capecrew::CharacterNode> node =
        capecrew::CharacterNode::create(game->getCurrentConfig()->getModelCharacterConfig(4));
    for (int piece : {1101, 1201, 1301, 1601, 1401, 1501, 1801})
        node->loadObject(piece, piece / 100);
    for (auto _ : state) {
        eng::RefPtr<eng::Image> image = node->createImage();
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_CreateImageOfOneHero)->Unit(benchmark::kMillisecond);

void BM_LabFrameWhileDragging(benchmark::State& state) {
    capecrew::test::Harness harness;
    GameManager::sharedInstance()->initDressUpModelPackConfig();
    openLabFor(static_cast<int>(state.range(0)));
    harness.run(GameManager::sharedInstance()->getScene(GameManager::SCENE_FREE_MODE, false));
    harness.step(5);
    auto* lab = harness.findByType<capecrew::FreeModeScene>();
    // A piece held by the finger, as after a pull out of the strip.
    capecrew::ScrollViewLayer* scroller = lab->getScroller();
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    NUVRO_TouchObject* first = scroller->getImages().front();
    const eng::Vec2 start = first->convertToWorldSpace(first->getAnchorPointInPoints());
    harness.touchDown(start + eng::Vec2{20, 0});
    harness.step();
    // The strip lets go of the finger on the first move down; the page takes the piece on the next.
    harness.touchMove(start + eng::Vec2{20, -20});
    harness.step();
    harness.touchMove(start + eng::Vec2{20, -40});
    harness.step();
    if (!lab->getCurrentDress()) state.SkipWithError("the piece did not come out of the strip");
    float x = 0;
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        // Along the bottom of the room, far from any place a piece snaps to.
        x = x > screen.width - 40 ? 40 : x + 7;
        harness.touchMove({x, 60});
        const auto begin = std::chrono::steady_clock::now();
        eng::Director::getInstance()->mainLoop(capecrew::test::Harness::kFrame, true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++frames;
    }
    state.counters["frame_ms"] = frames ? seconds / frames * 1000 : 0;
    harness.touchCancel({x, 60});
    harness.step();
}
BENCHMARK(BM_LabFrameWhileDragging)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
