// Panels: the entrance and the close, input while closing, the back key
// taken from the page and handed back, the volumes, the fitted pop-up.

#include "NUVRO/CustomPopupPanel.h"
#include "NUVRO/NUVRO_Button.h"
#include "NUVRO/NUVRO_PanelLayer.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/core/SettingsStore.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

/// A layer that counts the back presses it hears.
class BackCounter : public NUVRO_Layer {
  public:
    static BackCounter* create() { return eng::createAutoreleased<BackCounter>(); }
    void onKeyReleased(eng::KeyCode key, eng::Event*) override {
        if (key == eng::KeyCode::Back) ++backs;
    }
    int backs = 0;
};

/// The smallest panel: a 200 x 100 card with a close button.
class CardPanel : public NUVRO_PanelLayer {
  public:
    static CardPanel* create() { return eng::createAutoreleased<CardPanel>(); }
    bool init() override {
        if (!NUVRO_PanelLayer::init()) return false;
        auto* card = eng::Sprite::create("card.png");
        addChild(card);
        setPanel(card);
        close = NUVRO_Button::create("close.png");
        close->setPosition({100, 50});
        close->setSelectorRelease(this, &NUVRO_PanelLayer::onBtnCloseClick);
        card->addChild(close);
        return true;
    }
    NUVRO_Button* close = nullptr;
};

struct Panels : StageTest {
    BackCounter* page = nullptr;
    eng::RefPtr<CardPanel> panel; // kept: the tests look at it after it has gone
    int closed = 0;
    void SetUp() override {
        StageTest::SetUp();
        addSolidPicture("card.png", 200, 100);
        addSolidPicture("close.png", 40, 40);
        page = BackCounter::create();
        stage->addChild(page);
        panel = CardPanel::create();
        ASSERT_NE(panel, nullptr);
        panel->setClosePanelSelector([this](eng::Ref*) { ++closed; });
    }
    // The harness takes the stage down after this fixture has gone.
    void TearDown() override { panel->setClosePanelSelector(NUVRO_Selector()); }
    /// Where the close button is once the panel has settled in the middle (270, 480).
    static constexpr eng::Vec2 kClose{270, 480};
};

TEST_F(Panels, TheCardDropsInWhileTheBackdropFadesIn) {
    page->addChild(panel, 10);
    EXPECT_EQ(panel->getPanelNode()->getPosition(), (eng::Vec2{270, -960}));
    EXPECT_EQ(playCount("in.mp3"), 1u);
    harness.advance(0.3);
    EXPECT_EQ(panel->getBackdrop()->getOpacity(), 255);
    harness.advance(0.75);
    EXPECT_EQ(panel->getPanelNode()->getPosition(), (eng::Vec2{270, 480}));
}

TEST_F(Panels, ClosingIgnoresInputSlidesOutAndCallsBackWhenGone) {
    page->addChild(panel, 10);
    harness.advance(1.1);
    int closeTaps = 0;
    panel->close->setSelectorPressed([&](eng::Ref*) { ++closeTaps; });
    harness.tap(kClose);
    EXPECT_EQ(closeTaps, 1);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(playCount("out.mp3"), 1u);
    harness.tap(kClose); // paused: nothing
    harness.pressBack();
    EXPECT_EQ(closeTaps, 1);
    EXPECT_EQ(playCount("out.mp3"), 1u);
    EXPECT_EQ(closed, 0); // the callback waits for the layer to leave
    harness.advance(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(Panels, ThePanelTakesTheBackKeyAndGivesItBack) {
    harness.pressBack();
    EXPECT_EQ(page->backs, 1);
    page->addChild(panel, 10);
    EXPECT_FALSE(page->isKeyBackButtonEnabled());
    harness.advance(1.1);
    harness.pressBack(); // closes the panel, the page hears nothing
    EXPECT_EQ(page->backs, 1);
    harness.advance(0.4);
    ASSERT_EQ(panel->getParent(), nullptr);
    harness.pressBack();
    EXPECT_EQ(page->backs, 2);
}

TEST_F(Panels, TouchesDoNotReachThePageWhileThePanelIsUp) {
    auto* behind = NUVRO_TouchObject::create("card.png");
    behind->setPosition({270, 200});
    page->addChild(behind);
    int pressed = 0;
    behind->setSelectorPressed([&](eng::Ref*) { ++pressed; });
    page->addChild(panel, 10);
    harness.tap({270, 200});
    EXPECT_EQ(pressed, 0);
}

TEST_F(Panels, VolumesGoDownAndBackUnlessThePlayerSwitchedThemOff) {
    NUVRO_AudioEngine* audio = NUVRO_AudioEngine::sharedInstance();
    eng::SettingsStore::getInstance().setBool("MUSIC_DISABLED", true);
    audio->setBackgroundMusicVolume(0.3f);
    panel->setTurnDownVolume(true);
    page->addChild(panel, 10);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.05f);
    panel->removeFromParent();
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(closed, 1); // leaving by any road calls back
}

TEST_F(Panels, APopUpPictureIsFittedToTheScreenAtItsPercent) {
    struct Case {
        int width, height;
        float percent;
        float shownWidth, shownHeight;
    };
    // The window is 540 x 960: wider pictures fit its width, taller ones its height.
    const Case cases[] = {
        {800, 400, 80, 432, 216}, {300, 900, 50, 160, 480}, {800, 400, 80.9f, 432, 216}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string name = "popup_" + std::to_string(c.width) + ".png";
        addSolidPicture(name, c.width, c.height);
        CustomPopupPanel* popup = CustomPopupPanel::create(name, c.percent);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getSizePercent(), static_cast<int>(c.percent));
        const eng::Rect box = popup->getPanel()->getBoundingBox();
        EXPECT_NEAR(box.size.width, c.shownWidth, 1e-3);
        EXPECT_NEAR(box.size.height, c.shownHeight, 1e-3);
    }
    EXPECT_EQ(CustomPopupPanel::create("no_such_picture.png", 80), nullptr);
}

} // namespace
