// Pop-button menus: layout in every direction, the pop-out timeline, its
// guard, and picking a choice.

#include "NUVRO/NUVRO_PopButtons.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

// Each test starts with a menu of four choices, tagged 1 to 4, that is built but not yet on the
// stage. A test calls place() to set the direction and put it there, then drives it with taps and
// harness time. The callbacks set up here count openings and closings and collect every reported
// change of choice, so a test can check what was reported as well as what is shown.
struct PopButtons : StageTest {
    eng::RefPtr<NUVRO_PopButtons> menu; // kept while it is off the stage
    std::vector<NUVRO_Button*> changes;
    int displayed = 0, hidden = 0;
    static constexpr eng::Vec2 kAt{270, 480};

    void SetUp() override {
        // Must come first: it creates the stage that place() adds the menu to.
        StageTest::SetUp();
        addSolidPicture("choice.png", 60, 40);
        menu = NUVRO_PopButtons::create();
        for (int tag = 1; tag <= 4; ++tag)
            ASSERT_NE(menu->addButton("choice.png", "", "", tag), nullptr);
        menu->setSelectorChangeActiveButton(
            [this](eng::Ref* b) { changes.push_back(static_cast<NUVRO_Button*>(b)); });
        menu->setSelectorMenuDisplayed([this](eng::Ref*) { ++displayed; });
        menu->setSelectorMenuHidden([this](eng::Ref*) { ++hidden; });
    }
    void place(int direction) {
        menu->setDirection(direction);
        // Half of the 60 x 40 picture is taken off, so the menu's origin lands at (240, 460).
        menu->setPosition(kAt - eng::Vec2{30, 20}); // the menu's centre at kAt
        stage->addChild(menu);
    }
    // Right only for nodes whose position is given in the menu's own space, such as its buttons.
    eng::Vec2 worldOf(eng::Node* node) { return menu->convertToWorldSpace(node->getPosition()); }
};

