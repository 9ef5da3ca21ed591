// The score panel: the count up from 0, the celebration (applause, the new
// record's badge and fanfare or the previous best), objectives mode's
// "perfect", the tracking thresholds, and the two buttons that sleep for the
// first 1.5 s.

#include "game/minigames/GameOverLayer.h"
#include "NUVRO/NUVRO_AudioEngine.h"
#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Button.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "game/shell/GameManager.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Opens one panel per test and counts what its two buttons report. The choices, tracked events and
// sounds live in shared objects that outlast a test, so SetUp clears them; otherwise the counts
// would include events from earlier tests.
struct ScorePanel : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    int backs = 0, repeats = 0;
    // Owned by the scene, not by the fixture. Null until open is called.
    GameOverLayer* panel = nullptr;

    void SetUp() override {
        GameManager::sharedInstance()->resetChoices();
        NUVRO_Bridge::sharedBridge()->clearTrackedEvents();
        NUVRO_AudioEngine::sharedInstance()->reset();
        eng::AudioEngine::getInstance()->clearLog();
    }
    void TearDown() override { GameManager::sharedInstance()->resetChoices(); }
    // Sets every value before the scene runs, so the panel has them when its count starts. The
    // default id 3 has a tracking threshold of 1500, which the record tests rely on; animate false
    // skips the count.
    void open(int total, bool record, int best, int id = 3, bool animate = true) {
        panel = GameOverLayer::create("PopUp_Score.png", 90, animate);
        ASSERT_NE(panel, nullptr);
        panel->setIsRecord(record);
        panel->setRecordValue(best);
        panel->setIdMiniGame(id);
        panel->setPunteggioTotale(total);
        panel->setSelectorReleaseBackButton([this](eng::Ref* sender) {
            // The back callback gets no sender, whether a tap or the back key caused it.
            EXPECT_EQ(sender, nullptr);
            ++backs;
        });
        panel->setSelectorReleaseRestartButton([this](eng::Ref*) { ++repeats; });
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(panel);
        harness.run(scene);
    }
    // Counts every start of the file since SetUp cleared the log, so a sound played twice is
    // noticed.
    int played(const std::string& file) const {
        int count = 0;
        for (const auto& record : eng::AudioEngine::getInstance()->getLog())
            count += record.file == file ? 1 : 0;
        return count;
    }
    int tracked(const std::string& category) const {
        int count = 0;
        for (const auto& event : NUVRO_Bridge::sharedBridge()->trackedEvents())
            count += event.category == category ? 1 : 0;
        return count;
    }
};

TEST(ScoreCount, StepsAreAFiftiethOfTheTotalRoundedUpAndTheLastIsClamped) {
    // The step is the total divided by 50, rounded up. For 1001 it is 21: 47 steps reach 987, and
    // the 48th would give 1008 but is clamped to 1001. For 49 the step is 1, so it takes 49 steps.
    struct Case {
        int total, steps, firstStep;
    } cases[] = {{49, 49, 1}, {1000, 50, 20}, {1001, 48, 21}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        int counted = 0, steps = 0;
        EXPECT_EQ(GameOverLayer::nextCount(0, c.total), c.firstStep);
        // Ends only because each step is at least 1; a step rounded down to 0 would loop for ever
        // on totals under 50.
        while (counted < c.total) {
            counted = GameOverLayer::nextCount(counted, c.total);
            ++steps;
        }
        EXPECT_EQ(counted, c.total);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(ScoreCount, ARecordIsTrackedOnlyAboveItsGamesThreshold) {
    EXPECT_EQ(GameOverLayer::trackingThreshold(3), 1500);
    EXPECT_EQ(GameOverLayer::trackingThreshold(5), 50);
    EXPECT_EQ(GameOverLayer::trackingThreshold(6), 400);
    EXPECT_EQ(GameOverLayer::trackingThreshold(7), 2500);
    // A game without a threshold of its own gets 0.
    EXPECT_EQ(GameOverLayer::trackingThreshold(4), 0);
    EXPECT_EQ(GameOverLayer::trackingThreshold(99), 0);
}

TEST_F(ScorePanel, CountsUpThenShowsThePreviousBest) {
    open(1000, false, 1200);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "");
    // Still inside the first half second, before the count begins, so the label is empty and not
    // "0".
    harness.advance(0.45);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "");
    harness.advance(0.1); // started at 0.5 s: one step of 20 a frame
    // An assertion, because stoi throws on an empty string.
    ASSERT_FALSE(panel->getScoreLabel()->getString().empty());
    EXPECT_LE(std::stoi(panel->getScoreLabel()->getString()), 5 * 20);
    harness.advance(0.3);
    const int midway = std::stoi(panel->getScoreLabel()->getString());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1000);
    // The step for 1000 is 20, so any value shown on the way is a multiple of 20.
    EXPECT_EQ(midway % 20, 0);
    harness.advance(1.5);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "1000");
    EXPECT_EQ(panel->getRecordLabel()->getString(), "Record 1200");
    harness.advance(1.0);
    EXPECT_NEAR(panel->getRecordLabel()->getScale(), 1.0f, 0.05f);
    // Badge and previous best exclude each other: the one that does not apply stays at scale 0.
    EXPECT_FLOAT_EQ(panel->getNewRecordBadge()->getScale(), 0);
    EXPECT_EQ(played("applausi.mp3"), 1);
    EXPECT_EQ(played("trombe.mp3"), 0);
    EXPECT_EQ(tracked("End"), 1);
    EXPECT_FALSE(GameManager::sharedInstance()->getEnableStat());
}

