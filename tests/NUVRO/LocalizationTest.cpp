// Texts by key, per-language file names and fonts by language.

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_Localization.h"
#include "engine/core/FileUtils.h"
#include "tests/harness/Harness.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

// Checks how lines of a strings file become a table, how file names get a language suffix, how
// texts are looked up by key, and which font and offset factor a language gets. The file tests
// write small files into the harness's data folder, which their fixture adds to the search path.
// The loaded table, the tracked events and the language override are shared between tests, so they
// are reset around the tests that use them.
TEST(StringsFile, LinesFollowTheTranslatorsFormat) {
    const auto table = parseStringsFile("/* header comment */\n"
                                        "\"exit\" = \"Exit\";\n"
                                        "\t\"spaced\"   =   \"  padded\";;\n"
                                        "// \"skipped\" = \"no\";\n"
                                        "\"url\" = \"http://x\";\n"
                                        "no equals sign here\n"
                                        "\n"
                                        "\"two\" = \"first\\nsecond\";\n"
                                        "\"exit\" = \"Leave\";\n"
                                        "\"eq\" = \"a=b\";");
    EXPECT_EQ(table.at("exit"), "Leave"); // a later line wins
    // Spaces inside the quotes belong to the text, while the tab, the spaces around the equals
    // sign and the doubled semicolon are dropped.
    EXPECT_EQ(table.at("spaced"), "  padded");
    EXPECT_EQ(table.count("skipped"), 0u);
    EXPECT_EQ(table.count("url"), 0u); // "//" anywhere skips the line
    // The file holds a backslash and an n, two characters, which become one line break.
    EXPECT_EQ(table.at("two"), "first\nsecond");
    EXPECT_EQ(table.at("eq"), "a=b");
    // The keys are exit, spaced, two and eq. The size shows that the comment, the blank line and
    // the line without an equals sign left no entry behind, and that the second exit replaced the
    // first.
    EXPECT_EQ(table.size(), 4u);
}

struct LocalizedFiles : ::testing::Test {
    Harness harness{BootDef{.graphics = false, .assets = false}};
    void SetUp() override {
        eng::FileUtils::getInstance().addSearchPath(harness.dataDir());
        // A table filled by an earlier test would answer the lookups in place of the file this
        // test writes.
        resetLocalizedStrings();
        // The bridge is shared, and one test expects exactly one event.
        NUVRO_Bridge::sharedBridge()->clearTrackedEvents();
    }
    void TearDown() override {
        eng::setLanguageOverride("");
        resetLocalizedStrings();
    }
    void writeAsset(const std::string& name, const std::string& text) {
        std::ofstream(harness.dataDir() + name) << text;
    }
};

TEST_F(LocalizedFiles, SuffixFallsBackToEnglishWhenTheLanguageHasNoFile) {
    writeAsset("perfect_it.png", "x");
    writeAsset("perfect_en.png", "x");
    struct Case {
        const char* language;
        const char* expected;
    };
    // The first row also shows that a full locale is cut to its language, it_IT.UTF-8 to it; the
    // others have no file of their own.
    for (const Case& c : {Case{"it_IT.UTF-8", "perfect_it.png"}, Case{"de", "perfect_en.png"},
                          Case{"nl", "perfect_en.png"}, Case{"hu", "perfect_en.png"}}) {
        eng::setLanguageOverride(c.language);
        EXPECT_EQ(addLocalizedSuffix("perfect", "png"), c.expected) << c.language;
    }
    eng::setLanguageOverride("it");
    // An empty extension adds no dot, and the English name comes back even though that file does
    // not exist either.
    EXPECT_EQ(addLocalizedSuffix("Localized", ""), "Localized_en"); // none written
}

TEST_F(LocalizedFiles, TextsComeFromTheLanguagesFileOrShowTheirKey) {
    writeAsset("Localized_fr", "\"exit\" = \"Sortir\";\n");
    eng::setLanguageOverride("fr");
    EXPECT_EQ(NUVRO_LocalizedString("exit", "menu"), "Sortir");
    EXPECT_EQ(NUVRO_LocalizedString("absent_key", "menu"), "absent_key");
}

TEST_F(LocalizedFiles, AMissingStringsFileShowsKeysAndIsReported) {
    eng::setLanguageOverride("es");
    EXPECT_EQ(NUVRO_LocalizedString("exit", ""), "exit");
    const auto& events = NUVRO_Bridge::sharedBridge()->trackedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].category, "Error");
    // With no Spanish file the suffix falls back to English, so the report names the English file.
    EXPECT_NE(events[0].label.find("Localized_en"), std::string::npos);
    // The table stays empty, so a file that appears later is read.
    writeAsset("Localized_en", "\"exit\" = \"Exit\";\n");
    EXPECT_EQ(NUVRO_LocalizedString("exit", ""), "Exit");
}

TEST(Fonts, OrientalLanguagesUseTheAlternativeFace) {
    struct Case {
        const char* language;
        const char* file;
        float offset;
    };
    const _csFont font = standardFont();
    for (const Case& c :
         {Case{"ja", "Trebuchet MS Bold.ttf", 0.05f}, Case{"ru", "Trebuchet MS Bold.ttf", 0.05f},
          Case{"it", "TheKingsoftheHouse-Regular.ttf", 0.0f},
          Case{"en", "TheKingsoftheHouse-Regular.ttf", 0.0f}}) {
        eng::setLanguageOverride(c.language);
        EXPECT_EQ(customFont(font), c.file) << c.language;
        // This is the factor itself, not points; a label multiplies it by its size.
        EXPECT_FLOAT_EQ(customVOffset(font), c.offset) << c.language;
    }
    // There is no fixture here to clear the override, so the test does it for those that follow.
    eng::setLanguageOverride("");
}

TEST(Language, CodesFromLocales) {
    eng::setLanguageOverride("pt_BR.UTF-8");
    EXPECT_EQ(currentLanguage(), "pt");
    eng::setLanguageOverride("zh_CN");
    EXPECT_EQ(currentLanguage(), "zh");
    // Dutch comes back as English, unlike Portuguese and Chinese, which keep their own codes.
    eng::setLanguageOverride("nl_NL");
    EXPECT_EQ(currentLanguage(), "en");
    eng::setLanguageOverride("");
}

} // namespace
