// Labels in the game's font or, for the oriental languages, the system font;
// a missing or damaged face falls back to the next one.

#include "NUVRO/NUVRO_LabelTTF.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;

// Creates labels under different languages and font descriptions in a harness booted without
// graphics, then checks which font file each label ended up with and how far its text is shifted.
// The language override and the system font path are settings shared by the whole process, so the
// fixture points the system font at a known file before a test and clears both afterwards. Each
// test sets the language first, since creating a label depends on it, then adjusts its own copy of
// the standard description and creates the labels from that.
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
    // The offset is the factor times the point size, so 0.1 at 30 points gives 3. The rows drawn
    // in the system font expect 0 even with factor 0.1, because the factor belongs to the game's
    // face.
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
    // Only the required arguments are given, so this label shows the defaults: no box, centred
    // text and, from the false, no shadow.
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

TEST_F(GameLabels, AMissingOrDamagedFaceFallsBackToTheNextFaceAndSaysSoOnce) {
    eng::setLanguageOverride("fr");
    // A font file whose bytes are no font at all, in the player's folder.
    const std::string garbled = harness.dataDir() + "Garbled.ttf";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // label tries to open the file.
    std::ofstream(garbled, std::ios::binary) << std::string(4096, '\x5a');
    const std::string alt =
        eng::FileUtils::getInstance().fullPathForFilename("Trebuchet MS Bold.ttf");
    struct Case {
        const char* what;
        std::string mainFile, altFile;
        std::string drawnIn; // "" for no label at all
        float offset;        // at 20 points: the alternative face's 0.05, the system font's 0
    };
    // The alternative face and the system font are the same file here, so the path cannot tell
    // them apart; the offset does, 0.05 times 20 giving 1 for the alternative and 0 for the system
    // font. Each row has its own main file name, because a name already reported in an earlier row
    // might not be reported again.
    const Case cases[] = {
        {"the game's face missing", "NoSuchFont.ttf", "Trebuchet MS Bold.ttf", alt, 1.0f},
        {"the game's face damaged", garbled, "Trebuchet MS Bold.ttf", alt, 1.0f},
        {"both faces missing", "NoSuchFontEither.ttf", "NoSuchAlt.ttf", systemFont, 0.0f},
        {"no face opens anywhere", "NoFontAtAll.ttf", "NoAltAtAll.ttf", "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The system font stays broken after this, so the row without a label has to come last.
        if (c.drawnIn.empty()) eng::Font::setSystemFontPath(harness.dataDir() + "none.ttf");
        std::vector<std::string> lines;
        // The sink writes into a vector local to this pass, so it is taken out again before the
        // vector goes and before an assertion can leave the test.
        eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning) lines.push_back(line);
        });
        _csFont font = standardFont();
        font.mainFile = c.mainFile;
        font.altFile = c.altFile;
        NUVRO_LabelTTF* first = NUVRO_LabelTTF::create("Ciao", font, 20, false);
        NUVRO_LabelTTF* second = NUVRO_LabelTTF::create("Au revoir", font, 20, false);
        eng::setLogSink(nullptr);
        // One row gives a full path and the others a bare name; comparing the file name alone
        // suits both.
        const std::string name = std::filesystem::path(c.mainFile).filename().string();
        int naming = 0;
        for (const std::string& line : lines)
            naming +=
                line.find("label: ") != std::string::npos && line.find(name) != std::string::npos;
        EXPECT_EQ(naming, 1) << "one line names the face, however many labels meet it";
        if (c.drawnIn.empty()) {
            EXPECT_EQ(first, nullptr);
            EXPECT_EQ(second, nullptr);
            continue;
        }
        // The second label is checked as well, because it must fall back just like the first
        // although nothing is logged for it.
        for (NUVRO_LabelTTF* label : {first, second}) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getFontPath(), c.drawnIn);
            EXPECT_FLOAT_EQ(label->getVOffset(), c.offset);
            EXPECT_GT(label->getContentSize().width, 0) << "the text is laid out";
        }
    }
}

} // namespace
