// Labels in the game's font or, for the oriental languages, the system font.

#include "NUVRO/NUVRO_LabelTTF.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Font.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

struct GameLabels : ::testing::Test {
    Harness harness{BootDef{.graphics = false}};
    std::string systemFont;
    void SetUp() override {
        // A known face stands in for the machine's system font.
        systemFont = eng::FileUtils::getInstance().fullPathForFilename("Trebuchet MS Bold.ttf");
        ASSERT_FALSE(systemFont.empty());
        eng::Font::setSystemFontPath(systemFont);
    }
    void TearDown() override {
        eng::Font::setSystemFontPath("");
        eng::setLanguageOverride("");
    }
};

TEST_F(GameLabels, TheFontAndOffsetFollowTheLanguage) {
    struct Case {
        const char* language;
        float mainFactor;
        bool system;
        float offset;
    };
    const Case cases[] = {
        {"it", 0.0f, false, 0.0f},                            // the standard description
        {"ja", 0.0f, true, 0.0f},  {"it", 0.1f, false, 3.0f}, // factor 0.1 at 30 points
        {"zh", 0.1f, true, 0.0f},  {"nl", 0.1f, false, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " factor " << c.mainFactor);
        eng::setLanguageOverride(c.language);
        _csFont font = standardFont();
        font.mainVOffset = c.mainFactor;
        NUVRO_LabelTTF* label = NUVRO_LabelTTF::create("Cape Crew", font, 30, false);
        ASSERT_NE(label, nullptr);
        if (c.system)
            EXPECT_EQ(label->getFontPath(), systemFont);
        else
            EXPECT_EQ(label->getFontPath(),
                      eng::FileUtils::getInstance().fullPathForFilename(font.mainFile));
        EXPECT_FLOAT_EQ(label->getVOffset(), c.offset);
        EXPECT_EQ(label->getString(), "Cape Crew");
        EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    }
}

TEST_F(GameLabels, BoxAlignmentsAndShadow) {
    eng::setLanguageOverride("en");
    NUVRO_LabelTTF* plain = NUVRO_LabelTTF::create("a\nbb", standardFont(), 20, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getDimensions(), eng::Size());
    EXPECT_EQ(plain->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_FALSE(plain->isShadowEnabled());

    NUVRO_LabelTTF* boxed = NUVRO_LabelTTF::create("a", standardFont(), 20, true, {200, 80},
                                                   eng::TextHAlignment::Right);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getDimensions(), eng::Size(200, 80));
    EXPECT_EQ(boxed->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(boxed->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_TRUE(boxed->isShadowEnabled());

    NUVRO_LabelTTF* full =
        NUVRO_LabelTTF::create("a", standardFont(), 20, false, {200, 80}, eng::TextHAlignment::Left,
                               eng::TextVAlignment::Bottom);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getVerticalAlignment(), eng::TextVAlignment::Bottom);
}

TEST_F(GameLabels, AMissingFontGivesNoLabel) {
    eng::setLanguageOverride("fr");
    _csFont font = standardFont();
    font.mainFile = "NoSuchFont.ttf";
    EXPECT_EQ(NUVRO_LabelTTF::create("x", font, 20, true), nullptr);
}

} // namespace
