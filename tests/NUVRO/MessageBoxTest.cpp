// Message boxes: layout, answers, the back key, auto-close with and without
// a second message, and the layer's helpers that open them.

#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_LabelTTF.h"
#include "NUVRO/NUVRO_MessageBox.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/ui/NineSliceSprite.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

/// A layer that counts back presses and the time-outs of its boxes.
class Host : public NUVRO_Layer {
  public:
    static Host* create() { return eng::createAutoreleased<Host>(); }
    void onKeyReleased(eng::KeyCode key, eng::Event*) override {
        if (key == eng::KeyCode::Back) ++backs;
    }
    void eventTimeoutMessageBox(eng::Ref*) override { ++timeouts; }
    int backs = 0, timeouts = 0;
};

struct Boxes : StageTest {
    eng::RefPtr<Host> host; // kept: a box may take its layer off the stage
    std::vector<std::string> answers;
    void SetUp() override {
        StageTest::SetUp();
        host = Host::create();
        stage->addChild(host);
    }
    /// A box with the given buttons, its callbacks noted in answers, on the host at z 103.
    NUVRO_MessageBox* open(const std::string& yes, const std::string& no) {
        NUVRO_MessageBox* box =
            NUVRO_MessageBox::create("Save the hero?", "popupmessage.png", 60, yes, no);
        // An ASSERT would not compile here, since it returns without a value and this method
        // returns a pointer.
        EXPECT_NE(box, nullptr);
        watch(box);
        host->addChild(box, 103);
        return box;
    }
    // All four callbacks append to one list, so a test can check their order as well as which of
    // them ran.
    void watch(NUVRO_MessageBox* box) {
        box->setYesButtonPressedSelector([this](eng::Ref*) { answers.push_back("yes"); });
        box->setNoButtonPressedSelector([this](eng::Ref*) { answers.push_back("no"); });
        box->setTimeoutSelector([this](eng::Ref*) { answers.push_back("timeout"); });
        box->setClosePanelSelector([this](eng::Ref*) { answers.push_back("close"); });
    }
    void tapButton(NUVRO_Button* button) { harness.tapNode(button); }
};

TEST_F(Boxes, TwoButtonsSitUnderTheTextAndTheBoxIsSixtyPercentWide) {
    eng::RefPtr<NUVRO_MessageBox> box = open("btnok.png", "btncancel.png");
    EXPECT_EQ(box->getTag(), NUVRO_MessageBox::kTag);
    eng::NineSliceSprite* panel = box->getPanel();
    const eng::Size s = panel->getContentSize();
    // The window is 540 wide, so 60 percent is 324 points on screen. The content size is unscaled
    // and has to be multiplied by the panel's scale.
    EXPECT_NEAR(panel->getScale() * s.width, 0.6f * 540, 1e-3);
    NUVRO_Button* yes = box->getYesButton();
    NUVRO_Button* no = box->getNoButton();
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // The buttons are placed in the panel's own unscaled coordinates, 0.22 of the width to either
    // side of the middle.
    EXPECT_NEAR(yes->getPositionX(), 0.72f * s.width, 1e-3);
    EXPECT_NEAR(no->getPositionX(), 0.28f * s.width, 1e-3);
    EXPECT_FLOAT_EQ(yes->getPositionY(), no->getPositionY());
    NUVRO_LabelTTF* label = box->getLabel();
    EXPECT_EQ(label->getColor(), eng::Color3B::white());
    // The row is 36 points under the text; both fit inside the box.
    const float labelBottom = label->getPositionY() - 0.5f * label->getContentSize().height;
    // Positions are the centres of the nodes, so half a height leads to an edge.
    const float yesTop = yes->getPositionY() + 0.5f * yes->getContentSize().height;
    EXPECT_NEAR(labelBottom - yesTop, 36, 1e-3);
    EXPECT_GT(yes->getPositionY() - 0.5f * yes->getContentSize().height, 0);
    EXPECT_LT(label->getPositionY() + 0.5f * label->getContentSize().height, s.height);

    // Without a picture for yes there are no buttons at all, even when one is named for no.
    NUVRO_MessageBox* noYes =
        NUVRO_MessageBox::create("x", "popupmessage.png", 60, "", "btncancel.png");
    ASSERT_NE(noYes, nullptr);
    EXPECT_EQ(noYes->getYesButton(), nullptr);
    EXPECT_EQ(noYes->getNoButton(), nullptr);
    EXPECT_EQ(NUVRO_MessageBox::create("x", "no_such_picture.png", 60), nullptr);
}

