// The hub as a child meets it, headless in virtual time: the first run with
// only the laboratory open, the normal city with its family popups, the
// identikit road, the sticker walls, quitting with the back key and the logo
// on different screen shapes.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_HintManager.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "engine/core/Director.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/dressing/FreeModeScene.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Plays scenes of the city page by tapping, pressing back and advancing the clock, then reads the
// outcome from the hub's getters, from the choices stored in GameManager and from the events
// recorded by the bridge. Scenarios that need a finished tutorial store it in settings before the
// hub is opened, since progress is examined while the page is built and entered. The next scene
// type is readable right after a choice, whereas the scene itself is replaced behind the curtain,
// so tests wait 1.2 s before looking for it. Two further groups boot their own harness, without
// assets or with a chosen window size.
constexpr double kCurtainSwitch = 1.2; // the curtain covers the page in 1.01 s

// The hub, harness, settings and manager used below are inherited. The helpers dereference hub, so
// they are usable after openHub and no longer once a curtain switch has replaced the scene.
struct Hub : test::HubFixture {
    void SetUp() override {
        HubFixture::SetUp();
        // The bridge is one shared object, so an event recorded by an earlier test would otherwise
        // satisfy tracked().
        NUVRO_Bridge::sharedBridge()->clearTrackedEvents();
    }
    /// Shows a new hub as the splash does and lets its entrance play.
    void openHub(double entrance = 3.0) {
        // A fatal failure inside showHub returns from here at once, so the clock is not advanced
        // over a hub that did not open.
        ASSERT_NO_FATAL_FAILURE(showHub());
        harness.advance(entrance);
    }
    // Counts direct children, not deeper ones. A count rather than a yes or no lets a test tell
    // one popup from two stacked on each other.
    int childrenTagged(int tag) const {
        int count = 0;
        for (const auto& child : hub->getChildren())
            count += child->getTag() == tag ? 1 : 0;
        return count;
    }
    // Both the category "Start" and the exact action must match; order and repetition of events
    // are not examined.
    bool tracked(const std::string& action) const {
        for (const auto& event : NUVRO_Bridge::sharedBridge()->trackedEvents())
            if (event.category == "Start" && event.action == action) return true;
        return false;
    }
    // Member buttons on a popup panel carry the character id as their tag, for example 3 for the
    // mother. The result is null when no child has the tag, or when the child that has it is not a
    // NUVRO_Button.
    NUVRO_Button* familyButton(CustomPopupPanel* popup, int characterId) const {
        for (const auto& child : popup->getPanel()->getChildren())
            if (child->getTag() == characterId) return dynamic_cast<NUVRO_Button*>(child.get());
        return nullptr;
    }
    // A position is expressed in the parent's space, so the conversion goes through the parent,
    // which must exist.
    eng::Vec2 worldPosition(eng::Node* node) const {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};

TEST_F(Hub, FirstRunOpensOnlyTheLaboratoryAndPointsAtIt) {
    // Half a second is short enough that the hint is still absent, which is checked further down
    // before the clock moves on.
    openHub(0.5);
    EXPECT_EQ(hub->getStatoTutorial(), MainScene::kTutorialFirstRun);
    ASSERT_EQ(hub->getBottoni().size(), 10u);
    // The comparison covers both sides at once: the hero button must be enabled and the other nine
    // must not.
    for (NUVRO_Button* button : hub->getBottoni())
        EXPECT_EQ(button->getEnabled(), button == hub->getHeroButton());
    EXPECT_FALSE(hub->getButtonMoreGames()->isVisible());
    for (eng::SkeletonNode* walker : hub->getWalkers())
        EXPECT_FALSE(walker->isVisible());
    // Without this count, the visibility loop above would also pass on an empty list of walkers.
    ASSERT_EQ(hub->getWalkers().size(), 3u);

    // The veil covers the whole city, under the laboratory only.
    eng::Sprite* veil = hub->getVeil();
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getParent(), hub->getBackground());
    // The veil is a child of the background, so its box is in the background's space: origin zero
    // and exactly the background's content size.
    EXPECT_EQ(veil->getBoundingBox(),
              eng::Rect(eng::Vec2{}, hub->getBackground()->getContentSize()));
    // A lower local order is drawn first, which keeps the laboratory above the veil.
    EXPECT_LT(veil->getLocalZOrder(), hub->getHeroButton()->getLocalZOrder());

