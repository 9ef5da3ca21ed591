// Asset lookup confined to the asset folders, whole-file reads, the writable
// directory and atomic writes, on small folders made for each test.

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

// Tests the file layer against a small folder tree built on disk for each test. The fixture points
// the shared file object at two asset roots and a writable folder inside it and collects log
// lines, and its destructor undoes this, because that state would outlast the test. Plain stream
// helpers write and read the files, so the code under test is not used to check itself.
// Environment variables are swapped only for the length of a block.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Reads up to the default-constructed end iterator. A file that cannot be opened gives an empty
// string and no error, so a comparison with real content fails.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Restores an environment variable when the test ends.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : _name(name) {
        // The old value is copied, because the pointer from getenv may no longer hold once the
        // variable is changed. The optional keeps "was not set" apart from "was set to nothing".
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object. String literals do.
    const char* _name;
    std::optional<std::string> _old;
};

// A temp folder holding two asset roots, a secret file beside them and a
// writable directory; the search paths and the writable path point at them.
class Files : public ::testing::Test {
  protected:
    Files() {
        // mkdtemp needs the six trailing X characters and overwrites them in place, so the pattern
        // is a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "capecrew-files-XXXXXX").string();
        base = mkdtemp(pattern.data());
        // The same relative name exists under both roots with different content, so a test can
        // tell which root was chosen.
        writeFile(base / "assets/images/ok/name.png", "first");
        writeFile(base / "assets/images/name.png", "plain");
        writeFile(base / "assets/sounds/ok/name.png", "second");
        writeFile(base / "assets/images/..b/c.png", "dots");
        // It lies two levels above the images root, so "../../secret.txt" names a file that really
        // exists. A failed lookup of it is therefore a refusal and not a miss.
        writeFile(base / "secret.txt", "secret");
        writeFile(base / "data/collection.xml", "mine");
        // The file object is shared by the whole process, so paths from elsewhere are dropped
        // before the test's own roots are added.
        files.clearSearchPaths();
        files.addSearchPath((base / "assets/images").string()); // no trailing slash on purpose
        files.addSearchPath((base / "assets/sounds/").string());
        files.setWritablePath((base / "data").string());
        eng::setLogSink([this](eng::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    ~Files() override {
        // The sink holds a pointer to this fixture and must be detached before the fixture goes
        // away.
        eng::setLogSink(nullptr);
        FileUtils::setAtomicWriteHook(nullptr);
        files.clearSearchPaths();
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    FileUtils& files = FileUtils::getInstance();
    fs::path base;
    std::vector<std::string> logged;
};

TEST_F(Files, NamesFromDataResolveOnlyInsideTheAssetFolders) {
    struct Case {
        std::string name;
        std::string resolvesTo; // "" when refused or missing
        bool refused;
    };
    // The slash is written out here although this root was registered without one, so the lookup
    // has to supply it when joining.
    const std::string images = (base / "assets/images/").string();
    const std::vector<Case> cases = {
        {"ok/name.png", images + "ok/name.png", false}, // the first root wins
        {"name.png", images + "name.png", false},
        {"..b/c.png", images + "..b/c.png", false}, // dots inside a name are fine
        {"missing.png", "", false},
        {"../../secret.txt", "", true},
        {"ok/../../../secret.txt", "", true},
        {"a/../../x", "", true},
        {"ok/../name.png", "", true}, // ".." is refused even when it would stay inside
        {"..", "", true},
        {"/etc/passwd", "", true},
        {(base / "secret.txt").string(), "", true},
        {images + "../../secret.txt", "", true},
        {images + "ok/name.png", images + "ok/name.png", false}, // full paths inside a root
        {(base / "data/collection.xml").string(), (base / "data/collection.xml").string(), false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        logged.clear();
        EXPECT_EQ(files.fullPathForFilename(c.name), c.resolvesTo) << c.name;
        EXPECT_EQ(files.isFileExist(c.name), !c.resolvesTo.empty()) << c.name;
        // The caller writes the log line; the reason waits for it.
        EXPECT_TRUE(logged.empty()) << c.name;
        if (c.refused) {
            // rfind with position 0 tests for a prefix: it returns 0 only when the reason begins
            // with "refused". That separates a refused name from one that is merely missing.
            EXPECT_EQ(FileUtils::lastError().rfind("refused", 0), 0u) << c.name;
        }
    }
    EXPECT_TRUE(files.getDataFromFile("../../secret.txt").empty());
}

TEST_F(Files, SafeRelativeNames) {
    // Two dots count only when they are a whole path component, so names that merely begin or end
    // with them are accepted.
    for (const char* good : {"a.png", "a/b/c.png", "..a", "a..", "a/.../b", "./a.png"})
        EXPECT_TRUE(FileUtils::isSafeRelativeName(good)) << good;
    for (const char* bad : {"", "..", "../a", "a/..", "a/../b", "/a", "a//../b"})
        EXPECT_FALSE(FileUtils::isSafeRelativeName(bad)) << bad;
    // The explicit length of 10 keeps the zero byte and what follows it. Without it the string
    // would end after "a", which is an acceptable name.
    EXPECT_FALSE(FileUtils::isSafeRelativeName(std::string("a\0/../../x", 10)));
}

TEST_F(Files, WholeFilesReadAsBytesAndText) {
    // The length is given because of the zero byte in the middle. The four bytes show that reading
    // neither stops at zero nor alters values above 127.
    const std::string binary("a\0b\xff", 4);
    writeFile(base / "assets/images/blob.bin", binary);
    std::vector<uint8_t> bytes = files.getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
    EXPECT_EQ(files.getStringFromFile("ok/name.png"), "first");
    EXPECT_TRUE(FileUtils::readWholeFile((base / "nothing").string()).empty());
    EXPECT_TRUE(files.getDataFromFile("missing.png").empty());
    EXPECT_EQ(FileUtils::lastError(), "not found among the assets");
    EXPECT_TRUE(FileUtils::readWholeFile((base / "assets").string()).empty());
    EXPECT_EQ(FileUtils::lastError(), "not a regular file");
}

TEST_F(Files, TheWritableDirectoryFollowsXdgAndTheOverride) {
    EXPECT_EQ(files.getWritablePath(), (base / "data/").string());
    {
        // The block limits the override: the old value comes back at its end, before the next
        // block sets up its own environment.
        EnvOverride xdg("XDG_DATA_HOME", (base / "xdg").c_str());
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), (base / "xdg/capecrew/").string());
        EXPECT_TRUE(fs::is_directory(base / "xdg/capecrew"));
    }
    {
        // With this variable unset, the directory is expected under HOME in .local/share.
        EnvOverride xdg("XDG_DATA_HOME", nullptr);
        EnvOverride home("HOME", (base / "home").c_str());
        files.setWritablePath("");
        EXPECT_EQ(files.getWritablePath(), (base / "home/.local/share/capecrew/").string());
    }
    files.setWritablePath((base / "fresh/deeper").string());
    EXPECT_EQ(files.getWritablePath(), (base / "fresh/deeper/").string());
    EXPECT_TRUE(fs::is_directory(base / "fresh/deeper"));
}

TEST_F(Files, AnAtomicWriteReplacesTheFileOrLeavesItUntouched) {
    const fs::path target = base / "data/collection.xml";
    EXPECT_TRUE(FileUtils::writeStringAtomically(target.string(), "new"));
    EXPECT_EQ(readFile(target), "new");

    // A crash between writing the temporary file and the rename.
    static std::string written;
    // The hook is called with the path of the finished temporary file, and returning false stops
    // the write before the rename. It captures nothing, so the content it saw goes into a static
    // variable.
    FileUtils::setAtomicWriteHook([](const std::string& temp) {
        written = readFile(temp);
        return false;
    });
    EXPECT_FALSE(FileUtils::writeStringAtomically(target.string(), "newer"));
    EXPECT_EQ(written, "newer"); // complete before the rename would have happened
    EXPECT_EQ(readFile(target), "new");
    FileUtils::setAtomicWriteHook(nullptr);

    // A folder that does not exist: nothing written, nothing left behind.
    EXPECT_FALSE(FileUtils::writeStringAtomically((base / "nowhere/x.xml").string(), "x"));
    EXPECT_EQ(FileUtils::lastError(), std::strerror(ENOENT));
    // Counting the entries shows that the stopped write also cleaned up its temporary file: the
    // folder holds the target and nothing else.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(base / "data")) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "collection.xml");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(Files, MovingAsideKeepsEveryEarlierCopy) {
    const fs::path target = base / "data/collection.xml";
    std::string first = FileUtils::moveAside(target.string());
    // The first move took the file away, so it is created again with other content. The second
    // move then has to pick a free name and not overwrite the first copy.
    writeFile(target, "again");
    std::string second = FileUtils::moveAside(target.string());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(readFile(first), "mine");
    EXPECT_EQ(readFile(second), "again");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(FileUtils::moveAside(target.string()), ""); // nothing to move
}

} // namespace
