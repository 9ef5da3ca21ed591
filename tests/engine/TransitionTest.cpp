// Scene transitions: the callbacks of both scenes in order and on their
// frames, input off while they play, the scenes put back afterwards, and
// what each effect shows half-way (screenshots in the test output folder).

#include "engine/actions/Actions.h"
#include "engine/actions/Transitions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/LayerColor.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using capecrew::test::BootDef;
using capecrew::test::Harness;

namespace {

// Shared by the LoggingScenes of all tests in the process. A test that compares it has to clear it
// first, because others, such as the input test, leave their lines behind.
std::vector<std::string> g_log;

// Counts frames since the director started, which for a new harness begins at 0. During a frame it
// still gives that frame's own number, as the count goes up when the frame ends.
unsigned frameNow() {
    return Director::getInstance()->getTotalFrames();
}

// A scene that writes its life-cycle callbacks to the log with the frame number.
class LoggingScene : public Scene {
  public:
    // The scene is autoreleased, so a test that looks at it after several frames holds it in a
    // RefPtr.
    static LoggingScene* create(const std::string& name) {
        auto* scene = createAutoreleased<LoggingScene>();
        scene->_name = name;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
        // Stands for a page that turns input on by itself once it has arrived. This happens inside
        // the callback, so the tests can tell whether the transition overrides the page's choice
        // afterwards.
        if (enableInputWhenEntered) Director::getInstance()->getEventDispatcher()->setEnabled(true);
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }
    bool enableInputWhenEntered = false;

