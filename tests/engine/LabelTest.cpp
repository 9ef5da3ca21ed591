// Labels: the layout of lines (wrapping inside a width, explicit breaks,
// alignment) with a fixed-width stand-in measure, then real fonts: loading,
// a missing font, the system font for CJK text, re-layout on a new text, and
// where the letters land on screen for each alignment.

#include "engine/ui/Label.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace capecrew::test {
namespace {

// Every character is 10 points wide.
float tenPerChar(const std::string& text) {
    // Counts characters and not bytes: each kana below takes three bytes but measures 10, so five
    // of them are 50 wide and a 30-point box takes three.
    return 10.0f * static_cast<float>(eng::splitUtf8(text).size());
}

// Drops positions and widths, so that a failed comparison prints the texts alone.
std::vector<std::string> linesOf(const eng::TextLayoutResult& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines)
        lines.push_back(line.text);
    return lines;
}

TEST(LabelLayout, WrapsInsideTheWidthAtSpacesAndBreaks) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // The width is an inclusive limit. At 100, "the quick" measures 90 and " brown" would bring it
    // to 150, so the line breaks there; "abcdefghij" measures exactly 100 and stays whole. A width
    // of 0 means no limit, and only explicit breaks split the text then.
    const Case cases[] = {
        {"no width, no wrap", "the quick brown fox", 0, {"the quick brown fox"}},
        {"wraps at spaces", "the quick brown fox", 100, {"the quick", "brown fox"}},
        {"a word exactly filling the width", "abcdefghij klm", 100, {"abcdefghij", "klm"}},
        {"explicit breaks are kept", "one\ntwo three\n\nfour", 0, {"one", "two three", "", "four"}},
        {"breaks and wrapping together", "aaa bbb\nccc ddd eee", 80, {"aaa bbb", "ccc ddd", "eee"}},
        {"a word wider than the box is split", "abcdefghijklmno", 60, {"abcdef", "ghijkl", "mno"}},
        {"CJK breaks between characters",
         "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf",
         30,
         {"\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab", "\xe3\x81\xa1\xe3\x81\xaf"}},
        {"spaces at a break are dropped", "ab    cd", 30, {"ab", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TextLayoutResult layout =
            eng::layoutText(c.text, {.dimensions = {c.width, 0}, .lineHeight = 20}, tenPerChar);
        EXPECT_EQ(linesOf(layout), c.lines);
        for (const auto& line : layout.lines) {
            // With width 0 there is no limit to compare with: the unwrapped first case is 190 wide
            // and would fail against 0.
            if (c.width > 0) {
                EXPECT_LE(line.width, c.width);
            }
        }
        // An empty line takes its full height too: "one\ntwo three\n\nfour" is four lines, so 4 x
        // 20 = 80.
        EXPECT_FLOAT_EQ(layout.size.height, 20.0f * c.lines.size());
    }
}

// Free space is shared out per line across the box, but for the whole block down it. Centred,
// "abcd" starts at (100 - 40) / 2 = 30 and "ab" at (100 - 20) / 2 = 40, while the block of two
// lines starts at (100 - 2 x 20) / 2 = 30. Right and bottom take all the free space: 60, 80 and
// 60.
TEST(LabelLayout, AlignsLinesInTheBox) {
    struct Case {
        eng::TextHAlignment h;
        eng::TextVAlignment v;
        float firstX, secondX, firstTop;
    };
    // Lines "abcd" (40) and "ab" (20) in a 100 x 100 box, 20 points a line.
    const Case cases[] = {
        {eng::TextHAlignment::Left, eng::TextVAlignment::Top, 0, 0, 0},
        {eng::TextHAlignment::Center, eng::TextVAlignment::Center, 30, 40, 30},
        {eng::TextHAlignment::Right, eng::TextVAlignment::Bottom, 60, 80, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        eng::TextLayoutResult layout = eng::layoutText(
            "abcd\nab", {.dimensions = {100, 100}, .lineHeight = 20, .hAlign = c.h, .vAlign = c.v},
            tenPerChar);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.lines[1].x, c.secondX);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.firstTop);
        // Tops are measured downwards from the top of the box, so the second line has the larger
        // value whatever the alignment.
        EXPECT_FLOAT_EQ(layout.lines[1].top, c.firstTop + 20);
        // Given dimensions are kept as they are, although the text itself fills only 40 x 40 of
        // them.
        EXPECT_EQ(layout.size, eng::Size(100, 100));
    }
    // Without a width the box is the widest line, and alignment is within it.
    eng::TextLayoutResult fitted = eng::layoutText(
        "abcd\nab", {.lineHeight = 20, .hAlign = eng::TextHAlignment::Right}, tenPerChar);
    EXPECT_EQ(fitted.size, eng::Size(40, 40));
    // The box is as wide as "abcd", 40, so the 20-wide "ab" moves right by 40 - 20.
    EXPECT_FLOAT_EQ(fitted.lines[1].x, 20);
}