TEST_F(Boxes, AnAnswerCallsBackThenClosesAtOnceAndTheBoxSlidesAway) {
    eng::RefPtr<NUVRO_MessageBox> box = open("btnok.png", "btncancel.png");
    // The box takes about a second to arrive; after 1.1 it rests in the middle of the 540 x 960
    // window.
    harness.advance(1.1);
    EXPECT_EQ(box->getPanel()->getPosition(), (eng::Vec2{270, 480}));
    tapButton(box->getNoButton());
    // No time has passed since the tap, so both callbacks ran within it, the answer before the
    // close.
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "close"}));
    // The other button is switched off at once, so a box sliding away cannot be answered a second
    // time.
    EXPECT_FALSE(box->getYesButton()->getEnabled());
    EXPECT_EQ(playCount("out.mp3"), 1u);
    harness.advance(0.3);
    // The box has left the stage by now; the reference held here keeps it alive for this check.
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(Boxes, TheBoxTakesTheBackKeyAndUsesItOnlyWhenAskedAndSettled) {
    eng::RefPtr<NUVRO_MessageBox> box = open("btnok.png", "btncancel.png");
    harness.advance(1.1);
    harness.pressBack(); // the page behind hears nothing, the box does nothing
    EXPECT_EQ(host->backs, 0);
    EXPECT_TRUE(answers.empty());

    // Taking the box away without an answer must also return the back key to the layer.
    box->removeFromParent();
    harness.pressBack();
    EXPECT_EQ(host->backs, 1); // handed back

    box = open("btnok.png", "btncancel.png");
    // From here the back key counts as pressing no, but only between the arrival and the close.
    box->setManageKeyBack(true);
    harness.advance(0.5);
    harness.pressBack(); // still arriving
    EXPECT_TRUE(answers.empty());
    // With the 0.5 before, this makes 1.1 seconds, and the box has settled.
    harness.advance(0.6);
    harness.pressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "close"}));
    harness.pressBack(); // leaving
    EXPECT_EQ(answers.size(), 2u);
    // The closing box still holds the key, so the last press did not reach the layer either.
    EXPECT_EQ(host->backs, 1);
}

TEST_F(Boxes, TouchesStopAtTheBox) {
    addSolidPicture("behind.png", 540, 960);
    auto* behind = NUVRO_TouchObject::create("behind.png");
    behind->setPosition({270, 480});
    host->addChild(behind);
    int pressed = 0;
    behind->setSelectorPressed([&](eng::Ref*) { ++pressed; });
    open("", "");
    // The picture behind covers the whole window, and this corner lies outside the panel, which
    // spans 108 to 432 across once centred. The box therefore stops touches everywhere, not just
    // on its panel.
    harness.tap({20, 20});
    EXPECT_EQ(pressed, 0);
}

TEST_F(Boxes, AutoCloseWithoutASecondMessageClosesWithoutTheTimeoutCallback) {
    eng::RefPtr<NUVRO_MessageBox> box = open("", "");
    const double start = now();
    box->setAutoCloseDelay(4, "", false);
    harness.stepUntil([&] { return !answers.empty(); }, 6);
    EXPECT_NEAR(now() - start, 4.0, 0.05);
    // An empty second message means there is nothing to show at the time-out, so the box goes
    // straight to its close.
    EXPECT_EQ(answers, std::vector<std::string>{"close"});
}

TEST_F(Boxes, AutoCloseShowsTheSecondMessageThenClosesFourSecondsLater) {
    eng::RefPtr<NUVRO_MessageBox> box = open("", "");
    {
        std::string message = "Time is up!";
        box->setAutoCloseDelay(2, message, false);
        // The box must have its own copy of the text, because the caller's string changes long
        // before it is shown.
        message.assign("overwritten before the timer runs out");
    }
    harness.advance(2.05);
    EXPECT_EQ(answers, std::vector<std::string>{"timeout"});
    EXPECT_EQ(box->getLabel()->getString(), "Time is up!");
    // The sound plays once for the arrival and once more for the second message.
    EXPECT_EQ(playCount("in.mp3"), 2u);
    // The second message appears at 2 seconds and closes at 6. This stops at 5.95, just before the
    // close, and the next step reaches 6.15.
    harness.advance(3.9);
    EXPECT_EQ(answers.size(), 1u);
    harness.advance(0.2);
    EXPECT_EQ(answers, (std::vector<std::string>{"timeout", "close"}));
}