  private:
    // Gives lines such as "old exit @31". withoutFrames cuts at the " @", so the separator must
    // stay the same in both.
    void note(const char* what) {
        g_log.push_back(_name + " " + what + " @" + std::to_string(frameNow()));
    }
    std::string _name;
};

struct TransitionCase {
    const char* name;
    // A factory and not a finished transition: the transition can only be made once the case's
    // harness is up and its incoming scene exists.
    std::function<TransitionScene*(Scene*)> make;
    // Must agree with the duration given in make: 0.5 s is 30 frames, 0.1 s is 6 and 1.5 s is 90.
    int frames; // duration at 60 fps
};

std::vector<TransitionCase> transitionCases() {
    return {
        {"fade", [](Scene* s) { return TransitionFade::create(0.5f, s, Color3B::white()); }, 30},
        {"flip",
         [](Scene* s) {
             return TransitionFlipAngular::create(0.5f, s, TransitionOrientation::LeftOver);
         },
         30},
        {"flip default", [](Scene* s) { return TransitionFlipAngular::create(0.1f, s); }, 6},
        {"rotozoom", [](Scene* s) { return TransitionRotoZoom::create(0.5f, s); }, 30},
        {"slide left", [](Scene* s) { return TransitionSlideInL::create(1.5f, s); }, 90},
        {"slide right", [](Scene* s) { return TransitionSlideInR::create(1.5f, s); }, 90},
        {"slide bottom", [](Scene* s) { return TransitionSlideInB::create(1.5f, s); }, 90},
        {"slide top", [](Scene* s) { return TransitionSlideInT::create(1.5f, s); }, 90},
    };
}

TEST(Transition, CallbacksComeOnceEachInOrderOnTheirFrames) {
    for (const TransitionCase& c : transitionCases()) {
        SCOPED_TRACE(c.name);
        // A new harness for each case puts the frame count back to 0, which the "@0" lines
        // expected below rely on.
        Harness harness(BootDef{.graphics = false, .assets = false});
        g_log.clear();
        harness.run(LoggingScene::create("old"));
        unsigned start = frameNow();
        // Held here because the scene is examined after the run, and because c.make takes a plain
        // pointer.
        RefPtr<LoggingScene> next = LoggingScene::create("new");
        next->enableInputWhenEntered = true;
        Director::getInstance()->replaceScene(c.make(next.get()));
        // 3 s are 180 frames, twice the longest transition, so a callback that came late or a
        // second time would still end up in the log.
        harness.advance(3.0);
        // The transition takes over at the end of frame `start`; its timeline
        // runs from the next frame and ends on its last one.
        std::string begin = " @" + std::to_string(start);
        std::string end = " @" + std::to_string(start + c.frames);
        // The whole log is compared, so a missing, extra or misplaced callback fails. The new
        // scene enters before the old one exits, as both are on stage while the effect plays. With
        // start at 1, a 30-frame fade ends at @31, and exit, entered and cleanup all fall on that
        // frame.
        EXPECT_EQ(g_log,
                  (std::vector<std::string>{"old enter @0", "old entered @0", "old leaving" + begin,
                                            "new enter" + begin, "old exit" + end,
                                            "new entered" + end, "old cleanup" + end}));
        // The transition is a scene too and runs in between; by now it must have handed over to
        // the real one.
        EXPECT_EQ(harness.scene(), next.get());
        // The new scene is left as a scene should be.
        EXPECT_EQ(next->getPosition(), Vec2(0, 0));
        EXPECT_EQ(next->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(next->getScaleX(), 1.0f);
        EXPECT_EQ(next->getScaleY(), 1.0f);
        EXPECT_EQ(next->getRotation(), 0.0f);
        EXPECT_TRUE(next->isVisible());
    }
}

TEST(Transition, InputIsOffWhileItPlaysAndTheNewSceneDecidesAfter) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    harness.run(Scene::create());

    // A page that switches input off itself before the switch and on again once entered.
    dispatcher->setEnabled(false);
    RefPtr<LoggingScene> polite = LoggingScene::create("polite");
    polite->enableInputWhenEntered = true;
    Director::getInstance()->replaceScene(TransitionRotoZoom::create(0.5f, polite.get()));
    // Ten frames are well inside the 30 of the effect; with the 25 below that makes 35, which is
    // past its end.
    harness.step(10);
    EXPECT_FALSE(dispatcher->isEnabled());
    harness.step(25);
    // Input was off before the switch, so putting the earlier state back would give false. The
    // true comes from the scene's own entered callback and has to survive the end of the
    // transition.
    EXPECT_TRUE(dispatcher->isEnabled());

    // A page that manages input itself and keeps it off: the transition must not turn it on.
    dispatcher->setEnabled(false);
    RefPtr<LoggingScene> manual = LoggingScene::create("manual");
    Director::getInstance()->replaceScene(TransitionSlideInL::create(0.5f, manual.get()));
    // One frame to take over and 30 to play leave nine in which input could wrongly come back on.
    harness.step(40);
    EXPECT_EQ(harness.scene(), manual.get());
    EXPECT_FALSE(dispatcher->isEnabled());

    // Input that was on before the transition is on again after it.
    dispatcher->setEnabled(true);
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // Still inside the fade, so input that was on must now read as off.
    harness.step(5);
    EXPECT_FALSE(dispatcher->isEnabled());
    harness.step(30);
    EXPECT_TRUE(dispatcher->isEnabled());
}

TEST(Transition, OldSceneActionsKeepRunningUntilItLeavesAndNewOnesStartOnEnter) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    Scene* old = Scene::create();
    harness.run(old);
    int oldTicks = 0, newTicks = 0;
    // The CallFunc takes no time, so one round lasts 0.1 s and the counter goes up once every six
    // frames.
    old->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++oldTicks; }))));
    Scene* next = Scene::create();
    // The action is added before the scene is on stage. It has to wait for the scene to enter, or
    // its count would not match the 5 expected below.
    next->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++newTicks; }))));
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
    // One frame for the takeover and 30 for the fade. 30 frames hold five rounds of six, which is
    // what both counters must show.
    harness.step(31);
    EXPECT_EQ(oldTicks, 5) << "the old scene plays on under the fade";
    EXPECT_EQ(newTicks, 5);
    // Another 30 frames add five rounds to the new scene alone.
    harness.step(30);
    EXPECT_EQ(oldTicks, 5) << "cleaned up after the transition";
    EXPECT_EQ(newTicks, 10);
}