// The harness is a member, so it exists before SetUp adds the font folder, and each test gets a
// new one. It starts without the game's assets; the fonts named below are found through that
// folder.
class LabelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::FileUtils::getInstance().addSearchPath("/usr/share/fonts/truetype/dejavu");
    }
    Harness h{BootDef{.assets = false}};
};

TEST_F(LabelFixture, AFontThatCannotBeLoadedGivesNoLabel) {
    // The capture has to be open before the label is asked for, because the failure is logged
    // during creation.
    LogCapture log;
    EXPECT_EQ(eng::Label::createWithTTF("hi", "NoSuchFont.ttf", 24), nullptr);
    EXPECT_EQ(log.count("NoSuchFont.ttf"), 1);
    // A file that exists but is no font.
    eng::FileUtils::writeStringAtomically(h.dataDir() + "fake.ttf", "not a font at all");
    // With the folder on the search path the name resolves, so this failure comes from the content
    // of the file and not from the lookup. It must still give null and one log line.
    eng::FileUtils::getInstance().addSearchPath(h.dataDir());
    EXPECT_EQ(eng::Label::createWithTTF("hi", "fake.ttf", 24), nullptr);
    EXPECT_EQ(log.count("fake.ttf"), 1);
}

TEST_F(LabelFixture, WrappedTextFillsTheWidthAndGrowsDownwards) {
    // No parent holds this label, so the RefPtr keeps it alive through the test.
    eng::RefPtr<eng::Label> label = eng::Label::createWithTTF("Hello", "DejaVuSans.ttf", 24);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    eng::Size one = label->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 20);
    EXPECT_EQ(label->getLineCount(), 1u);

    // Height 0 leaves the height open: the width is fixed at 200 and the box grows with the number
    // of lines. The next setString lays the text out again in this width.
    label->setDimensions({200, 0});
    label->setString("A label that is much too long to stand on a single line of the box");
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200);
    // More than two lines means at least three, so 2.5 times the height of one line leaves half a
    // line of slack for line spacing.
    EXPECT_GT(label->getContentSize().height, one.height * 2.5f);
    for (const auto& line : label->getLayout().lines)
        EXPECT_LE(line.width, 200);

    label->setString("Hi\nthere");
    EXPECT_EQ(label->getLineCount(), 2u);
    label->setDimensions({300, 150});
    // With both dimensions set, the content size is the box itself, however little of it the two
    // lines fill.
    EXPECT_EQ(label->getContentSize(), eng::Size(300, 150));
}

