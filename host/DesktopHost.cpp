/*
 * Runs the game as a desktop program on SDL, from the command-line options to the exit code. Setup
 * opens the window, finds the assets, readies the director, clock and random seed and parses a
 * script if one is given; then the application is launched and the frame loop starts. Each pass of
 * the loop turns SDL events, and then due script steps, into touches, key presses and background
 * changes, and after that draws one frame. Mouse, fingers and script feed the same injection
 * layer, so the game sees touches whichever of them is the source. Scripted or headless runs
 * advance by a fixed step, other runs by measured time.
 */
#include "host/DesktopHost.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "host/AssetRoots.h"
#include "host/GLWindow.h"
#include "host/GameEntry.h"
#include "host/InputInjector.h"
#include "host/Options.h"
#include "host/Screenshot.h"
#include "host/Script.h"
#include "host/SoundLog.h"
#include "host/StartPage.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace capecrew {

namespace {

// Both the script parser and the virtual-time frame step use this value; they have to agree, or
// scripted timing would drift from the frames played.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The default window: portrait 9:16 that fits the display with room for the
// window frame and panels (540x960 on a 1080-line screen).
void defaultWindowSize(int& width, int& height) {
    // These values stand when the display query fails or at least 1000 lines are usable. With 720
    // usable lines the height becomes 648 and the width 648 * 9 / 16 = 364, rounded down.
    width = 540;
    height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < 1000) {
        height = usable.h * 9 / 10;
        width = height * 9 / 16;
    }
}

class Host final : public ScriptHost {
  public:
    explicit Host(const Options& options) : _options(options) {}

    int run();

    void touch(ScriptOp::Kind phase, int id, eng::Vec2 point) override {
        // Any kind other than Down and Move ends the touch, so the script player must pass only
        // touch steps here.
        TouchPhase p = phase == ScriptOp::Kind::Down   ? TouchPhase::Began
                       : phase == ScriptOp::Kind::Move ? TouchPhase::Moved
                                                       : TouchPhase::Ended;
        injectTouch(p, id, point);
    }
    void backKey() override { injectKey(eng::KeyCode::Back); }
    void background() override { enterBackground(); }
    void foreground() override { enterForeground(); }
    // Only remembers the name; runFrame writes the picture once the frame is drawn. A second
    // request before then replaces the first.
    void screenshotNextFrame(const std::string& file) override { _pendingScreenshot = file; }
    void writeSoundLog(const std::string& file) override { saveSoundLog(file); }
    void quit() override { _quit = true; }

  private:
    bool setUp();
    bool loadScript();
    void pollEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    eng::Vec2 windowToView(float windowX, float windowY) const;
    void updateFramebufferSize();
    void enterBackground();
    void enterForeground();
    void runFrame(double dt);

    Options _options;
    // Declared before the application, so it is destroyed after it, also when run returns early.
    GLWindow _window;
    std::unique_ptr<eng::Application> _application;
    std::unique_ptr<ScriptPlayer> _script;
    std::string _pendingScreenshot;
    std::map<SDL_FingerID, int> _fingerIds; // SDL finger -> our touch id (from 1)
    bool _mouseDown = false;
    bool _inBackground = false;
    bool _quit = false;
};

bool Host::setUp() {
    // A width of 0 means no size was given. The chosen size is written back into the options
    // because the director's size is taken from them below.
    if (_options.width == 0) defaultWindowSize(_options.width, _options.height);
    if (!_window.open(
            {.width = _options.width, .height = _options.height, .headless = _options.headless})) {
        std::fprintf(stderr, "capecrew: %s\n", _window.lastError().c_str());
        return false;
    }
    std::string assets = findAssetRoot(_options.assetsDir);
    if (assets.empty()) {
        std::fprintf(stderr, "capecrew: no assets folder found (build the project first, or "
                             "pass --assets DIR)\n");
        return false;
    }
    useAssetRoot(assets);
    if (!_options.dataDir.empty()) eng::FileUtils::getInstance().setWritablePath(_options.dataDir);

    eng::Director* director = eng::Director::getInstance();
    // The view keeps this size for the whole run; resizing the window later changes only the
    // framebuffer size. It must be set before loadScript, which hands it to the script parser.
    director->setWinSize({static_cast<float>(_options.width), static_cast<float>(_options.height)});
    updateFramebufferSize();
    director->initRenderer();
    // Scripted and headless runs play in virtual time so that they replay exactly.
    bool virtualTime = _options.headless || !_options.script.empty();
    // Has to happen before run reads isVirtual, which decides how far each frame advances and
    // whether the loop sleeps.
    if (virtualTime) director->getClock().useVirtualTime(1.7e9);
    // Without a given seed the random sequence differs from run to run, in virtual time too, so
    // repeating a run exactly also takes the same seed.
    uint32_t seed =
        _options.seed
            ? *_options.seed
            : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::seed(seed);
    return loadScript();
}

