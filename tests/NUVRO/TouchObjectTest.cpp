// Touch objects: which touches they claim, what they report and when.

#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_ScrollTouchObject.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "NUVRO/NUVRO_TouchObjectShadow.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

/// Records every report of one object.
struct Reports {
    int pressed = 0, hold = 0, release = 0, cancelled = 0;
    // The callbacks hold this object's address, so a Reports must stay where it is and outlive the
    // touches it watches. Assigning {} to it zeroes the counts without moving it.
    void watch(NUVRO_TouchObject* object) {
        object->setSelectorPressed([this](eng::Ref*) { ++pressed; });
        object->setSelectorHold([this](eng::Ref*) { ++hold; });
        object->setSelectorRelease([this](eng::Ref*) { ++release; });
        object->setSelectorCancelled([this](eng::Ref*) { ++cancelled; });
    }
};

/// A touch object that counts its release hook (called even when the release is not reported).
class CountingObject : public NUVRO_TouchObject {
  public:
    static CountingObject* create(const std::string& file) {
        return build<CountingObject>([&](CountingObject* o) { return o->initWithFileName(file); });
    }
    void eventReleasedInternal(eng::Touch*) override { ++releasedHooks; }
    int releasedHooks = 0;
};

// Most tests touch the square, whose reports are counted from the start, and add further objects
// beside, above or below it. The stage owns whatever add() puts there, so plain pointers are
// enough until a test takes an object off again.
struct TouchObjects : StageTest {
    NUVRO_TouchObject* square = nullptr; // 100 x 100 at (100..200, 100..200)
    Reports reports;
    // The order matters: the base creates the stage, and the picture must be in the cache before
    // an object can be created from its name.
    void SetUp() override {
        StageTest::SetUp();
        addSolidPicture("square.png", 100, 100);
        square = add(NUVRO_TouchObject::create("square.png"), {150, 150});
        reports.watch(square);
    }
    // The position is set before the object joins the stage, so it enters at its final place. A
    // higher z lies on top and is offered touches first.
    template <class T> T* add(T* object, eng::Vec2 at, int z = 0) {
        EXPECT_NE(object, nullptr);
        object->setPosition(at);
        stage->addChild(object, z);
        return object;
    }
    /// A listener below everything that counts the touches nobody swallowed.
    int* countTouchesBelow() {
        // Call this at most once in a test: owned holds a single counter, and a second call would
        // free the first while its listener still points to it.
        auto* count = new int(0);
        owned.reset(count);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // The comma counts the touch and then returns true to claim it.
        listener->onTouchBegan = [count](eng::Touch*, eng::Event*) { return ++*count, true; };
        // A positive priority comes after all scene-graph listeners, so only touches they let
        // through arrive here.
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener, 10);
        return count;
    }
    std::unique_ptr<int> owned;
};

TEST_F(TouchObjects, ASecondFingerIsNotClaimedWhileTheFirstIsFollowed) {
    harness.touchDown({150, 150}, 1);
    // Also inside the square, so it is turned down because of the first finger and not because of
    // its place.
    harness.touchDown({160, 160}, 2);
    EXPECT_EQ(square->getCurrTouchId(), 1);
    harness.touchUp({160, 160}, 2); // not followed: nothing
    EXPECT_EQ(reports.release, 0);
    EXPECT_TRUE(square->getIsPressed());
    harness.touchUp({150, 150}, 1);
    EXPECT_EQ(reports.pressed, 1);
    EXPECT_EQ(reports.release, 1);
    EXPECT_EQ(square->getCurrTouchId(), -1);
}

TEST_F(TouchObjects, HoldFiresOnceAfterItsDelayAndNotForAShorterPress) {
    harness.touchDown({150, 150});
    harness.advance(1.2);
    harness.touchUp({150, 150});
    // Brings the time since the press to 1.7 s, past the hold delay, to show that the release
    // dropped the pending hold.
    harness.advance(0.5);
    EXPECT_EQ(reports.hold, 0);
    EXPECT_EQ(reports.release, 1);

    harness.touchDown({150, 150});
    // The delay lies between the 1.2 s of the short press and this 1.31 s.
    harness.advance(1.31);
    EXPECT_EQ(reports.hold, 1);
    harness.advance(2.0);
    EXPECT_EQ(reports.hold, 1);
    harness.touchUp({150, 150});
    // A press that was reported as a hold still reports its release.
    EXPECT_EQ(reports.release, 2);
}