    // The hint comes 2 s after the entrance and shows the way to the laboratory.
    EXPECT_EQ(hub->getHintManager(), nullptr);
    // With the 0.5 s already spent, 2.1 s have now passed, just beyond the two seconds.
    harness.advance(1.6);
    NUVRO_HintManager* hints = hub->getHintManager();
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->getIsEnabled());
    EXPECT_FALSE(hints->getemitterEnabled());
    EXPECT_EQ(hints->getCurrentHint(), NUVRO_HintManager::HINT_MOVE_TAP);
    const eng::Vec2 lab = worldPosition(hub->getHeroButton());
    EXPECT_EQ(hints->getDestinazione(), lab);
    // The hint manager exists before its animated sprite does, so the test steps until the sprite
    // appears and then gives the hand 2.5 s to reach the building.
    ASSERT_TRUE(harness.stepUntil([&] { return hints->getAnimatedSprite() != nullptr; }, 3));
    harness.advance(1.0 + 1.5);
    EXPECT_NEAR(hints->getHand()->getPositionX(), lab.x, 0.5);
    EXPECT_NEAR(hints->getHand()->getPositionY(), lab.y, 0.5);

    // A closed building does nothing and leaves the city playable.
    harness.tapNode(hub->getBottoni()[2]); // the space building
    // Input still enabled and no curtain together show that the tap began no scene change.
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(hub->getCurtain(), nullptr);

    // The laboratory takes the father straight to the lab, without a popup.
    harness.tapNode(hub->getHeroButton());
    EXPECT_EQ(childrenTagged(MainScene::kTagFamilyPopup), 0);
    EXPECT_EQ(manager.getCurrentMode(), GameManager::GAME_DRESS_UP);
    EXPECT_EQ(manager.getCurrentCharacterId(), 4);
    // No saved hero is handed over, so the lab starts with a new one.
    EXPECT_EQ(manager.getCurrentModelCharacter(), nullptr);
    // The key joins the mode's word and the character id, here 4 for the father. The same text is
    // the tracked action.
    EXPECT_EQ(manager.getStringKey(), "Dressup 4");
    EXPECT_TRUE(tracked("Dressup 4"));
    harness.advance(kCurtainSwitch);
    // The hub's scene has been replaced by now, so the hub pointer must not be used from here on.
    EXPECT_NE(harness.findByType<FreeModeScene>(), nullptr);
    EXPECT_EQ(harness.findByType<MainScene>(), nullptr);
}

TEST_F(Hub, TheEntrancePopsTheButtonsAndLeavesOnlyTheSquaresLabel) {
    // A stored 2 is the finished tutorial: the hub then reports kTutorialDone, as the test of both
    // keys below checks.
    settings.setInt("TUTORIAL_STATE", 2);
    openHub(0.3);
    // At 0.3 s no button has begun to pop, so the scale can be compared with exactly zero.
    for (NUVRO_Button* button : hub->getBottoni())
        EXPECT_EQ(button->getScale(), 0.0f);
    NUVRO_Button* parents = hub->getButtonForParents();
    EXPECT_LT(parents->getPositionX(), 0);
    harness.advance(3.5);
    const float halfWidth = parents->getBoundingBox().size.width / 2;
    // The button slides in from beyond the left edge and rests with its centre half its width
    // inside: a button 80 wide stops at x = 40, its left side on the edge.
    EXPECT_NEAR(parents->getPositionX(), halfWidth, 1e-3);
    for (NUVRO_Button* button : hub->getBottoni()) {
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        const bool open = button->getEnabled();
        // An open building other than the square ends with opacity 0, while the square and the
        // closed ones stay at 255.
        const bool keepsLabel = button == hub->getBottoni()[1] || !open; // the square, or closed
        EXPECT_EQ(button->getOpacity(), keepsLabel ? 255 : 0);
    }
}

