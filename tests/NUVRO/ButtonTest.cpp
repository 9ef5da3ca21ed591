// Buttons: tap sounds, press looks and their guard, switch and radio modes,
// and the double-confirm button's timeline.

#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_ButtonDoubleConfirm.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

// Taps and holds buttons at known points and checks sounds, looks and state after chosen stretches
// of time. Buttons supplies the pictures and add(), which puts a button on the stage where the
// test will touch it; DoubleConfirm builds on that with one button and a count of its
// confirmations. The audio log grows through a test, so a check either expects the whole history
// or follows a clearLog().
const std::string kPress = NUVRO_Button::kSoundPress;
const std::string kRelease = NUVRO_Button::kSoundRelease;

struct Buttons : StageTest {
    void SetUp() override {
        StageTest::SetUp();
        addSolidPicture("btn.png", 80, 60);
        addSolidPicture("btn_on.png", 80, 60, kRed);
        addSolidPicture("wide.png", 200, 60);
    }
    // Returns the pointer with its own type, so a subclass such as the double-confirm button keeps
    // its methods at the call site. The default place is the point most tests touch.
    template <class T> T* add(T* button, eng::Vec2 at = {150, 150}) {
        EXPECT_NE(button, nullptr);
        button->setPosition(at);
        stage->addChild(button);
        return button;
    }
};

TEST_F(Buttons, PressAndReleasePlayTheTwoPartsOrTheButtonsOwnSound) {
    // The three buttons stand far enough apart for their 80 by 60 pictures not to overlap, so each
    // touch reaches just one of them.
    auto* plain = add(NUVRO_Button::create("btn.png"), {100, 100});
    auto* own = add(NUVRO_Button::create("btn.png", "", "pop.mp3"), {300, 100});
    auto* silent = add(NUVRO_Button::create("btn.png"), {100, 400});
    silent->setNoSound(true);
    harness.touchDown({100, 100});
    EXPECT_EQ(playedFiles(), std::vector<std::string>{kPress});
    harness.touchUp({100, 100});
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{kPress, kRelease}));
    // The release animation has to end and the log has to be emptied, or the next check would also
    // see the sounds of the first button.
    harness.advance(0.2);
    eng::AudioEngine::getInstance()->clearLog();
    harness.tap({300, 100});
    EXPECT_EQ(playedFiles(), std::vector<std::string>{"pop.mp3"});
    eng::AudioEngine::getInstance()->clearLog();
    harness.tap({100, 400});
    EXPECT_TRUE(playedFiles().empty());
    (void)plain, (void)own;
}

TEST_F(Buttons, APressDuringThePressAnimationGivesNoSecondSoundOrAnimation) {
    auto* button = add(NUVRO_Button::create("btn.png"));
    // A button's own sound plays once per tap, so counting it counts the presses that were
    // accepted.
    button->setSoundTap("pop.mp3");
    harness.touchDown({150, 150});
    harness.touchUp({150, 150}); // the release animation (0.1 s) starts
    harness.step();
    harness.touchDown({150, 150}); // still animating: ignored
    EXPECT_EQ(playCount("pop.mp3"), 1u);
    harness.touchUp({150, 150});
    harness.advance(0.2);
    // Back at full size: the ignored press has not left the button shrunk.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    harness.touchDown({150, 150}); // settled: a new press counts
    EXPECT_EQ(playCount("pop.mp3"), 2u);
}

TEST_F(Buttons, PressEffectsAndTheirFactors) {
    struct Case {
        const char* picture;
        int effect;
        float restScale;
        float pressedScale; // 0: the scale does not change
    };
    // A quarter of the 540-point window is 135: the wide picture is a large button.
    const Case cases[] = {{"btn.png", NUVRO_Button::PRESS_EFFECT_SCALE, 1, 0.95f},
                          {"wide.png", NUVRO_Button::PRESS_EFFECT_SCALE, 1, 0.985f},
                          {"btn.png", NUVRO_Button::PRESS_EFFECT_SCALE, 2, 1.97f}, // 160 > 135
                          {"btn.png", NUVRO_Button::PRESS_EFFECT_ELASTIC, 1, 0.95f},
                          {"btn.png", NUVRO_Button::PRESS_EFFECT_TINT, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " effect " + std::to_string(c.effect));
        auto* button = NUVRO_Button::create(c.picture);
        button->setEffect(c.effect);
        // Set before the press, because the release has to return to this scale and not to 1.
        button->setScale(c.restScale);
        add(button, {270, 500});
        harness.touchDown({270, 500});
        harness.advance(0.3);
        if (c.pressedScale > 0) {
            EXPECT_NEAR(button->getScaleX(), c.pressedScale, 1e-4);
        } else {
            EXPECT_EQ(button->getColor(), (eng::Color3B{155, 155, 155}));
            EXPECT_FLOAT_EQ(button->getScaleX(), c.restScale);
        }
        harness.touchUp({270, 500});
        harness.advance(0.3);
        EXPECT_NEAR(button->getScaleX(), c.restScale, 1e-4);
        EXPECT_EQ(button->getColor(), eng::Color3B::white());
        // Each case uses the same point, so the old button must go before the next one is touched
        // there.
        button->removeFromParent();
    }
}