TEST_F(Boxes, AutoCloseWithAnOkButtonWaitsForIt) {
    eng::RefPtr<NUVRO_MessageBox> box = open("", "");
    box->setAutoCloseDelay(1, "Well done!", true);
    harness.advance(1.05);
    // The box was opened without buttons; this one arrives with the second message.
    ASSERT_NE(box->getYesButton(), nullptr);
    EXPECT_EQ(box->getYesButton()->getfilename(), "btnok.png");
    // Ten seconds is well past the four after which a box without a button would close by itself.
    harness.advance(10);
    EXPECT_EQ(answers, std::vector<std::string>{"timeout"});
    tapButton(box->getYesButton());
    EXPECT_EQ(answers, (std::vector<std::string>{"timeout", "yes", "close"}));
}

TEST_F(Boxes, ATimerRunningOutAfterAnAnswerDoesNotCloseTwice) {
    eng::RefPtr<NUVRO_MessageBox> box = open("btnok.png", "");
    box->setAutoCloseDelay(2, "", false);
    // The tap comes at 1.85 seconds and sliding away takes up to 0.3, so the timer's 2 seconds are
    // reached while the box is still leaving.
    harness.advance(1.85);
    tapButton(box->getYesButton()); // the close starts as the timer would run out
    harness.advance(1.0);
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "close"}));
}

// --- The layer's helpers ------------------------------------------------------------

TEST_F(Boxes, ShowMessageBoxReplacesTheBoxShownAndRemoveForgetsIt) {
    host->removeMessageBox(); // none: nothing happens
    // A delay of 0 means no timer, so the box gets an ok button to be closed with.
    eng::RefPtr<NUVRO_MessageBox> first = host->showMessageBox("One", 0, "", false, false, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 7);
    EXPECT_EQ(first->getLocalZOrder(), 103);
    ASSERT_NE(first->getYesButton(), nullptr);
    EXPECT_EQ(first->getYesButton()->getfilename(), "btnok.png");
    eng::RefPtr<NUVRO_MessageBox> second = host->showMessageBox("Two", 0, "", false, false, 8);
    // The first box leaves at once, without sliding out, so two boxes are never shown together.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(host->getmbox(), second.get());
    EXPECT_EQ(host->getChildByTag(8), second.get());
    host->removeMessageBox();
    EXPECT_EQ(host->getmbox(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(Boxes, ATimedBoxHasNoButtonAndReportsItsTimeoutToTheLayer) {
    eng::RefPtr<NUVRO_MessageBox> box = host->showMessageBox("Wait", 2, "Again", false, false, 9);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getYesButton(), nullptr);
    harness.advance(2.05);
    EXPECT_EQ(host->timeouts, 1);
    EXPECT_EQ(box->getLabel()->getString(), "Again");
    // In all 6.15 seconds have passed, just after the close at 6 but before the box has slid out.
    harness.advance(4.1);
    EXPECT_EQ(host->getmbox(), nullptr); // forgotten when the close started
    harness.advance(0.3);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(Boxes, ABoxOpenedWithCloseLayerTooTakesTheLayerAlong) {
    // The pass that keeps the layer has to come first, because the other takes the host off the
    // stage and nothing puts it back.
    for (bool closeLayer : {false, true}) {
        SCOPED_TRACE(closeLayer);
        eng::RefPtr<NUVRO_MessageBox> box =
            host->showMessageBox("Bye", 0, "", closeLayer, false, 1);
        harness.advance(1.1);
        tapButton(box->getYesButton());
        EXPECT_EQ(host->getmbox(), nullptr);
        EXPECT_EQ(host->getParent() == nullptr, closeLayer);
        // Lets the box finish sliding out before the next one is opened on the same host.
        harness.advance(0.4);
    }
}

} // namespace