TEST(Transition, AResetMidWayLetsBothScenesLeaveOnce) {
    g_log.clear();
    {
        Harness harness(BootDef{.graphics = false, .assets = false});
        harness.run(LoggingScene::create("old"));
        Director::getInstance()->replaceScene(
            TransitionFade::create(0.5f, LoggingScene::create("new")));
        harness.step(10);
        // Drops the start of the switch, so that the log holds only what the reset and the frames
        // after it cause.
        g_log.clear();
        // Called between two frames: the harness has run one frame in run() and ten in step(),
        // hence the @11 in each expected line.
        Director::getInstance()->reset();
        // Goes well past the frame on which the fade would have ended, so a transition still alive
        // after the reset would show up in the log.
        harness.step(40);
    }
    // Compared after the block has closed, so the harness's own shutdown is covered too: it must
    // not make the scenes leave again. Both scenes exit before either is cleaned up.
    std::vector<std::string> expected{"old exit @11", "new exit @11", "old cleanup @11",
                                      "new cleanup @11"};
    EXPECT_EQ(g_log, expected) << "no scene entered after the reset, none left twice";
}

// The log without its frame numbers.
std::vector<std::string> withoutFrames(const std::vector<std::string>& log) {
    std::vector<std::string> events;
    for (const std::string& line : log)
        events.push_back(line.substr(0, line.find(" @")));
    return events;
}

TEST(Transition, ReplacedWhileItPlaysItEndsAtOnceAndTheNextSceneRuns) {
    struct Case {
        const char* name;
        bool nextIsTransition;
        std::vector<std::string> expected;
    };
    // What cutting the fade short must still produce: the new scene completes its entry and the
    // old one is cleaned up, just as if the fade had played out.
    const std::vector<std::string> first{"old leaving", "new enter", "old exit", "new entered",
                                         "old cleanup"};
    // Puts the shared opening in front of each case's own ending, as the cases differ only in how
    // "new" gives way to "third".
    auto then = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = first;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // A plain replacement lets "new" leave completely before "third" enters. With a transition the
    // two overlap, so "third" enters first and "new" exits when the effect ends.
    const std::vector<Case> cases{
        {"a plain scene", false,
         then({"new leaving", "new exit", "new cleanup", "third enter", "third entered"})},
        {"another transition", true,
         then({"new leaving", "third enter", "new exit", "third entered", "new cleanup"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness(BootDef{.graphics = false, .assets = false});
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        harness.run(LoggingScene::create("old"));
        g_log.clear();
        Director::getInstance()->replaceScene(
            TransitionFade::create(0.5f, LoggingScene::create("new")));
        harness.step(10);
        EXPECT_FALSE(dispatcher->isEnabled());
        RefPtr<LoggingScene> third = LoggingScene::create("third");
        Scene* next = third.get();
        // The wrapper is what the director is given, while third still points to the scene that
        // must be running in the end.
        if (c.nextIsTransition) next = TransitionSlideInL::create(0.5f, third.get());
        Director::getInstance()->replaceScene(next);
        harness.advance(2.0);
        EXPECT_EQ(harness.scene(), third.get()) << "the last scene asked for runs";
        EXPECT_EQ(withoutFrames(g_log), c.expected) << "each scene enters and leaves once";
        // Input was on before the first fade. If the second transition took the fade's temporary
        // off state for the normal one, input would stay off here.
        EXPECT_TRUE(dispatcher->isEnabled()) << "input comes back as it was";
    }
}

TEST(Transition, NoSceneGivesNoTransition) {
    Harness harness(BootDef{.graphics = false, .assets = false});
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionSlideInT::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionFlipAngular::create(0.5f, nullptr), nullptr);
}

// A scene filled with one colour.
Scene* colouredScene(Color3B color) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(color, 255)));
    return scene;
}