TEST_F(PopButtons, ChoicesAreLaidOutInStepsOfSizeAndGapInEachDirection) {
    struct Case {
        int direction;
        eng::Vec2 step; // one step: (w + g) or (h + g) with g = 2 % of that side
    };
    // Up and down use the height, 40 + 0.8 = 40.8; left and right use the width, 60 + 1.2 = 61.2.
    const Case cases[] = {{NUVRO_PopButtons::DIRECTION_UP, {0, 40.8f}},
                          {NUVRO_PopButtons::DIRECTION_DOWN, {0, -40.8f}},
                          {NUVRO_PopButtons::DIRECTION_LEFT, {-61.2f, 0}},
                          {NUVRO_PopButtons::DIRECTION_RIGHT, {61.2f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        place(c.direction);
        // The active buttons are all stacked on the centre, whichever one is showing.
        for (const auto& active : menu->getActiveButtons())
            EXPECT_EQ(worldOf(active), kAt);
        for (std::size_t i = 0; i < menu->getPopButtons().size(); ++i) {
            // The row starts one step away from the centre, so going up the fourth choice sits at
            // y = 480 + 4 * 40.8 = 643.2.
            const eng::Vec2 expected = kAt + c.step * static_cast<float>(i + 1);
            const eng::Vec2 actual = worldOf(menu->getPopButtons()[i]);
            EXPECT_NEAR(actual.x, expected.x, 1e-3);
            EXPECT_NEAR(actual.y, expected.y, 1e-3);
        }
        // One menu serves all four directions, so it has to leave the stage before place() adds it
        // again.
        menu->removeFromParent();
    }
}

TEST_F(PopButtons, OpeningPopsEachChoiceOutATenthOfASecondApart) {
    place(NUVRO_PopButtons::DIRECTION_LEFT);
    const double start = now();
    harness.tap(kAt);
    EXPECT_TRUE(menu->getMenuVisible());
    EXPECT_EQ(displayed, 1);
    harness.advance(1.0);
    const std::vector<double> pops = playTimes("pop.mp3");
    ASSERT_EQ(pops.size(), 4u);
    // Gaps are measured between neighbours, so a late first pop can't hide in them; the first one
    // has its own limit below.
    for (std::size_t i = 1; i < pops.size(); ++i)
        EXPECT_NEAR(pops[i] - pops[i - 1], 0.1, 0.02);
    EXPECT_LT(pops[0] - start, 0.1);
    for (const auto& pop : menu->getPopButtons())
        EXPECT_NEAR(pop->getScale(), 1.0f, 1e-4);
}

TEST_F(PopButtons, TappingTheCurrentChoiceWhileTheMenuPopsOutDoesNothing) {
    place(NUVRO_PopButtons::DIRECTION_UP);
    harness.tap(kAt);
    // Four pops 0.1 s apart need at least 0.3 s, so the second tap falls in the middle of the
    // opening.
    harness.advance(0.1);
    ASSERT_TRUE(menu->isAnimating());
    harness.tap(kAt);
    EXPECT_TRUE(menu->getMenuVisible());
    EXPECT_EQ(hidden, 0);
    harness.advance(1.0);
    harness.tap(kAt); // settled: it closes
    EXPECT_FALSE(menu->getMenuVisible());
    EXPECT_EQ(hidden, 1);
    harness.advance(0.5);
    for (const auto& pop : menu->getPopButtons())
        EXPECT_NEAR(pop->getScale(), 0.0f, 1e-4);
}

TEST_F(PopButtons, PickingAChoiceMakesItCurrentAndClosesTheMenu) {
    place(NUVRO_PopButtons::DIRECTION_RIGHT);
    NUVRO_Button* first = menu->getActiveButton();
    harness.tap(kAt);
    harness.advance(1.0);
    // Each choice exists twice, at the same index: as a button in the row and as an active button
    // in the centre. The tap goes to the row button, but the menu reports its twin in the centre.
    harness.tap(worldOf(menu->getPopButtons()[2]));
    NUVRO_Button* third = menu->getActiveButtons()[2];
    EXPECT_EQ(menu->getActiveButton(), third);
    EXPECT_EQ(changes, std::vector<NUVRO_Button*>{third});
    EXPECT_FALSE(menu->getMenuVisible());
    // The menu counts as closed at once, while the fade between the two active buttons still needs
    // time.
    harness.advance(0.6);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_FALSE(first->isVisible()); // faded out, and takes no touch
    EXPECT_EQ(first->getPriorityTouch(), -1);

    // Picking the current choice again changes nothing but still closes the menu.
    harness.tap(kAt);
    harness.advance(1.0);
    harness.tap(worldOf(menu->getPopButtons()[2]));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(menu->getMenuVisible());

    // getButton() gives the row button, and the menu finds the active twin itself. No time passes
    // before the checks, so the switch must be immediate.
    menu->setActiveButton(menu->getButton(1)); // no fade, no callback
    EXPECT_EQ(menu->getActiveButton(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(PopButtons, ADisabledMenuIgnoresTapsAndRemovingAChoiceClosesTheRow) {
    place(NUVRO_PopButtons::DIRECTION_UP);
    menu->setEnabled(false);
    harness.tap(kAt);
    EXPECT_FALSE(menu->getMenuVisible());
    menu->setEnabled(true);
    NUVRO_Button* second = menu->getButton(2);
    menu->removeButton(1); // the current choice goes: the next one shows
    EXPECT_EQ(menu->getButton(1), nullptr);
    EXPECT_EQ(menu->getPopButtons().size(), 3u);
    EXPECT_EQ(menu->getPopButtons()[0].get(), second);
    // Choice 2 moves from two steps (81.6) to one (40.8). The menu never opened here, so the
    // removal itself must lay the row out again.
    EXPECT_NEAR(worldOf(second).y, kAt.y + 40.8f, 1e-3);
    ASSERT_NE(menu->getActiveButton(), nullptr);
    EXPECT_TRUE(menu->getActiveButton()->isVisible());
    EXPECT_EQ(menu->getActiveButton()->getTag(), 2);
}

} // namespace
