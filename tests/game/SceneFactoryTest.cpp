// The game manager as the toolkit sees it: the scene factory and its refusals.

#include "NUVRO/NUVRO_GameManager.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

TEST(SceneFactory, TheToolkitReachesTheGamesManager) {
    GameManager* manager = GameManager::sharedInstance();
    EXPECT_EQ(NUVRO_GameManager::current(), manager);
    EXPECT_EQ(NUVRO_GameManager::current()->getMainScene(), GameManager::SCENE_MAIN);
}

TEST(SceneFactory, TypesWithoutAPageGiveNoScene) {
    test::Harness harness{test::BootDef{.graphics = false}};
    for (int type : {2, 4, 6, 7, 14, -1, 1000})
        EXPECT_EQ(GameManager::sharedInstance()->getScene(type, true), nullptr) << type;
}

} // namespace
} // namespace capecrew
