// The tutorial before the first identikit, as a child meets it: reached from
// the hub, started by a tap, the hand's whole demonstration (pictures in
// order, five drags onto the hero, the fanfare), taps ignored meanwhile,
// skipping, the back key, the way out to the lab, and screenshots.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/dressing/FreeModeScene.h"
#include "game/shell/GameManager.h"
#include "game/shell/MainScene.h"
#include "game/shell/TutorialScene.h"
#include "tests/harness/Harness.h"
#include "tests/scenario/ScenarioFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// The stored flag that says the tutorial has been shown. The skip test sets it to true beforehand
// and checks whether each way out leaves it so.
constexpr const char* kShownKey = "TUTORIAL_IDENTIKIT__DISPLAYED";
// An upper limit for stepUntil, which returns as soon as its condition holds. The seconds to spare
// allow for small shifts in timing without hiding a script that has stopped.
constexpr double kDemonstration = 45; // the whole script takes about 38 s

// Runs without graphics unless a test boots again with other settings. The harness is held by
// pointer so that boot() can replace it in the middle of a test, and the page pointer is only good
// after openTutorial() and until that page is left.
struct Tutorial : ::testing::Test {
    std::unique_ptr<Harness> harness;
    GameManager& manager = *GameManager::sharedInstance();
    TutorialScene* page = nullptr;

    void SetUp() override { boot({.graphics = false}); }
    void boot(const BootDef& def) {
        // The old harness is destroyed before the new one is built. Assigning the new one straight
        // away would construct it while the old one was still alive.
        harness.reset();
        harness = std::make_unique<Harness>(def);
        manager.resetChoices();
        // The manager outlives each test in the process, so its configuration may already be there
        // and is loaded only when missing.
        if (!manager.getCurrentConfig()) manager.initDressUpModelPackConfig();
        // What the hub chose before sending the player here.
        manager.setCurrentMode(GameManager::GAME_IDENTIKIT);
        manager.setDifficultyLevel(3);
        manager.setCurrentCharacterId(4);
        NUVRO_AudioEngine::sharedInstance()->reset();
        // Clearing the log here makes played() and lastStart() speak only of the current boot.
        eng::AudioEngine::getInstance()->clearLog();
    }
    void openTutorial() {
        eng::Scene* scene = TutorialScene::scene();
        ASSERT_NE(scene, nullptr);
        harness->run(scene);
        page = harness->findByType<TutorialScene>();
        ASSERT_NE(page, nullptr);
        harness->advance(0.5);
    }
    eng::Size window() const { return page->getScreenSize(); }
    /// A point of the page where no button is.
    eng::Vec2 somewhere() const { return {0.5f * window().width, 0.8f * window().height}; }
    int played(const std::string& file) const {
        int count = 0;
        for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
            count += record.file == file ? 1 : 0;
        return count;
    }
    // Later records overwrite earlier ones, so the last one in the log wins. A result of -1 means
    // the file was never played.
    double lastStart(const std::string& file) const {
        double start = -1;
        for (const eng::AudioPlayRecord& record : eng::AudioEngine::getInstance()->getLog())
            if (record.file == file) start = record.start;
        return start;
    }
    // Both signs are needed: the curtain shows that the page is really closing, and the scene type
    // shows where it leads. This is true at once, before the next scene appears.
    bool leavingFor(int sceneType) const {
        return page->getCurtain() != nullptr && page->getNextSceneType() == sceneType;
    }
};

