/*
 * Holds the state the fuzz targets share: the target registry, the logged error lines, the check
 * handler and the scratch folder. Each lives in a function-local static, made on first use. A
 * target calls setUp first, which sends engine errors to the error log and points file lookup at
 * the scratch folder. It then feeds its input to a reader and reports broken promises through
 * check.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingsStore.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace capecrew::fuzz {

namespace {

// Registrations run during static initialisation, in an order that is not fixed between source
// files. A static inside the function exists by the first call, whichever file registers first.
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> entries;
    return entries;
}

std::vector<std::string>& errorLog() {
    static std::vector<std::string> lines;
    return lines;
}

std::function<void(const char*)>& checkHandler() {
    static std::function<void(const char*)> handler;
    return handler;
}

std::string makeScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "capecrew-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the new
    // folder.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder in %s\n", pattern.c_str());
        std::abort();
    }
    return pattern + "/";
}

// The scratch folder goes when the program ends, however many runs it served.
struct Scratch {
    std::string path = makeScratchDir();
    ~Scratch() {
        // The error_code overload reports failure without a filesystem_error, which must not leave
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Scratch& scratch() {
    static Scratch folder;
    return folder;
}

} // namespace

const std::map<std::string, Entry>& targets() {
    return registry();
}

Registration::Registration(const char* name, Entry entry) {
    // A second target with the same name replaces the first.
    registry()[name] = entry;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        // Lines below error level are dropped, so the error counts see nothing else.
        if (level == eng::LogLevel::Error) errorLog().push_back(line);
    });
    eng::Director::getInstance()->getClock().useVirtualTime(1.7e9);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.clearSearchPaths();
    files.addSearchPath(scratchDir());
    files.setWritablePath(scratchDir());
    eng::SettingsStore::getInstance().load(scratchDir() + eng::SettingsStore::kFileName);
}

const std::string& scratchDir() {
    return scratch().path;
}

std::string writeScratch(const std::string& name, const uint8_t* data, std::size_t size) {
    std::string path = scratchDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

bool keptAsideAsItWas(const std::string& path, const std::vector<uint8_t>& bytes) {
    // For a path ending in "heroes.xml" this matches names starting "heroes.xml.unreadable-",
    // whatever follows. One match with equal bytes is enough; other copies may differ.
    const std::string prefix = std::filesystem::path(path).filename().string() + ".unreadable-";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ignored))
        if (entry.path().filename().string().rfind(prefix, 0) == 0 &&
            eng::FileUtils::readWholeFile(entry.path().string()) == bytes)
            return true;
    return false;
}

// Removes the contents but keeps the folder itself, because scratchDir goes on returning the same
// path for later writes.
void clearScratch() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void endRun() {
    eng::AnimationCache::getInstance().removeAllAnimations();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::AutoreleasePool::current().drain();
}

void resetLog() {
    errorLog().clear();
}

int errorLines() {
    return static_cast<int>(errorLog().size());
}

int errorLinesNaming(const std::string& text) {
    int count = 0;
    for (const std::string& line : errorLog())
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// With a handler installed this returns after a failure, so the calling target carries on with its
// next statement. Without one, the logged errors are printed before the abort.
void check(bool ok, const char* what) {
    if (ok) return;
    if (checkHandler()) {
        checkHandler()(what);
        return;
    }
    std::fprintf(stderr, "fuzz: check failed: %s\n", what);
    for (const std::string& line : errorLog())
        std::fprintf(stderr, "  logged: %s\n", line.c_str());
    std::abort();
}

void setCheckHandler(std::function<void(const char*)> handler) {
    checkHandler() = std::move(handler);
}

} // namespace capecrew::fuzz