TEST_F(Buttons, TheSecondPictureReplacesTheButtonWhilePressed) {
    auto* button = add(NUVRO_Button::create("btn.png", "btn_on.png", ""));
    ASSERT_NE(button->getSecondSprite(), nullptr);
    EXPECT_FALSE(button->getSecondSprite()->isVisible());
    // No step or advance follows the touches in this test: the pictures must swap as part of the
    // touch itself.
    harness.touchDown({150, 150});
    EXPECT_TRUE(button->getSecondSprite()->isVisible());
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f); // no animation with a second picture
    harness.touchUp({150, 150});
    EXPECT_FALSE(button->getSecondSprite()->isVisible());
    EXPECT_EQ(button->getOpacity(), 255);
    // A second picture that cannot be loaded makes the whole creation fail instead of giving a
    // button without a pressed look.
    EXPECT_EQ(NUVRO_Button::create("btn.png", "no_such_picture.png", ""), nullptr);
}

TEST_F(Buttons, SwitchModeTogglesOnEachPress) {
    auto* button = add(NUVRO_Button::create("btn.png", "btn_on.png", ""));
    button->setSwitchModality(true);
    harness.tap({150, 150});
    EXPECT_TRUE(button->getSwitchState());
    EXPECT_TRUE(button->getSecondSprite()->isVisible()); // stays pressed after the release
    harness.tap({150, 150});
    EXPECT_FALSE(button->getSwitchState());
    EXPECT_FALSE(button->getSecondSprite()->isVisible());
    // Setting the state from code must update the picture too, just as a tap does.
    button->setSwitchState(true);
    EXPECT_TRUE(button->getSecondSprite()->isVisible());
}

TEST_F(Buttons, ARadioButtonHandsItsStateToTheOthers) {
    auto* a = add(NUVRO_Button::create("btn.png", "btn_on.png", ""), {100, 150});
    auto* b = add(NUVRO_Button::create("btn.png", "btn_on.png", ""), {300, 150});
    // Both buttons get the same list, themselves included, so the hand-over has to cope with
    // finding the tapped button in it.
    for (NUVRO_Button* button : {a, b}) {
        button->setSwitchModality(true);
        button->setRadioButtons({a, b});
    }
    a->setSwitchState(true);
    // Only a button that is on reacts to a tap, by passing its state on. This is the reverse of
    // common radio buttons, where tapping an unselected one selects it.
    harness.tap({300, 150}); // b is off: nothing changes
    EXPECT_TRUE(a->getSwitchState());
    EXPECT_FALSE(b->getSwitchState());
    harness.tap({100, 150}); // a is on: it turns off and b on
    EXPECT_FALSE(a->getSwitchState());
    EXPECT_TRUE(b->getSwitchState());
    EXPECT_FALSE(a->getSecondSprite()->isVisible());
    EXPECT_TRUE(b->getSecondSprite()->isVisible());
}

struct DoubleConfirm : Buttons {
    NUVRO_ButtonDoubleConfirm* back = nullptr;
    int confirmed = 0;
    void SetUp() override {
        Buttons::SetUp();
        back = add(NUVRO_ButtonDoubleConfirm::create("btn.png"));
        back->setSelectorDoubleConfirm([this](eng::Ref*) { ++confirmed; });
    }
};

TEST_F(DoubleConfirm, TwoTapsOneSecondApartConfirmOnceAndStayActive) {
    EXPECT_EQ(back->getOpacity(), NUVRO_ButtonDoubleConfirm::kSleepingOpacity);
    harness.tap({150, 150});
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_ACTIVE);
    EXPECT_EQ(back->getOpacity(), 255);
    // The 4 seconds count from the first tap. The pauses of 1.0, 2.5 and 0.5 seconds plus the taps
    // themselves go just past them; if the second tap restarted the time, only about 3 seconds
    // would have passed at the end and the button would still be active.
    harness.advance(1.0);
    harness.tap({150, 150});
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_ACTIVE);
    // Two taps give four sounds, so confirming adds none of its own.
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{kPress, kRelease, kPress, kRelease}));
    harness.advance(2.5); // 3.6 s after the first tap: still awake
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_ACTIVE);
    harness.advance(0.5); // the 4 s are over
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_NORMAL);
    EXPECT_EQ(back->getOpacity(), NUVRO_ButtonDoubleConfirm::kSleepingOpacity);
    // The scale gets a moment to settle after the button falls asleep.
    harness.advance(0.2);
    EXPECT_NEAR(back->getScaleX(), 1.0f, 1e-4);
}

TEST_F(DoubleConfirm, TwoTapsFiveSecondsApartConfirmNothing) {
    harness.tap({150, 150});
    // Five seconds exceed the 4-second limit, so the first tap is forgotten and the next one
    // counts as a first tap again.
    harness.advance(5.0);
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_NORMAL);
    harness.tap({150, 150}); // a new cycle
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_ACTIVE);
    harness.advance(1.0);
    harness.tap({150, 150});
    EXPECT_EQ(confirmed, 1);
}

TEST_F(DoubleConfirm, ASecondPressHeldPastTheTimeOutConfirmsAndSleeps) {
    harness.tap({150, 150});
    // 3.0 + 1.5 = 4.5 seconds pass the limit during the second press. The button may not fall
    // asleep under the finger; the release first confirms and then goes straight to the normal
    // state, without waiting for another frame.
    harness.advance(3.0);
    harness.touchDown({150, 150});
    harness.advance(1.5); // the 4 s run out while the finger is down
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_PRESSED2);
    harness.touchUp({150, 150});
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(back->getState(), NUVRO_ButtonDoubleConfirm::STATE_NORMAL);
    EXPECT_EQ(back->getOpacity(), NUVRO_ButtonDoubleConfirm::kSleepingOpacity);
}

} // namespace