bool Host::loadScript() {
    // Having no script counts as success; _script stays null and the loop skips the script step.
    if (_options.script.empty()) return true;
    std::ifstream in(_options.script);
    if (!in) {
        std::fprintf(stderr, "capecrew: cannot read script %s\n", _options.script.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script =
        parseScript(text.str(), eng::Director::getInstance()->getWinSize(), kFrameSeconds, error);
    if (!script) {
        std::fprintf(stderr, "capecrew: %s: %s\n", _options.script.c_str(), error.c_str());
        return false;
    }
    _script = std::make_unique<ScriptPlayer>(std::move(*script));
    return true;
}

void Host::updateFramebufferSize() {
    int width, height;
    _window.drawableSize(width, height);
    eng::Director::getInstance()->setFramebufferSize(width, height);
}

// SDL reports positions in window units, while the director converts from framebuffer pixels, and
// the two differ on high-density displays. With a window 540 wide and a drawable 1080 wide, sx is
// 2 and x = 100 becomes pixel 200. A window size of zero falls back to a scale of 1 to avoid
// dividing by zero.
eng::Vec2 Host::windowToView(float windowX, float windowY) const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(_window.sdlWindow(), &windowWidth, &windowHeight);
    _window.drawableSize(drawableWidth, drawableHeight);
    float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1;
    return eng::Director::getInstance()->convertFramebufferToView(windowX * sx, windowY * sy);
}

// The flag lets only the first of several signals through: a window that reports both minimized
// and hidden notifies the application once, and enterForeground likewise answers only if a
// background call came before.
void Host::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    if (_application) _application->applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    if (_application) _application->applicationWillEnterForeground();
}

void Host::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateFramebufferSize();
        break;
    default:
        break;
    }
}

void Host::handleMouse(const SDL_Event& event) {
    // Touch screens also send synthetic mouse events; the finger events carry them.
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts as a drag only while the left button is held; hovering has no counterpart
        // in touch input.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return;
        injectTouchInView(TouchPhase::Moved, 0, windowToView(event.motion.x, event.motion.y));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    eng::Vec2 view = windowToView(button.x, button.y);
    // The flag keeps presses and releases paired, so a release whose press was not seen here is
    // dropped. The mouse uses touch id 0, which fingers leave free by starting at 1.
    if (event.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
        _mouseDown = true;
        injectTouchInView(TouchPhase::Began, 0, view);
    } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
        _mouseDown = false;
        injectTouchInView(TouchPhase::Ended, 0, view);
    }
}

void Host::handleFinger(const SDL_TouchFingerEvent& event) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window.sdlWindow(), &windowWidth, &windowHeight);
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first: 0.5 across a 540 wide window is 270.
    eng::Vec2 view = windowToView(event.x * windowWidth, event.y * windowHeight);
    if (event.type == SDL_FINGERDOWN) {
        int id = 1;
        // If fingers 1 and 2 are down and the first lifts, the next finger gets 1 again, while the
        // one still down keeps 2.
        while (true) { // the lowest free id, as phones number fingers
            bool used = false;
            for (auto& [finger, ours] : _fingerIds)
                used = used || ours == id;
            if (!used) break;
            ++id;
        }
        _fingerIds[event.fingerId] = id;
        injectTouchInView(TouchPhase::Began, id, view);
        return;
    }
    auto found = _fingerIds.find(event.fingerId);
    // Motion or release of a finger whose press was not recorded has no touch to continue.
    if (found == _fingerIds.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        injectTouchInView(TouchPhase::Moved, found->second, view);
    } else {
        injectTouchInView(TouchPhase::Ended, found->second, view);
        // Erased only after the end was injected, since the id is read from this entry; from here
        // on the id is free again.
        _fingerIds.erase(found);
    }
}

