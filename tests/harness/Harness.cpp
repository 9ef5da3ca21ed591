/*
 * Puts the engine's process-wide singletons (director, random numbers, audio, files, settings)
 * into a known state for one test, drives them frame by frame and clears up afterwards. As that
 * state is shared, a second Harness alive at the same time would reset the director under the
 * first. All stepping goes through step(), which also marks the cached picture stale. The lookups
 * walk the running scene through visitAll(), while pixel() and screenshot() get their picture from
 * readFrame(), which draws once more before it reads.
 */
#include "tests/harness/Harness.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "host/AssetRoots.h"
#include "host/GLWindow.h"
#include "host/InputInjector.h"
#include "host/Screenshot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace capecrew::test {

namespace {

// One hidden GL window for the whole test program, larger than any portrait
// shape we test; each test draws into its bottom-left corner at 1 pixel per point.
GLWindow& sharedWindow(int width, int height) {
    static GLWindow* window = new GLWindow(); // kept to the end of the process
    static int openWidth = 0, openHeight = 0;
    // Reopened only when a request exceeds the size last opened. The minimum below makes that
    // rare: a 540x960 test opens 1024x1280, and a later 768x1024 test still fits.
    if (!window->isOpen() || width > openWidth || height > openHeight) {
        openWidth = std::max(width, 1024);
        openHeight = std::max(height, 1280);
        if (!window->open({.width = openWidth, .height = openHeight, .headless = true}))
            throw std::runtime_error("test harness: " + window->lastError());
        // GL objects belong to their context, so the renderer is set up anew whenever the window
        // is opened.
        eng::Director::getInstance()->initRenderer();
    }
    return *window;
}

std::string makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "capecrew-test-XXXXXX").string();
    // mkdtemp fills in the six X in place, hence the writable buffer; the slash added below lets
    // callers append a file name directly.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("test harness: cannot make a temp dir");
    return pattern + "/";
}

} // namespace

Harness::Harness(const BootDef& def) : _def(def) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    if (def.graphics)
        sharedWindow(static_cast<int>(std::ceil(def.window.width)),
                     static_cast<int>(std::ceil(def.window.height)));
    director->setWinSize(def.window);
    director->setFramebufferSize(static_cast<int>(def.window.width),
                                 static_cast<int>(def.window.height));
    director->getClock().useVirtualTime(1.7e9);
    eng::Random::seed(def.seed);
    // Sounds of an earlier test (and its search paths) neither play on nor
    // show in this test's log.
    eng::AudioEngine::getInstance()->uncacheAll();
    eng::AudioEngine::getInstance()->clearLog();
    _dataDir = makeTempDir();
    eng::FileUtils::getInstance().setWritablePath(_dataDir);
    // Every test starts with empty settings kept in its own folder.
    eng::SettingsStore::getInstance().load(_dataDir + eng::SettingsStore::kFileName);
    if (def.assets)
        useAssetRoot(CAPECREW_TEST_ASSETS);
    else
        eng::FileUtils::getInstance().clearSearchPaths();
}

Harness::~Harness() {
    // The director is reset first, so that settings changed while the scene is torn down are still
    // caught by the flush.
    eng::Director::getInstance()->reset();
    // Settings left unsaved go to this test's folder before it is removed.
    eng::SettingsStore::getInstance().flush();
    // A folder that cannot be removed must not throw out of the destructor, which would end the
    // whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

std::string Harness::outputDir() {
    std::string dir = std::filesystem::current_path().string() + "/test-output/";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

void Harness::run(eng::Scene* scene) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step();
}

void Harness::step(int frames) {
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < frames; ++i)
        director->mainLoop(kFrame, _def.graphics && _def.drawSteps);
    _frameFresh = false;
}

// The tolerance keeps rounding noise just above a whole number from costing an extra frame: 0.05 s
// runs three frames, 0.051 s (about 3.06) runs four.
void Harness::advance(double seconds) {
    step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6)));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and a limit of 0 s still tests it once.