TEST_F(Tutorial, TheFirstIdentikitOfTheHubOpensIt) {
    eng::SettingsStore::getInstance().setInt("TUTORIAL_STATE", 2);
    harness->run(manager.getScene(GameManager::SCENE_MAIN, false));
    MainScene* hub = harness->findByType<MainScene>();
    ASSERT_NE(hub, nullptr);
    harness->advance(3.0);
    // Calls the button's handler directly; the tap under test is the one inside the popup, which
    // goes through the real touch path.
    hub->buttonChallengeClicked(nullptr);
    ASSERT_NE(hub->getPopupIdentikit(), nullptr);
    harness->advance(1.0); // the popup opens
    NUVRO_Button* boy = nullptr;
    // The button is found by its tag among the panel's direct children. The cast gives null if
    // that child is of another type, and the check after the loop catches this as well as a
    // missing child.
    for (const auto& child : hub->getPopupIdentikit()->getPanel()->getChildren())
        if (child->getTag() == 1) boy = dynamic_cast<NUVRO_Button*>(child.get());
    ASSERT_NE(boy, nullptr);
    harness->tapNode(boy);
    ASSERT_TRUE(harness->stepUntil([&] { return harness->findByType<TutorialScene>(); }, 3.0));
    EXPECT_EQ(manager.getCurrentMode(), GameManager::GAME_IDENTIKIT);
}

TEST_F(Tutorial, ThePicturesWidthAndTiltFollowTheScreenShape) {
    struct Case {
        eng::Size window;
        float percent, degrees;
    };
    // The cases have height-to-width ratios of 1.33, 1.5, 1.78 and 2, plus a landscape window. The
    // width changes between 1.33 and 1.5, but the tilt only between 1.5 and 1.78, so the two have
    // separate limits. Landscape gets the values of the squarest portrait shape.
    for (const Case& c :
         {Case{{768, 1024}, 73, -3.5f}, Case{{540, 810}, 82, -3.5f}, Case{{540, 960}, 82, -3.3f},
          Case{{540, 1080}, 82, -3.3f}, Case{{1024, 768}, 73, -3.5f}}) {
        float percent = 0, degrees = 0;
        TutorialScene::pageLayout(c.window, percent, degrees);
        EXPECT_EQ(percent, c.percent) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(degrees, c.degrees) << c.window.width << "x" << c.window.height;
    }
    // The real page on a 1.5 window: the picture is 82 % of the width, tilted by -3.5.
    boot({.window = {540, 810}, .graphics = false});
    openTutorial();
    eng::Sprite* picture = page->getPagina();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTag(), TutorialScene::kTagPage);
    // That is 442.8 points. The scale is included because the picture's own content size does not
    // depend on the window.
    EXPECT_NEAR(picture->getContentSize().width * picture->getScaleX(), 0.82 * 540, 0.01);
    EXPECT_FLOAT_EQ(picture->getRotation(), -3.5f);
    EXPECT_EQ(picture->getContentSize().height, TutorialScene::kPageHeight);
    // The centre lies at x 284.2, a little right of the middle at 270, and at half the height.
    EXPECT_EQ(picture->getPosition(), (eng::Vec2{540 / 1.9f, 405}));
}