void Host::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats; only the first press counts, so one long press
            // goes back one step.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
                event.key.keysym.sym == SDLK_BACKSPACE)
                injectKey(eng::KeyCode::Back);
            else if (event.key.keysym.sym == SDLK_F11)
                _window.toggleFullscreen();
            break;
        default:
            break;
        }
    }
}

void Host::runFrame(double dt) {
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(static_cast<float>(dt), true);
    if (!_pendingScreenshot.empty()) {
        // Taken before the swap, because the content of the back buffer is no longer defined after
        // it.
        saveScreenshot(_pendingScreenshot);
        _pendingScreenshot.clear();
    }
    _window.swap();
}

// Keeps the frame rate when the display does not throttle the swap (no
// vsync, or a window that is hidden): sleeps what is left of the frame.
void waitForNextFrame(std::chrono::steady_clock::time_point frameStart, double interval) {
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    const double left = interval - spent;
    // Rests under 2 ms are not slept, and longer ones are cut to whole milliseconds: with 16.67 ms
    // per frame and 5 ms spent, it sleeps 11 ms.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int Host::run() {
    if (!setUp()) return 1;
    _application = createGameApplication(_options);
    if (!_application || !_application->applicationDidFinishLaunching()) {
        const std::string reason = _application ? launchFailure(*_application) : "";
        std::fprintf(stderr, "capecrew: the game could not start: %s\n",
                     reason.empty() ? "see the log above" : reason.c_str());
        return 1;
    }
    std::string startError;
    if (!_options.startPage.empty() &&
        !openStartPage(_options.startPage, _options.member, startError)) {
        std::fprintf(stderr, "capecrew: %s\n", startError.c_str());
        return 1;
    }
    eng::Director* director = eng::Director::getInstance();
    int frameLimit = _options.frames;
    // A negative limit means none was given. A headless run without a script would have nothing to
    // end it, so it stops after 600 frames, which is 10 seconds of virtual time.
    if (frameLimit < 0 && _options.headless && !_script) frameLimit = 600;
    bool virtualTime = director->getClock().isVirtual();
    // Started after launch and start page, so their loading time does not count towards the first
    // frame.
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; !_quit && !director->isEnded(); ++frame) {
        if (frameLimit >= 0 && frame >= frameLimit) break;
        pollEvents();
        bool scriptGoesOn = true;
        // Runs before the frame is drawn, so a screenshot requested by a step shows the result of
        // that same frame.
        if (_script) scriptGoesOn = _script->beforeFrame(*this);
        auto now = std::chrono::steady_clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall (a dragged window) must not make the game jump ahead.
        runFrame(virtualTime ? kFrameSeconds : std::min(real, 0.1));
        // Checked after runFrame so that the last step's frame, and its screenshot, still get
        // made. With a window the game stays open for play when the script is over.
        if (!scriptGoesOn && _options.headless) break;
        // Out of sight the loop still runs, but slowed to at most about 20 frames a second.
        if (!virtualTime && _inBackground) SDL_Delay(50);
        if (!virtualTime) waitForNextFrame(now, director->getAnimationInterval());
    }
    // The director lets go of its state while the application and the window still exist.
    director->reset();
    _application.reset();
    return 0;
}

} // namespace

// Returns 0 after a normal run, help or version, 1 when setup or launch fails, and 2 for bad
// options or a missing display.
int runDesktop(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "capecrew: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("capecrew %s\n", CAPECREW_VERSION);
        return 0;
    }
    if (!options->headless && !hasDisplay()) {
        std::fprintf(stderr,
                     "capecrew: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "To run the game without a window, with a script of taps and screenshots:\n"
                     "  capecrew --headless --script FILE [--size 540x960] [--seed N]\n");
        return 2;
    }
    int code = 0;
    {
        // The inner block destroys the host, and with it the window, before SDL_Quit shuts down
        // the library they depend on.
        Host host(*options);
        code = host.run();
    }
    SDL_Quit();
    return code;
}

} // namespace capecrew