// Each channel may be off by up to 7, which is far less than the distance between the red, blue
// and white used here. Alpha is not compared.
bool near(Color4B a, Color3B b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

struct HalfWayCase {
    const char* file;
    std::function<TransitionScene*(Scene*)> make;
    // Counted from the first frame of the effect; the frame on which the transition takes over
    // comes on top.
    int frames;                    // frames after the switch when the picture is taken
    std::vector<Vec2> oldPoints;   // show the old scene (red)
    std::vector<Vec2> newPoints;   // show the new scene (blue)
    std::vector<Vec2> whitePoints; // show the fade colour or the empty backdrop
};

TEST(Transition, HalfWayPictures) {
    const Color3B red{220, 30, 30}, blue{30, 60, 220};
    const float W = 540, H = 960;
    // The frames are chosen so that each point clearly belongs to one scene. The slides are taken
    // at 45 of 90 frames, where the new scene must already reach 0.6 of the width, more than
    // steady motion would give. The fade is taken at 15 of 30, when it is fully white.
    const std::vector<HalfWayCase> cases = {
        {"transition-fade.png",
         [](Scene* s) { return TransitionFade::create(0.5f, s, Color3B::white()); },
         15,
         {},
         {},
         {{W / 2, H / 2}, {10, 10}}},
        {"transition-slide-left.png",
         [](Scene* s) { return TransitionSlideInL::create(1.5f, s); },
         45,
         {{0.95f * W, H / 2}},
         {{0.05f * W, H / 2}, {0.6f * W, H / 2}},
         {}},
        {"transition-slide-top.png",
         [](Scene* s) { return TransitionSlideInT::create(1.5f, s); },
         45,
         {{W / 2, 0.05f * H}},
         {{W / 2, 0.95f * H}},
         {}},
        {"transition-flip.png",
         [](Scene* s) {
             // At 8 of 30 frames the effect is still in its first half, so the centre must show
             // the old scene.
             return TransitionFlipAngular::create(0.5f, s, TransitionOrientation::LeftOver);
         },
         8,
         {{W / 2, H / 2}},
         {},
         {}},
        {"transition-rotozoom.png",
         [](Scene* s) { return TransitionRotoZoom::create(0.5f, s); },
         8,
         {{W / 2, H / 2}},
         {},
         {}},
        {"transition-rotozoom-in.png",
         [](Scene* s) { return TransitionRotoZoom::create(0.5f, s); },
         24,
         {},
         {{W / 2, H / 2}},
         {}},
    };
    for (const HalfWayCase& c : cases) {
        SCOPED_TRACE(c.file);
        // Graphics stay on here, as the checks read pixels. The window takes W and H so that the
        // points, written as fractions of them, fall where they are meant to.
        Harness harness(BootDef{.window = {W, H}, .assets = false});
        harness.run(colouredScene(red));
        Director::getInstance()->replaceScene(c.make(colouredScene(blue)));
        // The extra frame is the one at whose end the transition takes over, so the fade's picture
        // comes after 16 steps.
        harness.step(1 + c.frames);
        // Saved before the pixels are checked, so a failed check leaves a picture to look at.
        ASSERT_TRUE(harness.screenshot(Harness::outputDir() + c.file));
        for (Vec2 p : c.oldPoints)
            EXPECT_TRUE(near(harness.pixel(p), red)) << p.x << "," << p.y;
        for (Vec2 p : c.newPoints)
            EXPECT_TRUE(near(harness.pixel(p), blue)) << p.x << "," << p.y;
        for (Vec2 p : c.whitePoints)
            EXPECT_TRUE(near(harness.pixel(p), Color3B::white())) << p.x << "," << p.y;
    }
}

// The flip and the rotozoom shrink the old scene: its corners show what is behind.
TEST(Transition, ShrinkingEffectsUncoverTheCorners) {
    const Color3B red{220, 30, 30};
    // The two lambdas have different types, so both are wrapped in the same std::function type to
    // let the braced list have one element type.
    for (auto make : {std::function<TransitionScene*(Scene*)>(
                          [](Scene* s) { return TransitionRotoZoom::create(0.5f, s); }),
                      std::function<TransitionScene*(Scene*)>(
                          [](Scene* s) { return TransitionFlipAngular::create(0.5f, s); })}) {
        Harness harness(BootDef{.assets = false});
        harness.run(colouredScene(red));
        Director::getInstance()->replaceScene(make(colouredScene({30, 60, 220})));
        // One frame to take over and 11 of the 30 to play: far enough for the corner to be
        // uncovered, but before half-way, so the old scene still holds the middle.
        harness.step(12);
        // Only the absence of red is asked for; what shows behind the shrunken scene is left open.
        EXPECT_FALSE(near(harness.pixel({3, 3}), red));
        EXPECT_TRUE(near(harness.pixel({270, 480}), red));
    }
}

} // namespace