TEST_F(Tutorial, TheHandTapsThroughThePicturesAndPutsOnFivePiecesThenTheArrowLeads) {
    openTutorial();
    EXPECT_EQ(page->getPaginaCorrente(), 0);
    EXPECT_FALSE(page->getMano()->isVisible());
    EXPECT_FALSE(page->getBtnNext()->getEnabled());
    EXPECT_EQ(page->getBtnNext()->getOpacity(), 0);

    // A tap anywhere starts; the start button fades and goes, the hand shows.
    harness->tap(somewhere());
    EXPECT_TRUE(page->getTutorialIniziato());
    EXPECT_EQ(page->getCurtain(), nullptr);
    // Just longer than the one-second fade, after which the start button is removed and its
    // pointer on the page is null.
    harness->advance(1.1);
    EXPECT_EQ(page->getBtnTutorial(), nullptr);
    EXPECT_TRUE(page->getMano()->isVisible());

    // The five drops, where the hand lets go of each piece (pixels of the pictures).
    const std::vector<eng::Vec2> drops{page->scriptPoint(330, 283), page->scriptPoint(327, 332),
                                       page->scriptPoint(322, 226), page->scriptPoint(325, 536),
                                       page->scriptPoint(325, 413)};
    std::vector<int> pages{page->getPaginaCorrente()};
    std::vector<eng::Vec2> handAtDrop;
    int pieces = 0;
    bool tappedMidway = false;
    // The condition runs between frames and doubles as a recorder: it notes each change of picture
    // and, when the count of drop sounds rises, where the hand is at that moment. Reading the
    // position later would miss it, as the hand moves on.
    ASSERT_TRUE(harness->stepUntil(
        [&] {
            if (pages.back() != page->getPaginaCorrente())
                pages.push_back(page->getPaginaCorrente());
            if (played("pezzo_ok.mp3") > pieces) {
                ++pieces;
                handAtDrop.push_back(page->getMano()->getPosition());
            }
            // Six entries are reached when picture 7 shows, in the middle of the script. The flag
            // makes this a single tap, since the condition is met on many frames.
            if (!tappedMidway && pages.size() == 6) {
                // A tap during the demonstration changes nothing.
                tappedMidway = true;
                harness->tap(somewhere());
                if (page->getCurtain()) return true; // left the page: stop here
            }
            return page->getTutorialFinito();
        },
        kDemonstration));
    ASSERT_TRUE(tappedMidway);
    ASSERT_EQ(page->getCurtain(), nullptr) << "a tap during the demonstration left the page";
    // Picture 5 is not part of the sequence: the script goes from 4 straight to 6. The list starts
    // at 1 because recording began after the first tap had already replaced picture 0.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    ASSERT_EQ(handAtDrop.size(), drops.size());
    for (std::size_t i = 0; i < drops.size(); ++i) {
        EXPECT_NEAR(handAtDrop[i].x, drops[i].x, 0.5) << "piece " << i;
        EXPECT_NEAR(handAtDrop[i].y, drops[i].y, 0.5) << "piece " << i;
    }
    EXPECT_EQ(played("tap2.mp3"), 11); // six pictures opened, five pieces picked up
    EXPECT_EQ(played("wow.mp3"), 1);
    EXPECT_EQ(played("trombe.mp3"), 1);
    harness->advance(0.3);
    EXPECT_EQ(played("applausi.mp3"), 1);
    // The applause is due 0.2 s after the fanfare, which is why 0.3 s were let pass first. Both
    // starts fall on frame boundaries, so two frames of tolerance are allowed.
    EXPECT_NEAR(lastStart("applausi.mp3") - lastStart("trombe.mp3"), 0.2, 2 * Harness::kFrame);
    EXPECT_EQ(page->getMano()->getOpacity(), 0); // the hand faded on the final picture

    // The arrow shows and leads to the lab.
    EXPECT_TRUE(page->getBtnNext()->getEnabled());
    harness->advance(1.0);
    EXPECT_EQ(page->getBtnNext()->getOpacity(), 255);
    harness->tapNode(page->getBtnNext());
    EXPECT_TRUE(leavingFor(GameManager::SCENE_FREE_MODE));
    ASSERT_TRUE(harness->stepUntil([&] { return harness->findByType<FreeModeScene>(); }, 3.0));
    // The page is gone and with it the hand's frames.
    harness->step(2);
    EXPECT_EQ(harness->findByType<TutorialScene>(), nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("finger_up"), nullptr);
}

TEST_F(Tutorial, TheStartButtonStartsLikeATapAndASecondTapDoesNotLeave) {
    openTutorial();
    harness->tapNode(page->getBtnTutorial());
    EXPECT_TRUE(page->getTutorialIniziato());
    // At 0.3 s the button is still on the screen but fading, so a tap on its spot must neither
    // start again nor count as a tap to leave.
    harness->advance(0.3);
    harness->tap(page->getscreenMiddle()); // on the fading button
    EXPECT_EQ(page->getCurtain(), nullptr);
    harness->advance(1.0);
    EXPECT_EQ(page->getBtnTutorial(), nullptr);
    EXPECT_TRUE(page->getMano()->isVisible());
}