TEST_F(Hub, TutorialDoneByEitherKeyShowsTheFamilyPopupOnce) {
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c :
         {Case{"state stored", "TUTORIAL_STATE"}, Case{"first hero made", "TUTORIAL_MAIN"}}) {
        SCOPED_TRACE(c.name);
        // The first pass leaves TUTORIAL_STATE at 2. Unless it is cleared, the second pass would
        // succeed through that key and prove nothing about TUTORIAL_MAIN.
        settings.clear();
        if (std::string(c.key) == "TUTORIAL_STATE")
            settings.setInt(c.key, 2);
        else
            settings.setBool(c.key, true);
        openHub();
        EXPECT_EQ(hub->getStatoTutorial(), MainScene::kTutorialDone);
        // In the second case the test stored TUTORIAL_MAIN alone, so reading 2 rather than the
        // default 1 shows that the hub itself wrote the state.
        EXPECT_EQ(settings.getInt("TUTORIAL_STATE", 1), 2);
        EXPECT_EQ(hub->getVeil(), nullptr);
        for (eng::SkeletonNode* walker : hub->getWalkers())
            EXPECT_TRUE(walker->isVisible());
        harness.advance(3);
        EXPECT_EQ(hub->getHintManager(), nullptr); // no hint once the tutorial is done

        EXPECT_FALSE(hub->isModalPopupVisible());
        harness.tapNode(hub->getHeroButton());
        EXPECT_EQ(childrenTagged(MainScene::kTagFamilyPopup), 1);
        EXPECT_TRUE(hub->isModalPopupVisible());
        harness.advance(1.2);
        // Calling the handler directly tests its own guard against a second popup, whether or not
        // the open popup would let a tap through.
        hub->buttonDressUpClicked(hub->getHeroButton()); // a second press
        EXPECT_EQ(childrenTagged(MainScene::kTagFamilyPopup), 1);
        // Opening the popup chooses nobody yet, so the key stays empty until a member is pressed.
        EXPECT_EQ(manager.getStringKey(), "");
    }
    // This continues on the hub and popup left open by the last pass of the loop.
    NUVRO_Button* mother = familyButton(hub->getPopupDressUp(), 3);
    ASSERT_NE(mother, nullptr);
    harness.tapNode(mother);
    EXPECT_EQ(manager.getCurrentCharacterId(), 3);
    EXPECT_TRUE(tracked("Dressup 3"));
    harness.advance(kCurtainSwitch);
    EXPECT_NE(harness.findByType<FreeModeScene>(), nullptr);
}

TEST_F(Hub, BuildingsWithoutAPageStayOffAndATapOnThemKeepsTheCityPlayable) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    using G = GameManager;
    // The entries follow the order of getBottoni(): index 4, the identikit, leads to the lab like
    // index 0, and 7 to 9 are the three sticker buttons. A building moved in that list must move
    // here too.
    const int pageOf[] = {G::SCENE_FREE_MODE, G::SCENE_GALLERY, G::SCENE_SPAZIO,   G::SCENE_BANCA,
                          G::SCENE_FREE_MODE, G::SCENE_PALAZZO, G::SCENE_PRIGIONE, G::SCENE_STICKER,
                          G::SCENE_STICKER,   G::SCENE_STICKER};
    ASSERT_EQ(hub->getBottoni().size(), std::size(pageOf));
    for (std::size_t i = 0; i < std::size(pageOf); ++i) {
        SCOPED_TRACE(i);
        NUVRO_Button* button = hub->getBottoni()[i];
        const bool open = manager.hasPage(pageOf[i]);
        EXPECT_EQ(button->getEnabled(), open);
        // A tap on an open building would start a switch or raise a popup, and the remaining
        // buttons need the plain city.
        if (open) continue;
        harness.tapNode(button);
        EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
        EXPECT_EQ(hub->getCurtain(), nullptr);
        EXPECT_EQ(manager.getStringKey(), "");
    }
}

TEST_F(Hub, TheSquareOpensTheGalleryAtItsLastPage) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    harness.tapNode(hub->getBottoni()[1]);
    // The gallery page is requested as -1, which stands for the last page, so the hub need not
    // know how many pages there are.
    EXPECT_EQ(manager.getCurrentGalleryPage(), -1);
    EXPECT_EQ(hub->getNextSceneType(), GameManager::SCENE_GALLERY);
    harness.advance(kCurtainSwitch);
    EXPECT_EQ(harness.findByType<MainScene>(), nullptr);
}

