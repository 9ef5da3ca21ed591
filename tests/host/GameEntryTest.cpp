// The desktop's entry point: which application it makes, the language of
// the command line, and the message a failed launch leaves.

#include "host/GameEntry.h"
#include "NUVRO/NUVRO_Localization.h"
#include "engine/core/FileUtils.h"
#include "game/shell/AppDelegate.h"
#include "game/shell/GameManager.h"
#include "host/AssetRoots.h"
#include "host/NUVRO_BridgeDesktop.h"
#include "host/SampleApp.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>
#include <vector>

namespace capecrew {
namespace {

// Making an application also installs the desktop bridge and sets the language, where "it_IT"
// comes down to "it". An application that has not been launched reports no failure.
TEST(GameEntry, MakesTheGameOrTheSampleAndInstallsTheDesktop) {
    test::Harness harness{test::BootDef{.graphics = false}};
    Options options;
    options.language = "it_IT";
    auto game = createGameApplication(options);
    EXPECT_NE(dynamic_cast<AppDelegate*>(game.get()), nullptr);
    EXPECT_NE(dynamic_cast<NUVRO_BridgeDesktop*>(NUVRO_Bridge::sharedBridge()), nullptr);
    EXPECT_EQ(currentLanguage(), "it");

    game.reset(); // one application at a time
    options.sample = true;
    options.language.clear();
    auto sample = createGameApplication(options);
    EXPECT_NE(dynamic_cast<SampleApp*>(sample.get()), nullptr);
    EXPECT_EQ(launchFailure(*sample), "");
    // The shared bridge is global and would otherwise stay installed for the tests that follow.
    NUVRO_Bridge::setSharedBridge(nullptr);
}

// Booting without assets clears the search paths, so the launch fails for want of imageData.xml,
// and the message must name that file.
TEST(GameEntry, AFailedLaunchSaysWhichFile) {
    test::Harness harness{test::BootDef{.graphics = false, .assets = false}};
    auto game = createGameApplication(Options{});
    EXPECT_FALSE(game->applicationDidFinishLaunching());
    EXPECT_NE(launchFailure(*game).find("imageData.xml"), std::string::npos);
    NUVRO_Bridge::setSharedBridge(nullptr);
    // Later tests rely on the game's real catalogue being loaded.
    useAssetRoot(CAPECREW_TEST_ASSETS);
    GameManager::sharedInstance()->initDressUpModelPackConfig();
}

// A language is two or three letters, optionally with an underscore and a region, and is kept as
// typed: "pt_BR" is not shortened at this stage. The refused values are too short, too long, lack
// the region after the underscore or are no letters at all.
TEST(GameEntry, LanguageAndSampleOptions) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* language;
        bool sample;
    };
    const Case cases[] = {
        {{"--lang", "it"}, true, "it", false},
        {{"--lang", "pt_BR", "--sample"}, true, "pt_BR", true},
        {{"--lang", "fil"}, true, "fil", false},
        {{"--sample"}, true, "", true},
        {{"--lang"}, false, "", false},
        {{"--lang", "i"}, false, "", false},
        {{"--lang", "italian"}, false, "", false},
        {{"--lang", "it_"}, false, "", false},
        {{"--lang", "../x"}, false, "", false},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program name, as in main. No null pointer follows the
        // last argument, so the parser has to stop at the count.
        std::vector<const char*> argv{"capecrew"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string error;
        auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), error);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        ASSERT_EQ(options.has_value(), c.ok) << error;
        // A refusal must come with a message; there are no options to compare then.
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->language, c.language);
        EXPECT_EQ(options->sample, c.sample);
    }
}

} // namespace
} // namespace capecrew
