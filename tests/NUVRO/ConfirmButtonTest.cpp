// The confirming button (save, continue): its own picture when it loads, a
// drawn green tick of the same size when it does not, which still takes taps.

#include "NUVRO/NUVRO_Button.h"
#include "engine/core/Log.h"
#include "engine/render/LayerColor.h"
#include "tests/NUVRO/ToolkitTestSupport.h"

namespace {

using namespace capecrew::test;

struct ConfirmButtons : StageTest {
    ConfirmButtons() : StageTest(BootDef{}) {}
    std::vector<std::string> lines;
    void SetUp() override {
        StageTest::SetUp();
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning) lines.push_back(line);
        });
    }
    void TearDown() override { eng::setLogSink(nullptr); }
    int linesSaying(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(ConfirmButtons, APictureThatLoadsIsUsedAndNothingIsSaid) {
    addSolidPicture("ok_btn.png", 80, 60, kRed);
    NUVRO_Button* button = NUVRO_Button::createConfirm("ok_btn.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), eng::Size(80, 60));
    EXPECT_EQ(button->getfilename(), "ok_btn.png");
    EXPECT_TRUE(lines.empty());
}

TEST_F(ConfirmButtons, AMissingPictureGivesADrawnTickThatTakesTapsAndIsSaidOnce) {
    eng::LayerColor* wall = eng::LayerColor::create({0, 0, 255, 255});
    stage->addChild(wall);
    NUVRO_Button* button = NUVRO_Button::createConfirm("no_such_save.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), eng::Size(200, 200)) << "the size of the real pictures";
    button->setPosition(eng::Vec2{270, 480});
    int released = 0;
    button->setSelectorRelease([&](eng::Ref*) { ++released; });
    stage->addChild(button);
    EXPECT_EQ(linesSaying("no_such_save.png"), 2) << "the picture's own line and the stand-in's";
    EXPECT_EQ(linesSaying("drawn tick"), 1);
    // A second page meeting the same missing picture says nothing more.
    ASSERT_NE(NUVRO_Button::createConfirm("no_such_save.png"), nullptr);
    EXPECT_EQ(linesSaying("drawn tick"), 1);

    harness.tapNode(button);
    harness.advance(0.3);
    EXPECT_EQ(released, 1);

    // What a child sees: a green square with rounded corners and a white tick on it.
    struct Spot {
        const char* what;
        eng::Vec2 offset; // from the button's centre, points, y up
        bool green, white, wall;
    };
    const Spot spots[] = {
        {"the fill, upper left", {-60, 60}, true, false, false},
        {"the fill, lower right", {60, -60}, true, false, false},
        {"the bottom of the tick", {-14, -36}, false, true, false},
        {"the tick's long stroke", {29, 13}, false, true, false},
        {"the rounded-off corner", {-97, 97}, false, false, true},
        {"beside the button", {110, 0}, false, false, true},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        const eng::Color4B c = harness.pixel(eng::Vec2{270, 480} + spot.offset);
        if (spot.green) {
            EXPECT_GT(c.g, c.r + 60);
            EXPECT_GT(c.g, c.b + 60);
        }
        if (spot.white) {
            EXPECT_GT(c.r, 230);
            EXPECT_GT(c.g, 230);
            EXPECT_GT(c.b, 230);
        }
        if (spot.wall) {
            EXPECT_LT(c.r, 30);
            EXPECT_LT(c.g, 30);
            EXPECT_GT(c.b, 220);
        }
    }
}

} // namespace