TEST_F(LabelFixture, DenseScreensGetSharperPicturesOfTheSameSize) {
    eng::RefPtr<eng::Label> normal =
        eng::Label::createWithTTF("Sharp text", "DejaVuSans.ttf", 24, {0, 0});
    // The density is taken when a label is created. The framebuffer goes back to 540 x 960 before
    // anything is drawn, yet the second label must still get its picture at two pixels a point, as
    // the content scale of 2 below shows.
    eng::Director::getInstance()->setFramebufferSize(1080, 1920); // two pixels a point
    eng::RefPtr<eng::Label> dense =
        eng::Label::createWithTTF("Sharp text", "DejaVuSans.ttf", 24, {0, 0});
    eng::Director::getInstance()->setFramebufferSize(540, 960);
    ASSERT_TRUE(normal && dense);
    // Text measured at two densities need not agree exactly, so the sizes in points may differ by
    // 2.
    EXPECT_NEAR(dense->getContentSize().width, normal->getContentSize().width, 2);
    EXPECT_NEAR(dense->getContentSize().height, normal->getContentSize().height, 2);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(normal);
    scene->addChild(dense);
    h.run(scene); // the pictures are made when first drawn
    // The 2 points of slack allowed above are 4 pixels at two pixels a point. Reading the textures
    // before the scene has run would come too early.
    EXPECT_NEAR(dense->getTexture()->getPixelsWide(), 2 * normal->getTexture()->getPixelsWide(), 4);
    EXPECT_FLOAT_EQ(dense->getTexture()->getContentScale(), 2);
    EXPECT_EQ(dense->getContentSize(), dense->getSpriteFrame()->getOriginalSize());
}

TEST_F(LabelFixture, TheSystemFontShowsCjkText) {
    eng::RefPtr<eng::Label> label = eng::Label::createWithSystemFont(
        "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", "dummy", 30);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isSystemFont());
    // At size 30 a full-width character is about 30 points wide, so five come to around 150; more
    // than 100 rules out a label with most of its characters lost.
    EXPECT_GT(label->getContentSize().width, 100); // five full-width characters
}

// Columns of the frame in [x0, x1) that hold some white ink at row y0..y1.
std::vector<int> inkColumns(Harness& h, int x0, int x1, int y0, int y1) {
    // Samples pixel centres, hence the half point. Each column is entered once, at its first
    // bright pixel, and in rising order, so front() and back() of the result are the leftmost and
    // rightmost ink. Red alone is enough to tell white letters from a black ground. The scene must
    // have been drawn before the call.
    std::vector<int> columns;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (h.pixel({x + 0.5f, y + 0.5f}).r > 128) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(LabelFixture, LettersLandWhereTheAlignmentPutsThem) {
    struct Case {
        eng::TextHAlignment align;
        const char* name;
        int minInk, maxInk; // where the ink of "Hi" may lie inside the 300-point box
    };
    const Case cases[] = {
        {eng::TextHAlignment::Left, "left", 0, 60},
        {eng::TextHAlignment::Center, "centre", 110, 190},
        {eng::TextHAlignment::Right, "right", 240, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kBlack));
        eng::Label* label = eng::Label::createWithTTF("Hi", "DejaVuSans.ttf", 32, {300, 100},
                                                      c.align, eng::TextVAlignment::Center);
        ASSERT_TRUE(label);
        // With the anchor in the lower left corner, the position is that corner: the box covers x
        // from 100 to 400 and y from 400 to 500.
        label->setAnchorPoint({0, 0});
        label->setPosition(100, 400);
        scene->addChild(label);
        h.run(scene);
        // The search starts 10 points outside the box on both sides, so letters that spill over
        // are caught: ink at 95 would give 95 - 100 = -5, below the least allowed 0.
        std::vector<int> ink = inkColumns(h, 90, 410, 400, 500);
        // Has to stop the test here, since front() and back() of an empty vector are undefined.
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front() - 100, c.minInk);
        EXPECT_LE(ink.back() - 100, c.maxInk);
        // Centred vertically: nothing in the top and bottom fifths of the box.
        EXPECT_TRUE(inkColumns(h, 100, 400, 400, 420).empty());
        EXPECT_TRUE(inkColumns(h, 100, 400, 480, 500).empty());
    }
}