TEST_F(ScorePanel, ANewRecordShowsItsBadgeWithAFanfare) {
    // One point above the threshold of 1500 for game 3, the lowest score whose record is tracked.
    // The step is 31, and the last one is clamped to 1501.
    open(1501, true, 900);
    harness.advance(3.0);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "1501");
    EXPECT_NEAR(panel->getNewRecordBadge()->getScale(), GameOverLayer::kNewRecordBadgeScale, 0.05f);
    EXPECT_FLOAT_EQ(panel->getRecordLabel()->getScale(), 0);
    EXPECT_EQ(played("trombe.mp3"), 1);
    ASSERT_EQ(tracked("Record"), 1);
    // The check above makes sure the list is not empty. The label carries the score as text.
    EXPECT_EQ(NUVRO_Bridge::sharedBridge()->trackedEvents()[0].label, "1501");
}

TEST_F(ScorePanel, ARecordAtTheThresholdIsNotTracked) {
    // Exactly at the threshold: the comparison is strict, so 1500 is still a record on the panel
    // but sends no record event.
    open(1500, true, 900);
    harness.advance(3.0);
    EXPECT_EQ(tracked("Record"), 0);
}

TEST_F(ScorePanel, AZeroScoreShowsZeroWithoutApplause) {
    // There is nothing to count up to, yet the label must still show "0" and the previous best
    // must still appear.
    open(0, false, 50);
    harness.advance(3.0);
    EXPECT_EQ(panel->getScoreLabel()->getString(), "0");
    EXPECT_EQ(panel->getCountedScore(), 0);
    EXPECT_EQ(played("applausi.mp3"), 0);
    EXPECT_EQ(panel->getRecordLabel()->getString(), "Record 50");
}

TEST_F(ScorePanel, WithoutTheCountItShowsPerfectAndApplaudsOnce) {
    // The last argument turns the count off. The score label then stays empty, and neither the
    // record nor the badge grows, although a total and a best were set.
    open(300, false, 10, 3, false);
    harness.advance(3.0);
    ASSERT_NE(panel->getPerfectPicture(), nullptr);
    EXPECT_TRUE(panel->getPerfectPicture()->isVisible());
    EXPECT_EQ(panel->getScoreLabel()->getString(), "");
    EXPECT_FLOAT_EQ(panel->getRecordLabel()->getScale(), 0);
    EXPECT_FLOAT_EQ(panel->getNewRecordBadge()->getScale(), 0);
    EXPECT_EQ(played("applausi.mp3"), 1);
}

