#pragma once
// Fixtures the scenario tests share: the hub shown on a fresh game manager,
// a mini-game played from the hub, and pictures of a game kept at several
// screen shapes.

#include "NUVRO/NUVRO_AudioEngine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/SettingsStore.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/game/HeroTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace capecrew::test {

/// How many times a sound was started since the log was last cleared.
inline int timesPlayed(const std::string& file) {
    int count = 0;
    for (const auto& record : eng::AudioEngine::getInstance()->getLog())
        count += record.file == file ? 1 : 0;
    return count;
}

/// The hub on a game manager with its choices reset and the catalogue loaded, nothing drawn.
struct HubFixture : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    GameManager& manager = *GameManager::sharedInstance();
    MainScene* hub = nullptr;

    void SetUp() override {
        manager.resetChoices();
        if (!manager.getCurrentConfig()) manager.initDressUpModelPackConfig();
    }
    /// Runs a new hub as the splash does and finds it in hub.
    void showHub() {
        eng::Scene* scene = manager.getScene(GameManager::SCENE_MAIN, false);
        ASSERT_NE(scene, nullptr);
        harness.run(scene);
        hub = harness.findByType<MainScene>();
        ASSERT_NE(hub, nullptr);
    }
};

/// A mini-game played from a fresh game manager with the toolkit's sounds reset.
struct GamePlay : ::testing::Test {
    explicit GamePlay(const BootDef& boot) : harness(boot) {}

    Harness harness;
    GameManager* manager = GameManager::sharedInstance();

    void SetUp() override {
        freshGameManager();
        NUVRO_AudioEngine::sharedInstance()->reset();
    }
    void TearDown() override { manager->resetChoices(); }

    /// Lets the hub's entrance play, presses one of its buildings through its handler and
    /// waits out the curtain; the game page, or nullptr.
    template <typename Page> Page* openFromHub(void (MainScene::*press)(eng::Ref*)) {
        harness.run(manager->getScene(GameManager::SCENE_MAIN, false));
        harness.advance(3.0);
        auto* hub = harness.findByType<MainScene>();
        if (!hub) return nullptr;
        (hub->*press)(nullptr);
        harness.advance(1.2 + 1.2); // the curtain covers the hub, then uncovers the game
        return harness.findByType<Page>();
    }
};

/// The screen shapes pictures are kept at: 3:4, 9:16 and 9:18, held upright.
inline const std::vector<eng::Size> kScreenShapes{{768, 1024}, {540, 960}, {540, 1080}};

/// A screen shape as text: WxH.
inline std::string shapeText(eng::Size shape) {
    return std::to_string(static_cast<int>(shape.width)) + "x" +
           std::to_string(static_cast<int>(shape.height));
}

/// A test name for a screen shape: WxH.
inline std::string shapeName(const ::testing::TestParamInfo<eng::Size>& info) {
    return shapeText(info.param);
}

/// Pictures of a page at the screen size of the test's parameter, named after what.
struct PagePictures : ::testing::TestWithParam<eng::Size> {
    PagePictures(std::string page, uint32_t seed)
        : harness(BootDef{.window = GetParam(), .seed = seed}), _page(std::move(page)) {}

    Harness harness;
    GameManager* manager = GameManager::sharedInstance();

    void SetUp() override { freshGameManager(); }
    void TearDown() override { manager->resetChoices(); }
    /// The picture's path in the test output: page_what_WxH.png.
    std::string name(const std::string& what) const {
        return Harness::outputDir() + _page + "_" + what + "_" + shapeText(GetParam()) + ".png";
    }

  private:
    std::string _page;
};

} // namespace capecrew::test
