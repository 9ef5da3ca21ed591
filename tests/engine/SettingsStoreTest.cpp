// The settings store on the harness's fresh writable directory: typed round
// trips through the file, damaged files kept aside, failed saves.

#include "engine/core/SettingsStore.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using capecrew::test::BootDef;
using capecrew::test::Harness;
using eng::SettingsStore;

// Runs the settings store, one object shared by the whole process, against a real file in a fresh
// folder, and checks both what it answers from memory and what a flush leaves on disk. The fixture
// ties the store to this test's folder, records its log lines and takes its hooks off again at the
// end. Whether a value was really saved is checked by loading the same path into a second
// SettingsStore, which can know only what the file says.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Matches the prefix at position 0 only and leaves the rest of the name open. The paths come back
// in whatever order the directory gives them, so callers index the result only after checking that
// it holds one entry.
std::vector<fs::path> keptAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("settings.xml.unreadable-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// The harness is the first member, so it is built before the constructor body touches the store
// and is destroyed last. The store itself outlives each test, which is why its write count is
// compared with a starting value and not with zero.
class Settings : public ::testing::Test {
  protected:
    Settings() : harness(BootDef{.graphics = false, .assets = false}) {
        store.filePath(); // moves the store to this test's folder before logs are counted
        // Lines of every level are recorded, so an empty list means the store logged nothing at
        // all.
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    ~Settings() override {
        // The sink holds a pointer to this fixture. It has to go here, while the logged list still
        // exists, or a later log line would write into a destroyed vector.
        eng::setLogSink(nullptr);
        // Without this, a test that ends early could leave its failing hook behind for the tests
        // after it.
        eng::FileUtils::setAtomicWriteHook(nullptr);
    }

    // Built from the harness's folder and not from the store, so it can serve as an independent
    // check on filePath().
    fs::path file() const { return fs::path(harness.dataDir()) / SettingsStore::kFileName; }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a load follows. Binary mode keeps the bytes as given.
    void writeRaw(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

    Harness harness;
    SettingsStore& store = SettingsStore::getInstance();
    std::vector<std::string> logged;
};

// Each part can be lost in an XML attribute: a literal tab or newline is normally turned into a
// space, the ampersand, angle brackets and quotes need escaping, and the last two symbols take
// several bytes in UTF-8.
const std::string kAwkward = " two  spaces\tand a tab\nnew line & <tags> \"quoted\" 'single' é ✓ ";

TEST_F(Settings, EveryTypeSurvivesAFlushAndARestart) {
    EXPECT_EQ(store.filePath(), file().string());
    store.setBool("UDEF_FIRSTRUN", false);
    store.setBool("ISVOTED", true);
    store.setInt("MINUTES_NEXT_POPUP_VOTE", 29'000'000);
    // The magnitude of INT_MIN is one more than INT_MAX, so reading the digits first and negating
    // afterwards would overflow.
    store.setInt("lowest", INT_MIN);
    store.setFloat("volume", 0.15f);
    // The sum is 0.30000000000000004, not 0.3, so a file written with fewer than 17 significant
    // digits would fail the exact comparison below.
    store.setDouble("precise", 0.1 + 0.2);
    store.setString("LAST_VERSION_INSTALLED", "1.0");
    store.setString("awkward", kAwkward);
    store.setString("empty", "");
    ASSERT_TRUE(store.flush());

    SettingsStore restarted; // a new process reading the same file
    restarted.load(file().string());
    // The defaults passed here are the opposite of the stored values, so a key lost on the way
    // cannot pass by luck.
    EXPECT_FALSE(restarted.getBool("UDEF_FIRSTRUN", true));
    EXPECT_TRUE(restarted.getBool("ISVOTED", false));
    EXPECT_EQ(restarted.getInt("MINUTES_NEXT_POPUP_VOTE"), 29'000'000);
    EXPECT_EQ(restarted.getInt("lowest"), INT_MIN);
    EXPECT_EQ(restarted.getFloat("volume"), 0.15f);
    EXPECT_EQ(restarted.getDouble("precise"), 0.1 + 0.2);
    EXPECT_EQ(restarted.getString("LAST_VERSION_INSTALLED", "0.0"), "1.0");
    EXPECT_EQ(restarted.getString("awkward"), kAwkward);
    // A stored empty string is a value of its own: the key exists, and the default must not take
    // its place.
    EXPECT_TRUE(restarted.hasKey("empty"));
    EXPECT_EQ(restarted.getString("empty", "default"), "");
    EXPECT_TRUE(logged.empty());
}

TEST_F(Settings, AFileWrittenByHandReadsBackVerbatim) {
    // The tab and newline stand unescaped inside the value and must still come back unchanged. The
    // entry without a key and the element of another name are skipped without a log line.
    writeRaw("<?xml version=\"1.0\"?>\n<settings>\n\t<entry key=\"name\" value=\"a\tb\nc\"/>\n"
             "\t<entry value=\"no key\"/>\n\t<other key=\"x\" value=\"y\"/>\n</settings>\n");
    store.load(file().string());
    EXPECT_EQ(store.getString("name"), "a\tb\nc");
    EXPECT_FALSE(store.hasKey("x"));
    EXPECT_FALSE(store.hasKey(""));
    EXPECT_TRUE(logged.empty());
}

TEST_F(Settings, MissingKeysAndValuesOfAnotherTypeReadAsTheDefault) {
    store.setString("word", "abc");
    store.setFloat("half", 2.5f);
    struct Case {
        const char* key;
        bool b;
        int i;
        float f;
    };
    // Each value is both the default passed in and the answer expected. None is false or zero, so
    // a failed conversion that yields zero would show.
    const Case cases[] = {
        {"absent", true, 7, 1.5f},
        {"word", true, 7, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.getBool(c.key, c.b), c.b) << c.key;
        EXPECT_EQ(store.getInt(c.key, c.i), c.i) << c.key;
        EXPECT_EQ(store.getFloat(c.key, c.f), c.f) << c.key;
    }
    EXPECT_EQ(store.getInt("half", 7), 2); // a number with a fraction reads truncated
    EXPECT_EQ(store.getString("absent", "d"), "d");
}

TEST_F(Settings, FlushWritesOnlyWhatChanged) {
    int before = store.writeCount();
    // With nothing pending, flush succeeds without writing, and so creates no file.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), before); // nothing to save
    EXPECT_FALSE(fs::exists(file()));
    store.setInt("a", 1);
    EXPECT_TRUE(store.flush());
    store.setInt("a", 1); // same value
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), before + 1);
    // Removing a key counts as a change, so the total is two writes for four flushes.
    store.removeKey("a");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), before + 2);
    EXPECT_FALSE(store.hasKey("a"));
}