TEST_F(Hub, ThePopupsCloseButtonEndsTheModalState) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    harness.tapNode(hub->getHeroButton());
    harness.advance(1.2);
    ASSERT_TRUE(hub->isModalPopupVisible());
    NUVRO_Button* close = nullptr;
    // Member buttons are tagged with ids, so the close button is recognised by having no tag. If
    // several children are untagged the last one counts, and the assert below catches one that is
    // not a button.
    for (const auto& child : hub->getPopupDressUp()->getPanel()->getChildren())
        if (child->getTag() == eng::kInvalidTag) close = dynamic_cast<NUVRO_Button*>(child.get());
    ASSERT_NE(close, nullptr);
    harness.tapNode(close);
    harness.advance(0.5);
    EXPECT_FALSE(hub->isModalPopupVisible());
    harness.tapNode(hub->getHeroButton()); // and it opens again
    EXPECT_EQ(childrenTagged(MainScene::kTagFamilyPopup), 1);
}

TEST_F(Hub, TheIdentikitChoiceGoesToTheLabUntilTheTutorialPageExists) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    NUVRO_Button* clone = hub->getBottoni()[4];
    harness.tapNode(clone);
    ASSERT_NE(hub->getPopupIdentikit(), nullptr);
    harness.advance(1.2);
    NUVRO_Button* boy = familyButton(hub->getPopupIdentikit(), 1);
    ASSERT_NE(boy, nullptr);
    harness.tapNode(boy);
    EXPECT_EQ(manager.getCurrentMode(), GameManager::GAME_IDENTIKIT);
    EXPECT_EQ(manager.getDifficultyLevel(), 3);
    EXPECT_EQ(manager.getCurrentCharacterId(), 1);
    EXPECT_EQ(manager.getStringKey(), "Identikit 1");
    EXPECT_TRUE(tracked("Identikit 1"));
    // Either outcome is accepted according to whether the tutorial page is registered. The
    // displayed flag may be written only when that page is really the next one; otherwise the
    // tutorial would be lost.
    if (manager.hasPage(GameManager::SCENE_TUTORIAL)) {
        EXPECT_EQ(hub->getNextSceneType(), GameManager::SCENE_TUTORIAL);
        EXPECT_TRUE(settings.getBool("TUTORIAL_IDENTIKIT__DISPLAYED", false));
    } else {
        EXPECT_EQ(hub->getNextSceneType(), GameManager::SCENE_FREE_MODE);
        EXPECT_FALSE(settings.hasKey("TUTORIAL_IDENTIKIT__DISPLAYED")); // still due
        harness.advance(kCurtainSwitch);
        EXPECT_NE(harness.findByType<FreeModeScene>(), nullptr);
    }
}

TEST_F(Hub, ALaterIdentikitGoesStraightToTheLab) {
    settings.setInt("TUTORIAL_STATE", 2);
    settings.setBool("TUTORIAL_IDENTIKIT__DISPLAYED", true);
    openHub();
    harness.tapNode(hub->getBottoni()[4]);
    harness.advance(1.2);
    harness.tapNode(familyButton(hub->getPopupIdentikit(), 2));
    // With the displayed flag stored, the lab is expected whether or not a tutorial page is
    // registered.
    EXPECT_EQ(hub->getNextSceneType(), GameManager::SCENE_FREE_MODE);
    EXPECT_EQ(manager.getCurrentCharacterId(), 2);
}