TEST_F(TouchObjects, DraggingOutReleasesWithoutReportUnlessInsideCheckIsOff) {
    auto* counting = add(CountingObject::create("square.png"), {400, 150});
    Reports countingReports;
    countingReports.watch(counting);
    for (bool disableCheck : {false, true}) {
        SCOPED_TRACE(disableCheck);
        // With the check off, a release outside the object is reported as well. The hook runs once
        // either way, so subclasses can tidy up there whatever the callers hear.
        counting->setDisableCheckTouchInside(disableCheck);
        countingReports = {};
        countingReports.watch(counting);
        counting->releasedHooks = 0;
        harness.touchDown({400, 150});
        // The object covers y 100 to 200, so this point is 100 above its edge. Leaving ends the
        // pressed state and drops the hold, but the finger is still followed until it lifts.
        harness.touchMove({400, 300}); // out of the object
        EXPECT_FALSE(counting->getIsPressed());
        harness.advance(1.5); // a hold would have fired by now
        harness.touchUp({400, 300});
        EXPECT_EQ(countingReports.release, disableCheck ? 1 : 0);
        EXPECT_EQ(countingReports.hold, 0);
        EXPECT_EQ(counting->releasedHooks, 1);
        EXPECT_FALSE(counting->getIsPressed());
        EXPECT_EQ(counting->getCurrTouchId(), -1);
    }
}

TEST_F(TouchObjects, DisabledObjectBlocksOnlyWhenNotPassThrough) {
    int* below = countTouchesBelow();
    // Disabled but not passing through: the object swallows the touch in silence, so it reports
    // nothing and nothing arrives below.
    square->setEnabled(false);
    harness.tap({150, 150});
    EXPECT_EQ(*below, 0);
    EXPECT_EQ(reports.pressed + reports.release, 0);
    square->setNotPassThrough(false);
    harness.tap({150, 150});
    EXPECT_EQ(*below, 1);
    EXPECT_EQ(reports.pressed + reports.release, 0);
}

TEST_F(TouchObjects, AnInvisibleObjectTakesNoTouchButAFadedOneDoes) {
    int* below = countTouchesBelow();
    // Touches depend on visibility and not on opacity: at opacity 0 the object still claims the
    // tap.
    square->setOpacity(0);
    harness.tap({150, 150});
    EXPECT_EQ(reports.release, 1);
    square->setVisible(false);
    harness.tap({150, 150});
    EXPECT_EQ(reports.release, 1);
    // Only the second tap got through; the faded square had swallowed the first.
    EXPECT_EQ(*below, 1);
}

TEST_F(TouchObjects, UnregisteredObjectsHearNothingUntilAddedBack) {
    auto* late = NUVRO_TouchObject::create("square.png");
    // Set before the object enters the stage, because entering is what would register it.
    late->setDisableDispatcher(true);
    Reports lateReports;
    lateReports.watch(late);
    add(late, {400, 400}, 1);
    harness.tap({400, 400});
    EXPECT_EQ(lateReports.release, 0);
    late->addToDispatcher();
    harness.tap({400, 400});
    EXPECT_EQ(lateReports.release, 1);
    late->removeFromDispatcher();
    EXPECT_TRUE(late->getDisableDispatcher());
    harness.tap({400, 400});
    EXPECT_EQ(lateReports.release, 1);
}

// Both objects cover the same spot and the fixed one is drawn below, so by drawing order the
// square would win. The negative number puts the lower one first instead, and it swallows the tap.
// The RefPtr keeps it alive through the two removals.
TEST_F(TouchObjects, FixedPriorityObjectsAreServedByTheirNumberAndLeaveWithTheStage) {
    eng::RefPtr<NUVRO_TouchObject> first =
        add(NUVRO_TouchObject::create("square.png"), {150, 150}, -5); // drawn below
    Reports firstReports;
    firstReports.watch(first);
    first->setPriorityTouch(-2);
    first->removeFromParent();
    stage->addChild(first.get(), -5); // enters again with its fixed priority
    harness.tap({150, 150});
    EXPECT_EQ(firstReports.release, 1); // before every scene-graph listener
    EXPECT_EQ(reports.release, 0);
    first->removeFromParent();
    // A fixed-priority listener has no place in the scene graph, so it must be unregistered on
    // leaving or it would go on taking touches meant for the square.
    EXPECT_FALSE(first->getTouchListener()->isRegistered());
    harness.tap({150, 150});
    EXPECT_EQ(reports.release, 1);
}

TEST_F(TouchObjects, APanelOpeningDuringAPressSilencesItsEnd) {
    harness.touchDown({150, 150});
    // Posted between down and up. The press was already reported, but its release must stay silent
    // while the state is still cleared; a leftover touch id would keep the square from claiming
    // the next touch.
    eng::NotificationCenter::getInstance().postNotification(kNotifyDisablePropagateEvent, stage);
    harness.touchUp({150, 150});
    EXPECT_EQ(reports.pressed, 1);
    EXPECT_EQ(reports.release, 0);
    EXPECT_FALSE(square->getIsPressed());
    EXPECT_EQ(square->getCurrTouchId(), -1);
    harness.tap({150, 150}); // the next touch reports again
    EXPECT_EQ(reports.release, 1);
}

// A cancelled touch ends on its own path, but it clears the followed id just as a release does.
TEST_F(TouchObjects, CancelReportsCancelWithoutRelease) {
    harness.touchDown({150, 150});
    harness.touchCancel({150, 150});
    EXPECT_EQ(reports.cancelled, 1);
    EXPECT_EQ(reports.release, 0);
    EXPECT_EQ(square->getCurrTouchId(), -1);
}