bool Harness::stepUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        step();
    }
    return condition();
}

// Like the other three touch calls, this only injects the event; the caller has to step the
// frames.
void Harness::touchDown(eng::Vec2 point, int id) {
    injectTouch(TouchPhase::Began, id, point);
}
void Harness::touchMove(eng::Vec2 point, int id) {
    injectTouch(TouchPhase::Moved, id, point);
}
void Harness::touchUp(eng::Vec2 point, int id) {
    injectTouch(TouchPhase::Ended, id, point);
}
void Harness::touchCancel(eng::Vec2 point, int id) {
    injectTouch(TouchPhase::Cancelled, id, point);
}

void Harness::tap(eng::Vec2 point) {
    touchDown(point);
    step(3);
    touchUp(point);
    step();
}

void Harness::tapNode(const eng::Node* node) {
    // The box is in the parent's coordinates, so the parent converts its centre; without a parent
    // the centre is used as it is.
    eng::Rect box = node->getBoundingBox();
    eng::Vec2 centre{box.getMidX(), box.getMidY()};
    tap(node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre);
}

// Makes at least one move, even for 0 s. With 0.05 s from (0,0) to (60,30) the moves are (20,10),
// (40,20) and (60,30), each after a frame, so the last one is already at the end point when the
// touch lifts.
void Harness::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        step();
        touchMove(from + (to - from) * (static_cast<float>(i) / steps));
    }
    touchUp(to);
    step();
}

void Harness::pressBack() {
    key(eng::KeyCode::Back);
}

void Harness::key(eng::KeyCode code) {
    injectKey(code);
    step();
}

eng::Scene* Harness::scene() const {
    return eng::Director::getInstance()->getRunningScene();
}

// Visits a node before its children. With no running scene nothing is visited, so the lookups then
// return null or an empty list.
void Harness::visitAll(const std::function<void(eng::Node*)>& visitor) const {
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        visitor(node);
        for (const auto& child : node->getChildren())
            walk(child.get());
    };
    if (eng::Scene* running = scene()) walk(running);
}

eng::Node* Harness::findByName(const std::string& name) const {
    eng::Node* found = nullptr;
    // The walk cannot be stopped early; testing found first is what keeps the first match instead
    // of the last.
    visitAll([&](eng::Node* node) {
        if (!found && node->getName() == name) found = node;
    });
    return found;
}

eng::Node* Harness::findByTag(int tag) const {
    eng::Node* found = nullptr;
    visitAll([&](eng::Node* node) {
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

std::vector<uint8_t> Harness::readFrame(int& width, int& height) {
    if (!_def.graphics) throw std::logic_error("test harness: booted without graphics");
    eng::Director::getInstance()->drawScene();
    _lastFrame = readGamePicture(_lastWidth, _lastHeight);
    _frameFresh = true;
    width = _lastWidth;
    height = _lastHeight;
    return _lastFrame;
}

eng::Color4B Harness::pixel(eng::Vec2 point) {
    int width, height;
    // Reads between two steps share one picture, so a node changed without a step does not show
    // here until the next step() or readFrame().
    if (!_frameFresh) readFrame(width, height);
    // Rows count from the top while game y counts from the bottom: in a picture 960 high, y = 0 is
    // row 959. Points outside the picture give transparent black.
    int x = static_cast<int>(point.x), y = _lastHeight - 1 - static_cast<int>(point.y);
    if (x < 0 || y < 0 || x >= _lastWidth || y >= _lastHeight) return {0, 0, 0, 0};
    const uint8_t* p = &_lastFrame[(static_cast<std::size_t>(y) * _lastWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// In a boot without graphics this throws from readFrame() instead of returning false.
bool Harness::screenshot(const std::string& path) {
    int width, height;
    std::vector<uint8_t> pixels = readFrame(width, height);
    return savePng(path, pixels, width, height);
}

} // namespace capecrew::test
