/*
 * Drives one running game through the engine's singletons and holds on to the first thing that
 * goes wrong. play() hands a step's text to a ScriptPlayer, which gets this object as its host and
 * acts through touch(), backKey() and the like; stepFrame() then moves the director on by one
 * fixed frame. Time, scene and input are checked after a frame, live objects and saved files after
 * a step. The director, game manager and caches are process-wide, so two instances at once would
 * disturb each other, and launch() has to set their starting state itself.
 */
#include "tests/monkey/GameUnderTest.h"

#include "NUVRO/NUVRO_Bridge.h"
#include "NUVRO/NUVRO_PageLayer.h"
#include "NUVRO/NUVRO_TouchObject.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"
#include "game/shell/GameManager.h"
#include "host/GameEntry.h"
#include "host/InputInjector.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <typeinfo>

namespace capecrew::monkey {

namespace {

/// The virtual clock's start, the same as the desktop host's headless runs.
constexpr double kClockStart = 1.7e9;
/// A page counts as settled (its objects sampled) after this long on screen with input on.
constexpr double kSettleSeconds = 2.0;

// Falls back to the raw type name if demangling fails. The demangler allocates its result with
// malloc, so the text is copied into a string before free(), which also accepts null. The ten
// characters erased are the length of "capecrew::", so capecrew::MainScene reads MainScene.
std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (name.rfind("capecrew::", 0) == 0) name.erase(0, 10);
    return name;
}

/// CPU time the calling thread has used: the game's own work on a frame,
/// whatever else the machine is busy with.
double threadCpuMilliseconds() {
    // Seconds and nanoseconds are joined as milliseconds: 2 s and 500000 ns give 2000.5.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A node's own flag is not enough: a visible button inside a hidden panel cannot be seen, so each
// ancestor up to the root must be visible too.
bool visibleOnStage(const eng::Node* node) {
    if (!node->isRunning()) return false;
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

/// The node's bounding box in game coordinates (axis-aligned around its corners).
eng::Rect worldBox(const eng::Node* node) {
    // The bounding box is given in the parent's space, so it is the parent that converts it. A
    // node without a parent has nothing to convert through and keeps its box.
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    if (!parent) return box;
    const eng::Vec2 a = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const eng::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    // A mirrored parent can swap the two corners, hence the minimum and the absolute difference:
    // a.x = 300 and b.x = 200 give x = 200 and width 100, never a negative width.
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// The centre decides, so a box half off the edge can still count. The far edges are outside: in a
// window 540 wide a centre at 540 is off screen.
bool onScreen(const eng::Rect& box, eng::Size window) {
    const float x = box.getMidX(), y = box.getMidY();
    return x >= 0 && y >= 0 && x < window.width && y < window.height;
}

} // namespace

// drawEvery is raised to at least 1 because stepFrame() uses it as a divisor.
GameUnderTest::GameUnderTest(uint32_t seed, eng::Size window, int drawEvery)
    : _harness(test::BootDef{.window = window, .seed = seed}), _seed(seed), _window(window),
      _drawEvery(std::max(1, drawEvery)) {
    // Photos the game saves stay in this run's folder, not the user's pictures.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR")) _oldPictures = pictures;
    // Has to come before launch(), so that the game finds the run's own folder from its first
    // moment.
    setenv("XDG_PICTURES_DIR", (dataDir() + "pictures").c_str(), 1);
    launch();
}

GameUnderTest::~GameUnderTest() {
    // The same order as in relaunch(): the director lets go before the application it was running
    // is destroyed. The harness is a member and goes after this body, so dataDir() stays usable
    // here.
    eng::Director::getInstance()->reset();
    _application.reset();
    NUVRO_Bridge::setSharedBridge(nullptr);
    if (_oldPictures.empty())
        unsetenv("XDG_PICTURES_DIR");
    else
        setenv("XDG_PICTURES_DIR", _oldPictures.c_str(), 1);
}

void GameUnderTest::launch() {
    ++_launches;
    // What a new process starts with: the seed, the clock, the stored settings.
    GameManager::sharedInstance()->resetChoices();
    // Each launch starts from the same seed and clock time, so a script written for one launch can
    // be replayed by itself on the files the earlier launches left. Frames, events, visits and the
    // object trend are not reset, as they count over the whole run.
    eng::Random::seed(_seed);
    eng::Director::getInstance()->getClock().useVirtualTime(kClockStart);
    eng::SettingsStore::getInstance().load(dataDir() + eng::SettingsStore::kFileName);
    _inBackground = false;
    _input.inputGiven(now());
    // The clock has just gone back to its start, so an old _pageSince could lie in the future. An
    // empty name makes notePage() see a new page and take the time afresh.
    _page.clear();
    _application = createGameApplication(Options{});
    if (!_application->applicationDidFinishLaunching())
        fail("launch", "the game could not start: " + launchFailure(*_application));
}

void GameUnderTest::relaunch() {
    // launch() reads the settings back from disk, so changes still held in memory must be written
    // first.
    eng::SettingsStore::getInstance().flush();
    eng::Director::getInstance()->reset();
    _application.reset();
    launch();
}

double GameUnderTest::now() const {
    return eng::Director::getInstance()->getClock().now();
}

bool GameUnderTest::ended() const {
    return eng::Director::getInstance()->isEnded();
}

bool GameUnderTest::takesInput() const {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    // During a transition, or with a next scene already waiting, the page on screen is about to
    // go, so it does not count as taking input even if the dispatcher is on.
    return scene && !scene->isTransition() && !director->getNextScene() &&
           director->getEventDispatcher()->isEnabled();
}

std::string GameUnderTest::pageName() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return "";
    for (const auto& child : scene->getChildren())
        if (auto* page = dynamic_cast<NUVRO_PageLayer*>(child.get()))
            return readableTypeName(typeid(*page));
    // A screen that is not a page (the splash): the type of what it shows.
    if (!scene->getChildren().empty()) {
        const eng::Node& first = *scene->getChildren().front();
        return readableTypeName(typeid(first));
    }
    return readableTypeName(typeid(*scene));
}

std::size_t GameUnderTest::nodeCount() const {
    std::size_t count = 0;
    _harness.visitAll([&](eng::Node*) { ++count; });
    return count;
}

std::vector<TouchTarget> GameUnderTest::touchTargets() const {
    std::vector<TouchTarget> targets;
    _harness.visitAll([&](eng::Node* node) {
        // Touch objects and scroll views are the two kinds collected. A scroll view that is not
        // also a touch object has no listener to ask here and stays live.
        auto* touchObject = dynamic_cast<NUVRO_TouchObject*>(node);
        if (!touchObject && !dynamic_cast<eng::ScrollView*>(node)) return;
        if (!visibleOnStage(node)) return;
        const eng::Rect box = worldBox(node);
        if (box.size.width < 1 || box.size.height < 1 || !onScreen(box, _window)) return;
        std::string label = readableTypeName(typeid(*node));
        std::string what = node->getName();
        if (what.empty() && touchObject) what = touchObject->getfilename();
        // Keeps what follows the last slash: "ui/play.png" becomes 'play.png'. Without a slash
        // find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        if (!what.empty()) label += " '" + what.substr(what.find_last_of('/') + 1) + "'";
        bool live = true;
        if (touchObject) {
            const eng::EventListener* listener = touchObject->getTouchListener();
            live = touchObject->getEnabled() && listener && listener->isRegistered() &&
                   listener->isEnabled() && !listener->isPaused();
        }
        targets.push_back({label, box, live});
    });
    return targets;
}

CheckFailure GameUnderTest::play(const std::string& lines) {
    // A failure is final for this object: later steps, a relaunch included, return it unplayed, so
    // the report points at the first fault.
    if (_failure.failed()) return _failure;
    if (lines == kRelaunch) {
        relaunch();
        afterStep();
        return _failure;
    }
    std::string error;
    auto script = parseScript(lines, _window, test::Harness::kFrame, error);
    if (!script) {
        fail("script", "the monkey wrote a line the host cannot read: " + error);
        return _failure;
    }
    // The player acts on the game before the frame that should see the input. Failure and end are
    // tested first, so no further line is given to a game that has failed or quit.
    ScriptPlayer player(std::move(*script));
    // Once the player has quit the host stops: the rest of the step is never heard.
    while (!_failure.failed() && !ended() && player.beforeFrame(*this))
        stepFrame();
    afterStep();
    return _failure;
}

void GameUnderTest::stepFrame() {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMilliseconds();
    // With _drawEvery 3, frames 0, 3 and 6 are drawn; the others still run the game's logic.
    eng::Director::getInstance()->mainLoop(test::Harness::kFrame, _frames % _drawEvery == 0);
    const double cpu = threadCpuMilliseconds() - cpuStart;
    const double real =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++_frames;
    // The frame is counted before it is named here, so the first frame is number 1. CPU time is
    // compared rather than elapsed time, so a busy machine does not decide which frame was
    // slowest.
    if (cpu > _slowestMs) {
        _slowestMs = cpu;
        _slowestWhere = pageName() + " at frame " + std::to_string(_frames);
    }
    if (std::string wrong = checkFrameTime(cpu, real, _frameLimitMs); !wrong.empty())
        fail("frame-time", wrong + " on " + pageName());
    afterFrame();
}

void GameUnderTest::afterFrame() {
    if (ended() || _failure.failed()) return;
    if (!eng::Director::getInstance()->getRunningScene()) {
        fail("scene", "no scene is running");
        return;
    }
    const bool input = takesInput();
    // A game in the background is not expected to hear touches, so that time is passed to the
    // watch as if input were on.
    if (std::string wrong = _input.observe(now(), input || _inBackground); !wrong.empty()) {
        fail("input", wrong + " on " + pageName());
        return;
    }
    notePage();
}

// Samples a page once per stay. A page first seen at 10.0 s is sampled on the first frame from
// 12.0 s on that takes input, when its opening animations have had time to finish and counts of
// different visits can be compared. Pages are told apart by type name alone.
void GameUnderTest::notePage() {
    const std::string page = pageName();
    if (page != _page) {
        _page = page;
        _pageSince = now();
        _pageSampled = false;
    }
    if (_pageSampled || !takesInput() || now() - _pageSince < kSettleSeconds) return;
    _pageSampled = true;
    ++_pageVisits[page];
    if (std::string wrong = _trend.recordVisit(page, uncachedObjects()); !wrong.empty())
        fail("live-objects", wrong);
}

std::size_t GameUnderTest::uncachedObjects() {
    // Pictures stay cached once loaded, and the lab loads more of them the
    // more costumes are tried: bounded by the game's files, never a leak.
    const std::size_t cached = eng::Director::getInstance()->getTextureCache()->textureCount() +
                               eng::SpriteFrameCache::getInstance().frameCount() +
                               eng::AnimationCache::getInstance().animationCount();
    const std::size_t live = eng::Ref::liveObjectCount();
    // The counts are unsigned, so a plain subtraction could wrap to a huge number: 1200 live and
    // 900 cached give 300, 800 live and 900 cached give 0.
    return live > cached ? live - cached : 0;
}

// The ceiling is checked against the full live count, caches included, unlike the per-page trend.
// Saved files are read here and not in every frame.
void GameUnderTest::afterStep() {
    if (_failure.failed()) return;
    const std::size_t live = eng::Ref::liveObjectCount();
    _mostLive = std::max(_mostLive, live);
    if (std::string wrong = LiveObjectTrend::checkCeiling(live); !wrong.empty()) {
        fail("live-objects", wrong);
        return;
    }
    if (std::string wrong = checkSavedFiles(dataDir()); !wrong.empty()) fail("saved-files", wrong);
}

void GameUnderTest::fail(const std::string& kind, const std::string& what) {
    // Later faults are often results of the first, so they do not overwrite it.
    if (!_failure.failed()) _failure = {kind, what};
}

void GameUnderTest::touch(ScriptOp::Kind phase, int id, eng::Vec2 point) {
    const TouchPhase p = phase == ScriptOp::Kind::Down   ? TouchPhase::Began
                         : phase == ScriptOp::Kind::Move ? TouchPhase::Moved
                                                         : TouchPhase::Ended;
    injectTouch(p, id, point);
    ++_events;
    _input.inputGiven(now());
}

void GameUnderTest::backKey() {
    injectKey(eng::KeyCode::Back);
    ++_events;
    _input.inputGiven(now());
}

void GameUnderTest::background() {
    // Repeated calls are dropped, so the application gets leaving and returning strictly in turn
    // and events() counts just real changes.
    if (_inBackground) return;
    _inBackground = true;
    ++_events;
    _application->applicationDidEnterBackground();
}

void GameUnderTest::foreground() {
    if (!_inBackground) return;
    _inBackground = false;
    ++_events;
    _application->applicationWillEnterForeground();
    _input.inputGiven(now());
}

void GameUnderTest::screenshotNextFrame(const std::string& file) {
    // A script that asks for this cannot be carried out here, so it fails loudly instead of
    // passing with the line ignored.
    fail("script", "the monkey takes no screenshots (asked for " + file + ")");
}

void GameUnderTest::writeSoundLog(const std::string& file) {
    fail("script", "the monkey writes no sound logs (asked for " + file + ")");
}

void GameUnderTest::quit() {
    // From here ended() is true, which stops the loop in play(); kRelaunch is the step that starts
    // the game again.
    eng::Director::getInstance()->end();
}

} // namespace capecrew::monkey
