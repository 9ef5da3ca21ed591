// The desktop's platform services: the local usage log, the photo-library
// switch and its answers, the host's settings file and saved pictures.

#include "NUVRO/NUVRO_Notifications.h"
#include "NUVRO/NUVRO_NotifyResponse.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "host/NUVRO_BridgeDesktop.h"
#include "tests/harness/Harness.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace capecrew {
namespace {

using test::BootDef;
using test::Harness;

// Gives each test its own bridge on a throwaway data folder. The member order matters: the harness
// creates the folder and loads the empty settings before the bridge takes its photo path from it,
// and it is destroyed after the bridge.
struct DesktopBridge : ::testing::Test {
    Harness harness{BootDef{.graphics = false, .assets = false}};
    NUVRO_BridgeDesktop bridge{harness.dataDir() + "photos"};
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();

    // A missing file reads as an empty string, so a test that needs the file has to check for
    // content.
    std::string readData(const std::string& name) {
        std::ifstream in(harness.dataDir() + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Tabs separate the log's columns and a newline ends a row, so both must turn into spaces inside a
// label, or one event would break into several fields or rows. The checks start at the tab before
// the kind and leave the first column open.
TEST_F(DesktopBridge, UsageGoesToALocalLogOnlyWhileTrackingIsOn) {
    bridge.trackScreen("Main");
    bridge.trackEvent("Error", "NUVRO_LocalizedString", "two\twords\nand a line", 3);
    const std::string log = readData(NUVRO_BridgeDesktop::kUsageLogName);
    EXPECT_NE(log.find("\tScreen\tMain\t\t0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tError\tNUVRO_LocalizedString\ttwo words and a line\t3\n"),
              std::string::npos)
        << log;

    // Switching tracking off must stop both records: the file stays as it was and the list in
    // memory keeps its two events.
    settings.setBool("UDEF_USER_ENABLE_TRACK", false);
    bridge.trackEvent("Start", "Spazio", "", 0);
    EXPECT_EQ(readData(NUVRO_BridgeDesktop::kUsageLogName), log);
    EXPECT_EQ(bridge.trackedEvents().size(), 2u);
}

// Walks each switch value through three stages: looking without asking, asking, and the state
// after the answer. An unset switch behaves like "granted". Only the two undecided values post a
// response, and from then on the status counts as determined.
TEST_F(DesktopBridge, ThePhotoSwitchPlaysEveryAnswer) {
    struct Case {
        const char* value; // nullptr: never set
        bool determined, allowedBefore;
        int answer; // the response posted after asking, 0 for none
        bool allowedAfter;
    };
    const Case cases[] = {
        {nullptr, true, true, 0, true},
        {"granted", true, true, 0, true},
        {"refused", true, false, 0, false},
        {"undecided", false, false, NOTIFY_RESPONSE_PHOTO_GRANTED, true},
        {"undecided-refuse", false, false, NOTIFY_RESPONSE_PHOTO_DENIED, false},
    };
    std::vector<int> answers;
    // The callback writes into the local answers list, so the observer is removed at the end of
    // the test, before that list goes out of scope.
    eng::NotificationCenter::getInstance().addObserver(
        this, kNotifyResponseMessage, [&](eng::Ref* object) {
            answers.push_back(static_cast<NUVRO_NotifyResponse*>(object)->getResponse());
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        answers.clear();
        // Clears what the previous case left behind, and leaves the key truly absent for the unset
        // case.
        settings.removeKey(NUVRO_BridgeDesktop::kPhotoSwitchKey);
        if (c.value) settings.setString(NUVRO_BridgeDesktop::kPhotoSwitchKey, c.value);
        EXPECT_EQ(bridge.isPhotoLibraryPermissionStatusDetermined(false), c.determined);
        // Two frames give a wrongly posted answer time to arrive; checking straight after the call
        // would miss a delayed one.
        harness.step(2);
        EXPECT_TRUE(answers.empty()); // not asked, no answer
        EXPECT_EQ(bridge.hasPhotoLibraryPermission(), c.allowedBefore);

        // Asking returns the state from before the answer, so an undecided switch still reports
        // false here and turns determined only after the frames below.
        EXPECT_EQ(bridge.isPhotoLibraryPermissionStatusDetermined(true), c.determined);
        EXPECT_TRUE(answers.empty()); // a question is answered later, never inside the call
        harness.step(2);
        if (c.answer) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0], c.answer);
        } else {
            EXPECT_TRUE(answers.empty());
        }
        EXPECT_EQ(bridge.hasPhotoLibraryPermission(), c.allowedAfter);
        EXPECT_TRUE(bridge.isPhotoLibraryPermissionStatusDetermined(false));
    }
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

// A missing file, a missing key, broken XML and a foreign root element must all lead to the
// caller's fallback, not to an error.
TEST_F(DesktopBridge, TheHostsSettingsFileIsReadOnlyAndOptional) {
    struct Case {
        const char* content; // nullptr: no file
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "fallback"},
        {"<settings><entry key='UDEF_CAMPAIGN_ID' value='-1'/></settings>", "-1"},
        {"<settings><entry key='OTHER' value='x'/></settings>", "fallback"},
        {"<settings><entry key=", "fallback"},
        {"<other/>", "fallback"},
    };
    const std::string path = harness.dataDir() + NUVRO_BridgeDesktop::kHostStoreName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        std::filesystem::remove(path);
        // The temporary stream closes at the end of this statement, so the whole content is on
        // disk before the bridge below is made.
        if (c.content) std::ofstream(path) << c.content;
        // A new bridge for each case, made once the file is in place; the fixture's bridge was
        // built before any of these files existed.
        NUVRO_BridgeDesktop fresh(harness.dataDir() + "photos");
        EXPECT_EQ(fresh.getHostStoredString("UDEF_CAMPAIGN_ID", "fallback"), c.expected);
        if (c.content) {
            EXPECT_EQ(readData(NUVRO_BridgeDesktop::kHostStoreName), c.content); // untouched
        }
    }
}

TEST_F(DesktopBridge, SavedPicturesNeverOverwriteEachOther) {
    // Four bytes for each pixel of a 3x2 picture, 24 in all.
    const std::vector<uint8_t> red(4 * 3 * 2, 0xff);
    ASSERT_TRUE(bridge.takeScreenshot(red.data(), red.size(), 3, 2));
    const std::string first = bridge.lastPhotoPath();
    ASSERT_TRUE(bridge.takeScreenshot(red.data(), red.size(), 3, 2)); // the same second
    const std::string second = bridge.lastPhotoPath();
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(std::filesystem::path(first).parent_path(), harness.dataDir() + "photos");

    // 23 bytes are one short of the 24 that 3x2 needs. None of the three refused calls may change
    // the path of the last saved picture.
    EXPECT_FALSE(bridge.takeScreenshot(red.data(), red.size() - 1, 3, 2)); // too few bytes
    EXPECT_FALSE(bridge.takeScreenshot(nullptr, 0, 3, 2));
    EXPECT_FALSE(bridge.takeScreenshot(red.data(), red.size(), 0, 2));
    EXPECT_EQ(bridge.lastPhotoPath(), second);
}

// Checks the order of the sources: XDG_PICTURES_DIR in the environment wins over the entry in
// user-dirs.dirs, which wins over Pictures under HOME. The variables change between calls, so the
// folder has to be worked out afresh each time.
TEST_F(DesktopBridge, PicturesGoToTheUsersPicturesFolder) {
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    // The values are copied because setenv may invalidate what getenv returned, and had tells an
    // unset variable from an empty one so that both can be put back exactly.
    std::vector<Saved> saved;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
    }
    const std::string home = harness.dataDir() + "home";
    std::filesystem::create_directories(home + "/config");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(NUVRO_BridgeDesktop::defaultPhotoFolder(), home + "/Pictures/Cape Crew");
    // The file starts with a comment line and uses $HOME, so the reader must skip the first and
    // expand the second. The stream closes with this statement, ahead of the next check.
    std::ofstream(home + "/config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(NUVRO_BridgeDesktop::defaultPhotoFolder(), home + "/Bilder/Cape Crew");
    setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    EXPECT_EQ(NUVRO_BridgeDesktop::defaultPhotoFolder(), "/srv/pictures/Cape Crew");
    // The variables belong to the whole process and would leak into later tests. The checks above
    // are EXPECTs, which do not leave the test, so a failed one still reaches this loop.
    for (const Saved& s : saved) {
        if (s.had)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
    }
}

TEST_F(DesktopBridge, VersionAndLevelComeFromTheBuild) {
    EXPECT_EQ(bridge.getAppVersion(), CAPECREW_VERSION);
    EXPECT_GT(bridge.getSdkLevel(), 22); // the hub fades in
}

} // namespace
} // namespace capecrew