TEST_F(Hub, EveryStickerButtonGivesAWallOfItsOwnGroup) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    const std::vector<NUVRO_Button*>& buttons = hub->getBottoni();
    struct Case {
        NUVRO_Button* button;
        int scenario;
        const char* key;
    };
    for (const Case& c : {Case{buttons[7], 1, "Stickers1"}, Case{buttons[8], 4, "Stickers2"},
                          Case{buttons[9], 7, "Stickers3"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(c.button->getTag(), c.scenario);
        std::set<int> walls;
        // The wall is drawn at random. If the three are equally likely, 30 draws miss one of them
        // about 1.6 times in 100,000 runs, so the full set can be demanded.
        for (int draw = 0; draw < 30; ++draw) {
            hub->popUpStickers_MenuButtonCallback(c.button);
            walls.insert(manager.getMuroStickers());
        }
        // A button's tag is the first wall of its group: tag 4 must yield 4, 5 and 6. Comparing
        // whole sets also rejects a wall from a neighbouring group.
        EXPECT_EQ(walls, (std::set<int>{c.scenario, c.scenario + 1, c.scenario + 2}));
        EXPECT_EQ(manager.getScenarioStickers(), c.scenario);
        EXPECT_EQ(manager.getCurrentMode(), GameManager::GAME_STICKERS);
        EXPECT_EQ(manager.getModalitaStickers(), 1);
        EXPECT_EQ(manager.getStringKey(), c.key);
        EXPECT_EQ(hub->getNextSceneType(), GameManager::SCENE_STICKER);
    }
}

TEST_F(Hub, BackTwiceShowsOneQuitBoxAndYesEndsTheGame) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    harness.pressBack();
    // One frame between the presses makes the second arrive while the box is still appearing, the
    // moment a duplicate would be created.
    harness.step();
    harness.pressBack();
    harness.advance(1.2);
    EXPECT_EQ(harness.findAllByType<NUVRO_MessageBox>().size(), 1u);
    NUVRO_MessageBox* box = hub->getMessageBoxExit();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), hub);
    EXPECT_EQ(box->getLocalZOrder(), MainScene::kZOrderQuitBox);
    EXPECT_TRUE(hub->isModalPopupVisible());
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    // The result handler is called as the box would call it for "yes"; the check above shows that
    // the game was still running until then.
    hub->messageBox_exit_result(box);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(Hub, BackOnTheQuitBoxCancelsAndTheNextBackAsksAgain) {
    settings.setInt("TUTORIAL_STATE", 2);
    openHub();
    harness.pressBack();
    harness.advance(1.2);
    ASSERT_NE(hub->getMessageBoxExit(), nullptr);
    harness.pressBack(); // the box hears the key: its "no"
    harness.advance(0.5);
    EXPECT_TRUE(harness.findAllByType<NUVRO_MessageBox>().empty());
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    harness.pressBack();
    harness.advance(1.2);
    EXPECT_EQ(harness.findAllByType<NUVRO_MessageBox>().size(), 1u);
}

TEST(HubWithoutPictures, StillOpensRunsItsEntranceAndHearsTheBackKey) {
    Harness harness{BootDef{.graphics = false, .assets = false}};
    eng::Scene* scene = GameManager::sharedInstance()->getScene(GameManager::SCENE_MAIN, false);
    ASSERT_NE(scene, nullptr);
    harness.run(scene);
    auto* hub = harness.findByType<MainScene>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getBottoni().empty());
    EXPECT_EQ(hub->getLogo(), nullptr);
    harness.advance(6); // the entrance and the hint's turn come and go
    EXPECT_EQ(hub->getHintManager(), nullptr);
    harness.tap({270, 480});
    harness.pressBack();
    harness.advance(1);
    // The same pointer as before means the tap and the back key neither replaced nor closed the
    // hub.
    EXPECT_EQ(harness.findByType<MainScene>(), hub);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

// The parameter pairs a window size with the expected gap above the logo, as a share of the logo's
// height.
struct HubLogo : ::testing::TestWithParam<std::pair<eng::Size, float>> {};

TEST_P(HubLogo, TheLogosTopSitsBelowTheTopEdgeByAShareOfItsHeight) {
    const auto [window, share] = GetParam();
    Harness harness{BootDef{.window = window, .graphics = false}};
    eng::Scene* scene = GameManager::sharedInstance()->getScene(GameManager::SCENE_MAIN, false);
    ASSERT_NE(scene, nullptr);
    harness.run(scene);
    eng::Sprite* logo = harness.findByType<MainScene>()->getLogo();
    ASSERT_NE(logo, nullptr);
    const eng::Rect box = logo->getBoundingBox();
    // The gap runs from the window's top down to the logo's top. A logo 200 high would sit 20
    // below the edge with share 0.1 and 100 below it with share 0.5.
    EXPECT_NEAR(window.height - box.getMaxY(), share * box.size.height, 0.01);
    EXPECT_NEAR(box.getMidX(), window.width / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Aspects, HubLogo,
                         ::testing::Values(std::pair{eng::Size{540, 960}, 0.1f},
                                           std::pair{eng::Size{540, 1080}, 0.5f}));

} // namespace
} // namespace capecrew
