/*
 * Plays random steps drawn from one seed and, when a check fails, looks for a shorter list that
 * fails the same way. nextStep() looks at the game and returns a label and script text; run()
 * stores the step, writes it to disk and then plays it. shrink() replays cut-down lists in new
 * games, and the report holds both lists with their script files. The random choices share the
 * generator _random, so adding, dropping or reordering a single draw changes all later steps of a
 * seed.
 */
#include "tests/monkey/Monkey.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Set only in builds with the address sanitizer and its header; elsewhere the death report below
// is left out entirely.
#define CAPECREW_MONKEY_DEATH_CALLBACK 1
#endif

namespace capecrew::monkey {

namespace {

// The same frame length that play() gives to the script parser, so waits counted in frames here
// mean the same number of frames there.
constexpr double kFrameSeconds = test::Harness::kFrame;
/// Steps of the log shown with a failure.
constexpr std::size_t kStepsShown = 15;

// The result is cut at 255 characters. Step labels, which have no fixed length, are therefore
// joined with + outside this call.
std::string format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The rounding to one decimal happens before the step is played, so a run and its replay touch
// exactly the same point.
std::string point(eng::Vec2 p) {
    return format("%.1f %.1f", p.x, p.y);
}

// No frames gives an empty string, not a wait of zero, so callers can append the result without a
// test.
std::string waitLine(int frames) {
    return frames > 0 ? format("wait %.4f\n", frames * kFrameSeconds) : "";
}

// Lines start with # so that the script reader takes them as comments. Launches must be replayed
// in order because each one starts from the files the one before left in DIR.
std::string scriptHeader(uint32_t seed, eng::Size window, int launch) {
    return format(
        "# Cape Crew monkey, seed %u, launch %d of the run. Replay the launches in order\n"
        "# on one fresh, empty folder DIR:\n"
        "#   capecrew --headless --size %dx%d --seed %u --data DIR --script THIS_FILE\n",
        seed, launch, static_cast<int>(window.width), static_cast<int>(window.height), seed);
}

std::string launchFile(const std::string& stem, int launch) {
    return stem + "-" + std::to_string(launch) + ".txt";
}

/// Writes the steps as they are played, one script file per launch, so that
/// a run that dies (a sanitizer report) leaves its replay on disk.
class ScriptRecorder {
  public:
    ScriptRecorder(std::string stem, uint32_t seed, eng::Size window)
        : _stem(std::move(stem)), _seed(seed), _window(window) {
        open();
    }
    // A relaunch is not written as a line: it ends the current file and opens the next, since one
    // script covers one launch.
    void add(const MonkeyStep& step) {
        if (step.lines == GameUnderTest::kRelaunch) {
            open();
            return;
        }
        _out << "# " << step.label << "\n" << step.lines;
        // Flushed after each step, because a process killed in the middle of the next one never
        // gets to write out its buffer.
        _out.flush();
    }
    const std::vector<std::string>& files() const { return _files; }