TEST_F(ScorePanel, SlidesInFromTheRightToTheCentre) {
    open(10, false, 0);
    // Read before any time passes, while the panel is still beyond the right edge of the screen.
    const eng::Vec2 start = panel->getPanelImage()->getPosition();
    EXPECT_GT(start.x, panel->getScreenSize().width);
    harness.advance(1.5);
    EXPECT_NEAR(panel->getPanelImage()->getPositionX(), 0.5f * panel->getScreenSize().width, 1);
    EXPECT_NEAR(panel->getPanelImage()->getBoundingBox().size.width,
                0.9f * panel->getScreenSize().width, 0.5f);
}

TEST_F(ScorePanel, ButtonsSleepForTheFirstSecondAndAHalf) {
    open(10, false, 0);
    harness.advance(1.2);
    // At 1.2 s both buttons are asleep. These taps are dropped, not kept for later: the count is
    // 1, not 2, after the next back tap at about 1.7 s.
    harness.tapNode(panel->getBackButton());
    harness.tapNode(panel->getRepeatButton());
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(repeats, 0);
    harness.advance(0.5);
    harness.tapNode(panel->getBackButton());
    EXPECT_EQ(backs, 1);
    EXPECT_NE(panel->getParent(), nullptr); // back leaves the panel where it is
    // Repeat takes the panel out of the scene, which may hold its last reference. This one keeps
    // the panel alive so that its parent can still be read.
    eng::RefPtr<GameOverLayer> keep(panel);
    harness.tapNode(panel->getRepeatButton());
    EXPECT_EQ(repeats, 1);
    harness.advance(1.0);
    EXPECT_EQ(panel->getParent(), nullptr); // repeat closes it
}

TEST_F(ScorePanel, TheBackKeyWorksAsTheBackButtonOnceAwake) {
    open(10, false, 0);
    harness.advance(1.0);
    harness.pressBack();
    EXPECT_EQ(backs, 0);
    // Brings the panel to about 1.6 s, just past the 1.5 s sleep that also holds back the key.
    harness.advance(0.6);
    harness.pressBack();
    EXPECT_EQ(backs, 1);
    harness.advance(1.0);
    EXPECT_NE(panel->getParent(), nullptr); // the panel stays up while the owner leaves
    EXPECT_FALSE(panel->isClosing());
}

// At every screen shape a new record's badge, once grown, covers neither a
// four-digit score nor the banner, and stays on the panel.
TEST(ScorePanelLayout, TheNewRecordBadgeLeavesTheScoreInSight) {
    for (const eng::Size window :
         {eng::Size{768, 1024}, eng::Size{540, 960}, eng::Size{540, 1080}}) {
        // Built inside the loop, because the window size is fixed when the harness starts.
        // Graphics are not turned off here, unlike in the fixture above.
        Harness harness{BootDef{.window = window}};
        GameManager::sharedInstance()->resetChoices();
        GameOverLayer* panel = GameOverLayer::create("PopUp_Score.png", 90, true);
        ASSERT_NE(panel, nullptr);
        panel->setIsRecord(true);
        // Four wide digits make the score box about as large as it gets. The step is 178, so the
        // count takes 50 steps and ends clamped from 8900 to 8888.
        panel->setPunteggioTotale(8888);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(panel);
        harness.run(scene);
        // Long enough for the count to finish and the badge to reach its full size; a badge still
        // growing would have a smaller box.
        harness.advance(5.0);
        ASSERT_EQ(panel->getScoreLabel()->getString(), "8888");
        // Both boxes are in the panel picture's own pixels.
        const eng::Rect badge = panel->getNewRecordBadge()->getBoundingBox();
        const eng::Rect score = panel->getScoreLabel()->getBoundingBox();
        const eng::Size picture = panel->getPanelImage()->getContentSize();
        // Empty boxes would pass the overlap check below without proving anything, so both widths
        // must be above 0.
        EXPECT_GT(score.size.width, 0);
        EXPECT_GT(badge.size.width, 0);
        EXPECT_FALSE(badge.intersectsRect(score)) << window.width << "x" << window.height;
        EXPECT_GE(badge.getMinX(), 0);
        EXPECT_LE(badge.getMaxX(), picture.width);
        // Under the banner, which takes the picture's top quarter.
        EXPECT_LE(badge.getMaxY(), 0.76f * picture.height);
        // A plain TEST has no TearDown, so each round resets the shared choices itself.
        GameManager::sharedInstance()->resetChoices();
    }
}

} // namespace
} // namespace capecrew