TEST_F(Settings, ADamagedFileIsKeptAsideAndTheDefaultsHold) {
    // The first two texts hold ISVOTED as true, so a loader that kept what it could read before
    // giving up would be caught by the check for false.
    const std::string damaged[] = {
        "<settings><entry key=\"ISVOTED\" value=\"true\"/", // cut short
        "<other><entry key=\"ISVOTED\" value=\"true\"/></other>",
        "\x89PNG not a settings file",
    };
    for (const std::string& text : damaged) {
        // Clears the copy from the previous round so that a count of one belongs to this text. The
        // list is complete before the first removal, so no directory is changed while it is being
        // walked.
        for (const auto& old : keptAside(harness.dataDir()))
            fs::remove(old);
        writeRaw(text);
        logged.clear();
        store.load(file().string());
        EXPECT_FALSE(store.getBool("ISVOTED", false)) << text;
        auto aside = keptAside(harness.dataDir());
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(readFile(aside[0]), text);
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_NE(logged[0].find(file().string()), std::string::npos);
        EXPECT_NE(logged[0].find(aside[0].string()), std::string::npos);

        // Saving afterwards writes a fresh file and leaves the kept copy alone.
        store.setBool("ISVOTED", false);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(readFile(aside[0]), text);
        SettingsStore restarted;
        restarted.load(file().string());
        // The saved value equals the default used earlier, so only the presence of the key shows
        // that the new file was read.
        EXPECT_TRUE(restarted.hasKey("ISVOTED"));
        EXPECT_TRUE(keptAside(harness.dataDir()).size() == 1u);
    }
}

TEST_F(Settings, AFailedSaveLeavesTheOldFileAndTriesAgainNextTime) {
    store.setInt("score", 1);
    ASSERT_TRUE(store.flush());
    const std::string saved = readFile(file());
    // Makes each atomic write report failure until the hook is taken off.
    eng::FileUtils::setAtomicWriteHook([](const std::string&) { return false; });
    store.setInt("score", 2);
    logged.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(readFile(file()), saved);
    EXPECT_EQ(store.getInt("score"), 2); // still in memory
    eng::FileUtils::setAtomicWriteHook(nullptr);
    // Nothing is set again before this flush, so it succeeds in saving 2 only because the failed
    // attempt left the change pending.
    EXPECT_TRUE(store.flush());
    SettingsStore restarted;
    restarted.load(file().string());
    EXPECT_EQ(restarted.getInt("score"), 2);
}

TEST_F(Settings, TheStoreFollowsTheWritableDirectory) {
    store.setString("where", "first");
    ASSERT_TRUE(store.flush());
    const std::string first = harness.dataDir();
    const fs::path second = fs::path(first) / "other";
    // The store is not told about the move, yet its next call must already answer for the new
    // folder.
    eng::FileUtils::getInstance().setWritablePath(second.string());
    EXPECT_FALSE(store.hasKey("where"));
    store.setString("where", "second"); // pending when the directory moves back
    eng::FileUtils::getInstance().setWritablePath(first);
    EXPECT_EQ(store.getString("where"), "first");
    SettingsStore restarted;
    // The test never flushed this value itself, so finding it here shows that leaving a folder
    // saves what is pending there.
    restarted.load((second / SettingsStore::kFileName).string());
    EXPECT_EQ(restarted.getString("where"), "second"); // flushed on the way out
}

} // namespace