TEST_F(Tutorial, AfterTheEndATapAnywhereGoesToTheLab) {
    openTutorial();
    harness->tap(somewhere());
    ASSERT_TRUE(harness->stepUntil([&] { return page->getTutorialFinito(); }, kDemonstration));
    harness->tap(somewhere());
    EXPECT_TRUE(leavingFor(GameManager::SCENE_FREE_MODE));
}

TEST_F(Tutorial, SkipLeavesForTheLabAndTheBackKeyMakesTheTutorialDueAgain) {
    struct Case {
        const char* name;
        bool started;
        bool back;
        int next;
        bool shownAfter;
    };
    // The three cases share one harness and run in turn. Skipping leads to the lab with the flag
    // still true, whether or not the demonstration has begun; the back key leads to the hub and
    // sets it to false.
    for (const Case& c :
         {Case{"skip before the start", false, false, GameManager::SCENE_FREE_MODE, true},
          Case{"skip during the demonstration", true, false, GameManager::SCENE_FREE_MODE, true},
          Case{"back during the demonstration", true, true, GameManager::SCENE_MAIN, false}}) {
        SCOPED_TRACE(c.name);
        eng::SettingsStore::getInstance().setBool(kShownKey, true); // as the hub stores it
        openTutorial();
        if (c.started) {
            harness->tap(somewhere());
            // Eight seconds are well inside the demonstration, which the check below confirms, so
            // the exit interrupts a running script.
            harness->advance(8.0);
            ASSERT_FALSE(page->getTutorialFinito());
        }
        if (c.back)
            harness->pressBack();
        else
            harness->tapNode(page->getBtnSkip());
        EXPECT_TRUE(leavingFor(c.next));
        // The default passed here is true, so a false result can only come from a value that was
        // really stored, not from a missing key.
        EXPECT_EQ(eng::SettingsStore::getInstance().getBool(kShownKey, true), c.shownAfter);
        // Gives the change of scene time to finish before the next case opens a new tutorial.
        harness->advance(2.0);
    }
}

TEST_F(Tutorial, AMissingPictureKeepsTheOneShown) {
    openTutorial();
    eng::Sprite* shown = page->getPagina();
    // Tries both ways of changing the picture, at once and with a fade, with numbers that have no
    // picture. The pointer, the page number and the tagged node must all stay as they were.
    page->loadPage(99);
    page->loadPageFade(98);
    EXPECT_EQ(page->getPagina(), shown);
    EXPECT_EQ(page->getPaginaCorrente(), 0);
    EXPECT_EQ(harness->findByTag(TutorialScene::kTagPage), shown);
}

// One shape a process: the whole demonstration at each, looked at three times.
struct TutorialShapes : Tutorial, ::testing::WithParamInterface<eng::Size> {};

TEST_P(TutorialShapes, Screenshots) {
    const eng::Size size = GetParam();
    // Replaces the boot from SetUp, which had graphics off, because screenshots need a drawn
    // frame.
    boot({.window = size, .drawSteps = false});
    openTutorial();
    const std::string tag = test::shapeText(size);
    harness->advance(1.0);
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "/tutorial-start-" + tag + ".png"));
    harness->tap(somewhere());
    // Mid-drag of the eyes: 1 s fade, 2.6 + 1.1 s of taps, then 1 + 1 + 0.1 + 0.5 + 0.5 s.
    harness->advance(1.0 + 3.7 + 3.1);
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "/tutorial-drag-" + tag + ".png"));
    // Waits for the end by condition instead of by a fixed time; the extra second lets the arrow
    // finish fading in before the last picture.
    ASSERT_TRUE(harness->stepUntil([&] { return page->getTutorialFinito(); }, kDemonstration));
    harness->advance(1.0);
    EXPECT_TRUE(harness->screenshot(Harness::outputDir() + "/tutorial-end-" + tag + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialShapes, ::testing::ValuesIn(test::kScreenShapes),
                         test::shapeName);

} // namespace
} // namespace capecrew