// Each factory answers a missing file, a null frame or an unknown frame name with null, so callers
// have to check the result.
TEST_F(TouchObjects, AMissingPictureGivesNoObject) {
    EXPECT_EQ(NUVRO_TouchObject::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(NUVRO_TouchObject::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(NUVRO_TouchObjectShadow::createWithSpriteFrameName("no_such_frame"), nullptr);
}

TEST_F(TouchObjects, ShowingTheShadowTwiceKeepsOneShadow) {
    auto* lifted = add(NUVRO_TouchObjectShadow::create("square.png"), {400, 400});
    lifted->showShadow();
    harness.advance(0.2);
    ASSERT_NE(lifted->getShadow(), nullptr);
    EXPECT_EQ(lifted->getShadow()->getOpacity(), 60);
    EXPECT_EQ(lifted->getShadow()->getColor(), (eng::Color3B{20, 20, 20}));
    EXPECT_EQ(lifted->getShadow()->getPosition(), (eng::Vec2{2, -2}));
    lifted->hideShadow();
    harness.advance(0.2);
    // Hiding fades the shadow to 1 and keeps it as a child. The next showShadow() fades the same
    // node back up, which is why there is still one child at the end.
    EXPECT_EQ(lifted->getShadow()->getOpacity(), 1);
    lifted->showShadow();
    harness.advance(0.2);
    EXPECT_EQ(lifted->getChildrenCount(), 1u);
    EXPECT_EQ(lifted->getShadow()->getOpacity(), 60);
}

TEST_F(TouchObjects, AScrollObjectGreysWhilePressedAndCanWaitForItsStrip) {
    // The second argument decides who delivers touches: true takes them from the engine, false
    // leaves that to the strip.
    auto* piece = add(NUVRO_ScrollTouchObject::create("square.png", true), {400, 400});
    piece->setPressEffectEnabled(true);
    harness.touchDown({400, 400});
    harness.advance(0.2);
    EXPECT_EQ(piece->getColor(), (eng::Color3B{155, 155, 155}));
    harness.touchUp({400, 400});
    harness.advance(0.2);
    EXPECT_EQ(piece->getColor(), eng::Color3B::white());

    auto* fed = add(NUVRO_ScrollTouchObject::create("square.png", false), {400, 700});
    Reports fedReports;
    fedReports.watch(fed);
    harness.tap({400, 700});
    EXPECT_EQ(fedReports.pressed, 0); // the strip, not the engine, feeds it
}

// The transparent-pixel test reads the picture back, so it needs real drawing.
struct TransparentCorners : StageTest {
    // Passes a default BootDef in place of StageTest's, which turns graphics off.
    TransparentCorners() : StageTest(BootDef{}) {}
};

TEST_F(TransparentCorners, ATouchOnATransparentCornerPassesThroughToWhatLiesBelow) {
    // 100 x 100, clear in the top-left 40 x 40 corner.
    addPicture("cornered.png", 100, 100,
               [](int x, int y) { return x < 40 && y < 40 ? kClear : kRed; });
    addSolidPicture("under.png", 200, 200);
    auto* under = NUVRO_TouchObject::create("under.png");
    under->setPosition({150, 150});
    stage->addChild(under, 0);
    auto* top = NUVRO_TouchObject::create("cornered.png");
    top->setPosition({150, 150}); // spans 100..200; the clear corner is x 100..140, y 160..200
    top->setDiscardTouchOnAlphaChannel(true);
    stage->addChild(top, 1);
    Reports underReports, topReports;
    underReports.watch(under);
    topReports.watch(top);

    // 10 from the left edge and 10 from the top, so inside the clear 40 x 40 corner.
    harness.tap({110, 190});
    EXPECT_TRUE(top->getIsLastTouchOnAlphaChannel());
    EXPECT_EQ(topReports.release, 0);
    EXPECT_EQ(underReports.release, 1);

    // 80 from the left and 80 from the top, on the red part: the top object keeps this touch.
    harness.tap({180, 120});
    EXPECT_FALSE(top->getIsLastTouchOnAlphaChannel());
    EXPECT_EQ(topReports.release, 1);
    EXPECT_EQ(underReports.release, 1);

    // Scaled and rotated, the corner is still found in the picture's own space.
    top->setScale(2);
    top->setRotation(180); // the clear corner now lies bottom-right: x 170..250, y 50..130
    // The offset from the centre is (90, -90). Undoing the half turn gives (-90, 90), and halving
    // it gives (-45, 45), which is 5 from the left and 5 from the top: clear again.
    harness.tap({240, 60});
    EXPECT_TRUE(top->getIsLastTouchOnAlphaChannel());
    EXPECT_EQ(underReports.release, 2);
    // Finding the pixel must not leave a trace on the object's own scale or rotation.
    EXPECT_EQ(top->getScale(), 2); // the object is left as it was
    EXPECT_EQ(top->getRotation(), 180);
}

} // namespace
