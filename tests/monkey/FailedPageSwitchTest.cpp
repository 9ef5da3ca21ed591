// Found by the monkey: a button whose page cannot be made (a type without a
// page, or a page whose set-up fails) left input off behind the curtain for
// good. The page must stay, uncovered, and take touches again.

#include "tests/monkey/GameUnderTest.h"

#include "NUVRO/NUVRO_PageLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace capecrew::monkey {
namespace {

/// A scene type no page answers to.
constexpr int kNoSuchPage = 9999;

NUVRO_PageLayer* runningPage() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* page = dynamic_cast<NUVRO_PageLayer*>(child.get())) return page;
    return nullptr;
}

class FailedPageSwitch : public ::testing::TestWithParam<int> {};

TEST_P(FailedPageSwitch, LeavesThePageUncoveredAndTakingTouches) {
    GameUnderTest game(1, {540, 960});
    for (int i = 0; i < 40 && !(game.pageName() == "MainScene" && game.takesInput()); ++i)
        ASSERT_FALSE(game.play("wait 0.5\n").failed()) << game.failure().what;
    NUVRO_PageLayer* hub = runningPage();
    ASSERT_NE(hub, nullptr);
    hub->runScene(kNoSuchPage, true, GetParam());
    EXPECT_FALSE(game.play("wait 3\n").failed()) << game.failure().what;
    EXPECT_EQ(runningPage(), hub);
    EXPECT_TRUE(game.takesInput());
    EXPECT_EQ(hub->getCurtain(), nullptr);
    // And the page still leads on: the back key opens the hub's quit question.
    EXPECT_FALSE(game.play("back\nwait 1\n").failed()) << game.failure().what;
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, FailedPageSwitch,
    ::testing::Values(static_cast<int>(NUVRO_PageLayer::TRANSITION_CURTAIN),
                      static_cast<int>(NUVRO_PageLayer::TRANSITION_SLIDE_LEFT)));

} // namespace
} // namespace capecrew::monkey