TEST_F(LabelFixture, ColourAndShadowAreDrawn) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    eng::Label* label = eng::Label::createWithTTF("I", "DejaVuSans-Bold.ttf", 80);
    ASSERT_TRUE(label);
    label->setColor({255, 0, 0});
    label->enableShadow({0, 0, 0, 100}, {-6, -6});
    label->setPosition(270, 480);
    scene->addChild(label);
    h.run(scene);
    // The middle of the stroke is red; six points left and below, past the
    // stroke's edge, the shadow darkens the blue.
    eng::Rect box = label->getBoundingBox();
    // "I" is one upright stroke, so the middle of its box lies in the ink.
    eng::Vec2 stroke{box.getMidX(), box.getMidY()};
    EXPECT_TRUE(nearRgb(h.pixel(stroke), kRed, 3)) << h.pixel(stroke);
    std::vector<int> ink;
    int left = 0;
    // Finds the left edge of the stroke at mid-height, going right from the edge of the box. The
    // threshold of 200 passes over edge pixels that are only partly red, and a result of 0 means
    // that no stroke was found.
    for (int x = static_cast<int>(box.getMinX()); x < box.getMaxX(); ++x)
        if (h.pixel({x + 0.5f, stroke.y}).r > 200) {
            left = x;
            break;
        }
    ASSERT_GT(left, 0);
    // The shadow is the stroke moved by (-6, -6), so its left edge lies about 6 points left of the
    // stroke's. A point 3.5 to the left is past the letter but still in the shadow; one 12.5 to
    // the left is past both and stays plain blue.
    eng::Color4B shade = h.pixel({left - 3.5f, stroke.y - 6});
    EXPECT_EQ(shade.r, 0);
    // Black at alpha 100 leaves 155/255 of what is below it: 255 x 155 / 255 = 155, which is 255 -
    // 100.
    EXPECT_NEAR(shade.b, 255 - 100, 3) << shade;
    EXPECT_TRUE(nearRgb(h.pixel({left - 12.5f, stroke.y}), kBlue));
}

TEST_F(LabelFixture, ScreenshotOfLabels) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({40, 90, 160, 255}));
    struct Line {
        const char* text;
        eng::TextHAlignment align;
        float y;
    };
    const Line lines[] = {
        {"Left aligned text that wraps inside its box", eng::TextHAlignment::Left, 820},
        {"Centred text\nwith an explicit break", eng::TextHAlignment::Center, 620},
        {"Right aligned, shadowed", eng::TextHAlignment::Right, 420},
    };
    for (const Line& line : lines) {
        eng::Label* label =
            eng::Label::createWithTTF(line.text, "DejaVuSans-Bold.ttf", 36, {440, 0}, line.align);
        ASSERT_TRUE(label);
        label->enableShadow({0, 0, 0, 100}, {-2, -2});
        label->setPosition(270, line.y);
        scene->addChild(label);
        scene->addChild(
            eng::LayerColor::create({255, 255, 255, 40}, 440, label->getContentSize().height));
        // Moves the panel just added, which relies on a new child standing last in the list. The
        // label is placed by its middle and the panel by its lower left corner, so x is 270 - 440
        // / 2 = 50 and y is half the label's height lower.
        scene->getChildren().back()->setPosition(50, line.y - label->getContentSize().height / 2);
    }
    eng::Label* cjk = eng::Label::createWithSystemFont(
        "\xe3\x81\x93\xe3\x82\x93\xe3\x81\xab\xe3\x81\xa1\xe3\x81\xaf", "dummy", 48);
    ASSERT_TRUE(cjk);
    cjk->setColor({255, 220, 60});
    cjk->setPosition(270, 220);
    scene->addChild(cjk);
    h.run(scene);
    // Only the writing of the picture is checked; how the labels look is left to whoever opens it.
    EXPECT_TRUE(h.screenshot(Harness::outputDir() + "widgets_labels.png"));
}

} // namespace
} // namespace capecrew::test

namespace capecrew::test {
namespace {

// Layout and measuring must work from the font alone. Running the scene and stepping it has no
// check of its own: it has to get through without a graphics context.
TEST(LabelWithoutGraphics, LaysOutAndMeasuresWithNoGlContext) {
    Harness h{BootDef{.graphics = false, .assets = false}};
    eng::FileUtils::getInstance().addSearchPath("/usr/share/fonts/truetype/dejavu");
    eng::RefPtr<eng::Label> label =
        eng::Label::createWithTTF("Hello there, a long line", "DejaVuSans.ttf", 24, {120, 0});
    ASSERT_TRUE(label);
    EXPECT_GT(label->getLineCount(), 1u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 120);
    EXPECT_GT(label->getContentSize().height, 40);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(label);
    h.run(scene);
    h.step(3);
}

} // namespace
} // namespace capecrew::test