  private:
    void open() {
        // On the first call nothing is open and close() sets the stream's fail flag; a successful
        // open() clears it again.
        _out.close();
        // The name is added before the file is opened, so the list's size is also the launch
        // number: the first file ends in -1.txt, and the header below carries the same 1.
        _files.push_back(launchFile(_stem, static_cast<int>(_files.size()) + 1));
        _out.open(_files.back(), std::ios::trunc);
        _out << scriptHeader(_seed, _window, static_cast<int>(_files.size()));
        _out.flush();
    }
    std::string _stem;
    uint32_t _seed;
    eng::Size _window;
    std::ofstream _out;
    std::vector<std::string> _files;
};

std::string lastSteps(const std::vector<MonkeyStep>& steps, std::size_t count) {
    std::string text;
    // The sizes are unsigned, so the comparison must come before the subtraction. With 20 steps
    // and count 15, first is 5 and steps 6 to 20 are listed; shorter lists are shown whole.
    const std::size_t first = steps.size() > count ? steps.size() - count : 0;
    for (std::size_t i = first; i < steps.size(); ++i)
        text += format("  %5zu  ", i + 1) + steps[i].label + "\n";
    return text;
}

#ifdef CAPECREW_MONKEY_DEATH_CALLBACK
// What a sanitizer's report ends with: the seed and the steps, to replay.
const MonkeyConfig* g_dyingConfig = nullptr;
// Points at the vector itself and not at its elements, so it stays right while run() adds steps
// and the storage moves.
const std::vector<MonkeyStep>* g_dyingSteps = nullptr;
const ScriptRecorder* g_dyingScripts = nullptr;

// The sanitizer calls this without arguments, which is why the run's state is reached through
// globals. Null pointers mean that no run is under way.
void printOnDeath() {
    if (!g_dyingConfig || !g_dyingSteps) return;
    std::fprintf(stderr, "monkey: died at seed %u after %zu steps; the last ones:\n%s",
                 g_dyingConfig->seed, g_dyingSteps->size(),
                 lastSteps(*g_dyingSteps, kStepsShown).c_str());
    if (g_dyingScripts)
        for (const std::string& file : g_dyingScripts->files())
            std::fprintf(stderr, "monkey: replay script %s\n", file.c_str());
}
#endif

} // namespace

// Holds no measured times, as those differ between equal runs; the clock shown is the virtual one.
// Saved files go in byte for byte, and a file that does not exist leaves just its heading.
std::string fingerprint(const GameUnderTest& game) {
    std::string text = format("page %s, frames %d, clock %.4f, %zu live objects, %zu nodes\n",
                              game.pageName().c_str(), game.framesPlayed(), game.now(),
                              eng::Ref::liveObjectCount(), game.nodeCount());
    for (const char* name : {"collection.xml", "record.xml", "settings.xml"}) {
        std::ifstream in(game.dataDir() + name);
        text += std::string("== ") + name + "\n";
        if (in) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

Monkey::Monkey(MonkeyConfig config) : _config(std::move(config)), _random(_config.seed) {
    // The folder is used as a plain prefix for file names, so a configured one must end with a
    // slash.
    if (_config.outputDir.empty()) _config.outputDir = test::Harness::outputDir();
}

MonkeyReport Monkey::run() {
    MonkeyReport report;
    report.seed = _config.seed;
    // With the folder out/ and seed 7 the stem is out/monkey-7, the first script
    // out/monkey-7-1.txt and the end state out/monkey-7-end.txt.
    const std::string stem = _config.outputDir + "monkey-" + std::to_string(_config.seed);
    {
        // The block ends this game before shrink() starts others, since they all use the same
        // director and caches.
        GameUnderTest game(_config.seed, _config.window, _config.drawEvery);
        ScriptRecorder recorder(stem, _config.seed, _config.window);
#ifdef CAPECREW_MONKEY_DEATH_CALLBACK
        g_dyingConfig = &_config;
        g_dyingSteps = &report.played;
        g_dyingScripts = &recorder;
        __sanitizer_set_death_callback(&printOnDeath);
#endif
        // The frame budget is tested between steps, so the last step is played to its end and the
        // total can go somewhat over. If the launch failed, no step is played at all.
        while (!game.failure().failed() && game.framesPlayed() < _config.frames) {
            MonkeyStep step = game.ended()
                                  ? MonkeyStep{"launches the game again", GameUnderTest::kRelaunch}
                                  : nextStep(game);
            report.played.push_back(step);
            // Recorded before it is played, so that a step which kills the process is already in
            // the script.
            recorder.add(step);
            game.play(step.lines);
        }
#ifdef CAPECREW_MONKEY_DEATH_CALLBACK
        // Taken back before the recorder goes out of scope, or the callback could follow a
        // dangling pointer. The replays of shrink() therefore run without the death report.
        __sanitizer_set_death_callback(nullptr);
        g_dyingConfig = nullptr;
        g_dyingSteps = nullptr;
        g_dyingScripts = nullptr;
#endif
        report.failure = game.failure();
        report.frames = game.framesPlayed();
        report.pageVisits = game.pageVisits();
        report.mostLiveObjects = game.mostLiveObjects();
        report.slowestFrameMs = game.slowestFrameMs();
        report.slowestFrameWhere = game.slowestFrameWhere();
        report.launches = game.launches();
        report.scripts = recorder.files();
        // Must be taken while the game is alive, as it asks the director for the page, clock and
        // nodes.
        report.endState = fingerprint(game);
        report.events = game.events();
    }
    report.endStateFile = stem + "-end.txt";
    std::ofstream(report.endStateFile) << report.endState;
    report.steps = report.played.size();
    if (report.failure.failed()) {
        // The first half of a shrink is only as good as its match: the kind has to agree, while
        // the message may differ. An empty list, left by a failed launch, comes back empty without
        // a replay.
        report.shortest = shrink(report.played, report.failure.kind);
        report.shortestScripts =
            writeScripts(report.shortest, stem + "-shortest", _config.seed, _config.window);
    }
    return report;
}

CheckFailure Monkey::replay(const std::vector<MonkeyStep>& steps, uint32_t seed, eng::Size window,
                            int drawEvery) {
    GameUnderTest game(seed, window, drawEvery);
    // Stops at the first failure. Relaunch steps in the list work as in the original run, because
    // play() recognises their text.
    for (const MonkeyStep& step : steps)
        if (game.play(step.lines).failed()) break;
    return game.failure();
}

std::vector<std::string> Monkey::writeScripts(const std::vector<MonkeyStep>& steps,
                                              const std::string& stem, uint32_t seed,
                                              eng::Size window) {
    ScriptRecorder recorder(stem, seed, window);
    for (const MonkeyStep& step : steps)
        recorder.add(step);
    return recorder.files();
}

// Cuts away ever smaller runs of steps while the replay still fails the same
// way, within the replay budget.
std::vector<MonkeyStep> Monkey::shrink(const std::vector<MonkeyStep>& failing,
                                       const std::string& kind) {
    std::vector<MonkeyStep> steps = failing;
    int budget = _config.shrinkReplays;
    // Halves the run length each round: 8 steps are tried in runs of 4, 2 and 1. If step 6 alone
    // causes the failure, dropping 1 to 4 leaves 5 to 8, dropping 7 and 8 leaves 5 and 6, and
    // dropping 5 leaves 6.
    for (std::size_t chunk = steps.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t start = 0; start < steps.size() && budget > 0;) {
            std::vector<MonkeyStep> candidate(steps.begin(), steps.begin() + start);
            // The last run may be shorter than chunk, so its end is held to the list's size to
            // keep the iterator in range.
            candidate.insert(candidate.end(), steps.begin() + std::min(steps.size(), start + chunk),
                             steps.end());
            --budget;
            if (!candidate.empty() &&
                replay(candidate, _config.seed, _config.window, _config.drawEvery).kind == kind)
                steps = std::move(candidate);
            else
                start += chunk;
        }
    }
    return steps;
}

MonkeyStep Monkey::nextStep(const GameUnderTest& game) {
    if (!game.takesInput()) {
        // A child sometimes taps through a transition, but mostly waits: long
        // enough waits show a page that never gives input back.
        if (_waitingForInput || chance(0.7)) {
            _waitingForInput = true;
            return idleStep(0.5, "waits for the page to take touches");
        }
    } else {
        _waitingForInput = false;
    }
    const TouchTarget* target = nullptr;
    // live, asleep and target hold pointers into this list, so it must not change or go away while
    // they are used.
    const std::vector<TouchTarget> targets = game.touchTargets();
    std::vector<const TouchTarget*> live, asleep;
    for (const TouchTarget& candidate : targets)
        (candidate.live ? live : asleep).push_back(&candidate);
    // Mostly what takes touches, now and then a greyed one, else anywhere.
    const double roll = std::uniform_real_distribution<double>(0, 1)(_random);
    // Rolls below 0.75 pick a live target, those up to 0.85 a sleeping one, and the rest any
    // point. An empty pool also ends in any point.
    const std::vector<const TouchTarget*>& pool = roll < 0.75 ? live : asleep;
    if (roll < 0.85 && !pool.empty())
        target = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(_random)];
    const eng::Vec2 at = target ? inside(target->box) : anywhere();
    const std::string what = target ? target->label : "nothing in particular";
    // Out of 100: 40 taps, 10 holds, 13 drags, 7 flicks, 7 with several fingers, 10 back presses,
    // 3 absences and 10 idle waits. A new action must take its share from one of these ranges.
    const int kind = std::uniform_int_distribution<int>(0, 99)(_random);
    if (kind < 40) return tapStep(at, what);
    if (kind < 50) return holdStep(at, what);
    if (kind < 63) return dragStep(at, what, false);
    if (kind < 70) return dragStep(at, what, true);
    if (kind < 77) return fingersStep();
    if (kind < 87) return backStep();
    if (kind < 90) return awayStep();
    return idleStep(std::uniform_real_distribution<double>(0.2, 2.0)(_random), "watches");
}

MonkeyStep Monkey::tapStep(eng::Vec2 at, const std::string& what) {
    return {"taps " + what + " at " + point(at), "tap " + point(at) + "\n" + pause()};
}

MonkeyStep Monkey::holdStep(eng::Vec2 at, const std::string& what) {
    const int held = frames(30, 150);
    return {format("holds %.1f s on ", held * kFrameSeconds) + what + " at " + point(at),
            "down 0 " + point(at) + "\n" + waitLine(held) + "up 0 " + point(at) + "\n" + pause()};
}

MonkeyStep Monkey::dragStep(eng::Vec2 from, const std::string& what, bool flick) {
    // Half the drags end anywhere in the window, the others within 200 units of the start on each
    // axis. That second end is not clamped, so it may lie outside the window.
    const eng::Vec2 to =
        chance(0.5) ? anywhere()
                    : from + eng::Vec2{std::uniform_real_distribution<float>(-200, 200)(_random),
                                       std::uniform_real_distribution<float>(-200, 200)(_random)};
    // A flick covers its distance in 2 to 8 frames, a drag in 10 to 80.
    const double seconds = flick ? frames(2, 8) * kFrameSeconds : frames(10, 80) * kFrameSeconds;
    return {(flick ? "flicks " : "drags ") + what + " from " + point(from) + " to " + point(to),
            "drag " + point(from) + " " + point(to) + format(" %.4f\n", seconds) + pause()};
}

MonkeyStep Monkey::fingersStep() {
    const int fingers = chance(0.6) ? 2 : 3;
    std::vector<eng::Vec2> at;
    std::string lines;
    // Finger ids start at 1 and their points at index 0, hence at[id - 1] throughout. Each finger
    // put down here is lifted below, so no touch is left over for the next step.
    for (int id = 1; id <= fingers; ++id) {
        at.push_back(anywhere());
        lines += format("down %d ", id) + point(at.back()) + "\n" + waitLine(frames(0, 3));
    }
    // The drawn number is a count of moves; each shifts every finger by up to 12 units per axis
    // and then waits one frame.
    for (int move = frames(0, 20); move > 0; --move) {
        for (int id = 1; id <= fingers; ++id) {
            at[id - 1] =
                at[id - 1] + eng::Vec2{std::uniform_real_distribution<float>(-12, 12)(_random),
                                       std::uniform_real_distribution<float>(-12, 12)(_random)};
            lines += format("move %d ", id) + point(at[id - 1]) + "\n";
        }
        lines += waitLine(1);
    }
    std::vector<int> order;
    for (int id = 1; id <= fingers; ++id)
        order.push_back(id);
    // Fingers leave in a random order, so the first one down is not always the first one up.
    std::shuffle(order.begin(), order.end(), _random);
    for (int id : order)
        lines += format("up %d ", id) + point(at[id - 1]) + "\n" + waitLine(frames(0, 3));
    return {format("touches with %d fingers", fingers), lines + waitLine(1) + pause()};
}

MonkeyStep Monkey::backStep() {
    return {"presses back", "back\n" + pause()};
}

MonkeyStep Monkey::awayStep() {
    const int away = frames(1, 30);
    // Both halves sit in one step, so shrink() cannot remove the return and leave the game in the
    // background.
    return {"leaves the game and comes back",
            "background\n" + waitLine(away) + "foreground\n" + waitLine(1) + pause()};
}

MonkeyStep Monkey::idleStep(double seconds, const std::string& why) {
    // Rounds to whole frames and keeps at least one, since zero frames would make an empty step
    // that moves nothing on.
    const int count = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    return {format("%s %.1f s", why.c_str(), count * kFrameSeconds), waitLine(count)};
}

std::string Monkey::pause() {
    // Mostly a moment between actions; now and then the time to watch an animation.
    const int count = chance(0.05) ? frames(60, 240) : frames(0, 20);
    return waitLine(count);
}

eng::Vec2 Monkey::anywhere() {
    // Braced values are evaluated from left to right, so x is drawn before y. As arguments of an
    // ordinary call their order would be open, and one seed could give different points.
    return {std::uniform_real_distribution<float>(0, _config.window.width)(_random),
            std::uniform_real_distribution<float>(0, _config.window.height)(_random)};
}

eng::Vec2 Monkey::inside(const eng::Rect& box) {
    // The middle of the box: its edges often lie in the picture's clear border.
    const float fx = std::uniform_real_distribution<float>(0.2f, 0.8f)(_random);
    const float fy = std::uniform_real_distribution<float>(0.2f, 0.8f)(_random);
    eng::Vec2 p{box.getMinX() + box.size.width * fx, box.getMinY() + box.size.height * fy};
    // A target near the edge can reach past the window: in one 540 wide, a box from 500 to 570 may
    // give 556, which becomes 539.
    p.x = std::clamp(p.x, 0.0f, _config.window.width - 1);
    p.y = std::clamp(p.y, 0.0f, _config.window.height - 1);
    return p;
}

int Monkey::frames(int least, int most) {
    return std::uniform_int_distribution<int>(least, most)(_random);
}

bool Monkey::chance(double p) {
    return std::bernoulli_distribution(p)(_random);
}

std::string MonkeyReport::summary() const {
    std::string text = format(
        "monkey seed %u: %d frames (%.0f s of play), %zu steps, %lld events, %d launch(es)\n", seed,
        frames, frames * kFrameSeconds, steps, events, launches);
    text += "  pages settled on:";
    for (const auto& [page, visits] : pageVisits)
        text += format(" %s x%d", page.c_str(), visits);
    text += format("\n  most live engine objects %zu, slowest frame %.0f ms (%s)\n",
                   mostLiveObjects, slowestFrameMs, slowestFrameWhere.c_str());
    if (!failure.failed()) return text;
    text += "FAILED check '" + failure.kind + "': " + failure.what + "\n";
    text += format("  after step %zu; the last steps:\n", played.size()) +
            lastSteps(played, kStepsShown);
    for (const std::string& file : scripts)
        text += "  replay script: " + file + "\n";
    // Steps are numbered within the shortened list, not by their place in the full run. Up to 60
    // of them are shown, four times as many as for the full run.
    text += format("  shortest list found (%zu steps) failing the same way:\n", shortest.size()) +
            lastSteps(shortest, 4 * kStepsShown);
    for (const std::string& file : shortestScripts)
        text += "  shortest script: " + file + "\n";
    return text;
}

} // namespace capecrew::monkey
