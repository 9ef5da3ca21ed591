// The event dispatcher with real nodes on a running scene and touches and
// keys injected through the harness (game coordinates, 100 x 200 window).

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "tests/harness/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using capecrew::test::BootDef;
using capecrew::test::Harness;
using eng::EventListenerTouchOneByOne;
using eng::Node;
using eng::RefPtr;
using eng::Vec2;
using Calls = std::vector<std::string>;

// Checks who hears an event, and in what order, by comparing a written record with the expected
// one. The fixture puts a scene on stage and offers helpers that add nodes and attach listeners,
// whose handlers append to one shared list of calls. A test then injects touches or keys through
// the harness, or hands events straight to the dispatcher, and compares the list. The dispatcher
// belongs to the director, so it is looked up at each use. Tests with several rounds clear the
// list between them, and where listeners must not carry over they remove those as well.
eng::EventDispatcher& dispatcher() {
    return *eng::Director::getInstance()->getEventDispatcher();
}

class EventDispatch : public ::testing::Test {
  protected:
    // The window height matters to the tests that read view coordinates, which count y from the
    // top: game y = 20 is view y = 180.
    EventDispatch() : harness(BootDef{.window = {100, 200}, .graphics = false, .assets = false}) {
        scene = eng::Scene::create();
        // The scene has to be running before a test injects input, because listeners on nodes that
        // are off the stage are not called.
        harness.run(scene);
    }

    // Returns a plain pointer, as the parent keeps the node alive. A test that takes a node out of
    // the tree and still needs it holds a RefPtr instead.
    Node* child(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // A one-touch listener that records "name:phase" and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim,
                                         bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name is captured by value since the handler runs long after the caller's string may
        // be gone. The returned claim decides whether this listener gets the later phases of the
        // touch.
        listener->onTouchBegan = [this, name, claim](eng::Touch*, eng::Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) {
            calls.push_back(name + ":moved");
        };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
            calls.push_back(name + ":ended");
        };
        // A cancel is recorded as well, so an unexpected one shows up as an extra entry in the
        // comparison.
        listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
            calls.push_back(name + ":cancelled");
        };
        return listener;
    }

    void onNode(Node* node, const std::string& name, bool claim = false, bool swallow = false) {
        dispatcher().addEventListenerWithSceneGraphPriority(recorder(name, claim, swallow), node);
    }

    // Here the priority comes first, unlike in onNode, where the node does. Negative priorities
    // are served before the scene graph and positive ones after it.
    void fixed(int priority, const std::string& name, bool claim = false, bool swallow = false) {
        dispatcher().addEventListenerWithFixedPriority(recorder(name, claim, swallow), priority);
    }

    // One complete touch with a move in between, so a claiming listener records three phases and
    // one that declines records only the first.
    void press() {
        harness.touchDown({50, 50});
        harness.touchMove({55, 60});
        harness.touchUp({55, 60});
    }

    Harness harness;
    eng::Scene* scene = nullptr;
    Calls calls;
};

TEST_F(EventDispatch, OnlyTheClaimerHearsTheRestOfATouch) {
    Node* front = child(scene, 1);
    Node* back = child(scene, 0);
    // The front node is asked first and declines, so the touch passes on to the back node. The
    // front listener must then hear neither the move nor the end.
    onNode(front, "front", false);
    onNode(back, "back", true);
    press();
    EXPECT_EQ(calls, (Calls{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(EventDispatch, SwallowingHidesAClaimedTouchFromLaterListeners) {
    struct Case {
        bool frontClaims, frontSwallows;
        Calls expected;
    };
    const Case cases[] = {
        {true, true, {"front:began", "front:moved", "front:ended"}},
        {true,
         false,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        // Swallowing means nothing for a touch the listener did not claim.
        {false, true, {"front:began", "back:began", "back:moved", "back:ended"}},
    };
    for (const Case& c : cases) {
        // Nodes from earlier cases stay in the scene, so their listeners have to go or they would
        // add entries to this case.
        dispatcher().removeAllEventListeners();
        calls.clear();
        Node* front = child(scene, 1);
        Node* back = child(scene, 0);
        onNode(front, "front", c.frontClaims, c.frontSwallows);
        onNode(back, "back", true);
        press();
        EXPECT_EQ(calls, c.expected)
            << "claims " << c.frontClaims << " swallows " << c.frontSwallows;
    }
}

TEST_F(EventDispatch, FixedPrioritiesFrameTheSceneGraphWhichServesTheFrontMostNodeFirst) {
    // Drawing order: c (z -5), the scene, a1 (z -1, behind its parent), a, a2, b.
    Node* a = child(scene, 0);
    Node* a1 = child(a, -1);
    Node* a2 = child(a, 1);
    Node* b = child(scene, 0);
    Node* c = child(scene, -5);
    // Registration is deliberately out of order, so the expected order can come only from priority
    // and drawing order. The two listeners at priority 1 are the exception: between equals, the
    // one registered first is served first.
    fixed(2, "fixed2");
    onNode(a, "a");
    fixed(-1, "fixed-1");
    onNode(c, "c");
    onNode(scene, "scene");
    onNode(a2, "a2");
    onNode(b, "b");
    fixed(1, "fixed1");
    onNode(a1, "a1");
    fixed(-2, "fixed-2");
    fixed(1, "fixed1-later");
    harness.touchDown({50, 50});
    // Scene-graph listeners are served in reverse drawing order. Nodes a and b share z = 0, but b
    // was added later and is drawn on top, so it comes before a and both of a's children. No
    // listener claims, so the touch reaches all of them.
    EXPECT_EQ(calls, (Calls{"fixed-2:began", "fixed-1:began", "b:began", "a2:began", "a:began",
                            "a1:began", "scene:began", "c:began", "fixed1:began",
                            "fixed1-later:began", "fixed2:began"}));
    // The finger is lifted before the next round, because a second press of a finger still down
    // counts as a new touch that cancels the first.
    harness.touchUp({50, 50});

    // Bringing a forward and lowering a fixed priority reorders at the next touch.
    calls.clear();
    scene->reorderChild(a, 3);
    dispatcher().removeAllEventListeners();
    onNode(a, "a");
    onNode(b, "b");
    auto* late = recorder("moved-fixed", false);
    dispatcher().addEventListenerWithFixedPriority(late, 5);
    // At priority 5 this listener would come after both nodes. Changing it to -3 once it is
    // registered must move it to the front.
    dispatcher().setPriority(late, -3);
    harness.touchDown({50, 50});
    EXPECT_EQ(calls, (Calls{"moved-fixed:began", "a:began", "b:began"}));
}

TEST_F(EventDispatch, NodesOffTheStageOrWithPausedListenersHearNothing) {
    // The reference keeps the node alive while it is out of the tree, since the scene lets go of
    // it on removal.
    RefPtr<Node> parent = child(scene);
    Node* kid = child(parent);
    onNode(parent, "parent");
    onNode(kid, "kid");

    parent->removeFromParentAndCleanup(false); // off the stage, listeners kept
    press();
    EXPECT_TRUE(calls.empty());
    scene->addChild(parent);
    press();
    // The child is drawn over its parent and so hears first. Both decline the touch, so a full
    // press leaves just one entry for each.
    EXPECT_EQ(calls, (Calls{"kid:began", "parent:began"}));

    // Pausing a subtree silences its listeners, also one added to it later.
    calls.clear();
    dispatcher().pauseEventListenersForTarget(parent, true);
    // The new node hangs two levels below the paused one, so its listener must take on the paused
    // state when it is registered.
    Node* newcomer = child(kid);
    onNode(newcomer, "newcomer");
    press();
    EXPECT_TRUE(calls.empty());
    dispatcher().resumeEventListenersForTarget(parent, true);
    press();
    EXPECT_EQ(calls, (Calls{"newcomer:began", "kid:began", "parent:began"}));

    // Without recursive only the node's own listeners pause; pausing the node
    // itself (actions and timers) leaves its listeners hearing.
    calls.clear();
    // Only the middle of the three levels is paused here. Its child still hears, which shows that
    // the state is kept per node and not looked up through the ancestors.
    dispatcher().pauseEventListenersForTarget(kid, false);
    parent->pause();
    press();
    EXPECT_EQ(calls, (Calls{"newcomer:began", "parent:began"}));
}

TEST_F(EventDispatch, TheGlobalSwitchSilencesTouchesAndKeys) {
    // This listener claims, so if the first press had reached it, the release after input is
    // switched on again would be recorded as an end.
    onNode(child(scene), "node", true);
    int keys = 0;
    auto* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&keys](eng::KeyCode, eng::Event*) { ++keys; };
    dispatcher().addEventListenerWithSceneGraphPriority(keyboard, scene);

    dispatcher().setEnabled(false);
    harness.touchDown({50, 50});
    harness.pressBack();
    dispatcher().setEnabled(true);
    // The touch that began while input was off belongs to nobody.
    harness.touchUp({50, 50});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(keys, 0);
    EXPECT_TRUE(dispatcher().activeTouches().empty());
    // A second key press with input enabled shows that the listener works and that the earlier
    // silence came from the switch.
    harness.pressBack();
    EXPECT_EQ(keys, 1);
}

TEST_F(EventDispatch, ListenersAndNodesMayComeAndGoDuringADispatch) {
    Node* front = child(scene, 3);
    Node* middle = child(scene, 2);
    // Held by reference so that the handler below can drop the last hold on the node in the middle
    // of a dispatch.
    RefPtr<Node> back = child(scene, 1);
    Node* last = child(scene, 0);
    auto* self = recorder("front", false);
    auto* added = recorder("added", false);
    auto* again = recorder("again", false);
    // The listener pointer is copied, while the other locals are captured by reference so that the
    // handler can reset the test's own hold on the node. It runs once, as it removes its own
    // listener.
    self->onTouchBegan = [&, self](eng::Touch*, eng::Event*) {
        calls.push_back("front:began");
        dispatcher().removeEventListener(self);                            // itself
        dispatcher().addEventListenerWithSceneGraphPriority(added, front); // next touch
        back->removeFromParent(); // a node further down, with its listener
        back = nullptr;           // and freed
        dispatcher().removeEventListener(again);
        dispatcher().addEventListenerWithFixedPriority(again, 1); // registered anew: next touch
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(self, front);
    // This listener starts on the middle node, whose turn would still come in the first touch. The
    // handler removes it and registers it again, and it must then wait for the next touch.
    dispatcher().addEventListenerWithSceneGraphPriority(again, middle);
    onNode(middle, "middle");
    onNode(back, "back");
    onNode(last, "last");
    harness.touchDown({50, 50});
    harness.touchUp({50, 50});
    // The removed node and the listener registered again are both absent, and the one added during
    // the dispatch is not called yet. Listeners that were not touched keep their turn.
    EXPECT_EQ(calls, (Calls{"front:began", "middle:began", "last:began"}));
    calls.clear();
    harness.touchDown({50, 50});
    EXPECT_EQ(calls, (Calls{"added:began", "middle:began", "last:began", "again:began"}));
}

TEST_F(EventDispatch, AClaimerMayReplaceItsHandlersAndRemoveItselfWhileCalled) {
    auto* listener = recorder("node", true);
    // A string this long keeps its characters on the heap. Had the running function been destroyed
    // too early, the read below would hit freed memory and not bytes that happen to be still in
    // place.
    const std::string name = "node:moved, with a name too long to be stored inline";
    listener->onTouchMoved = [this, listener, name](eng::Touch*, eng::Event*) {
        listener->onTouchMoved = nullptr;    // destroys the function being run...
        calls.push_back(name.substr(0, 10)); // ...whose captures are still read here
        dispatcher().removeEventListener(listener);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, child(scene));
    press();
    // The press also ends the touch, but the claimer removed itself during the move, so no end is
    // recorded.
    EXPECT_EQ(calls, (Calls{"node:began", "node:moved"}));
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatch, RegisteringAListenerAgainMovesIt) {
    auto* listener = recorder("moved", false);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, child(scene));
    onNode(child(scene), "front");
    // The listener is not removed first. Registering it again must take it off its node, so the
    // count stays at two and it is called once, now ahead of the scene graph.
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    EXPECT_EQ(dispatcher().listenerCount(), 2u);
    harness.touchDown({50, 50});
    EXPECT_EQ(calls, (Calls{"moved:began", "front:began"}));
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
}

TEST_F(EventDispatch, AFreedNodeTakesItsListenersWithIt) {
    {
        RefPtr<Node> loose = Node::create(); // never on the stage, never cleaned up
        onNode(loose, "loose");
        EXPECT_EQ(dispatcher().listenerCount(), 1u);
        // After this step the local reference is the only one left, so leaving the block frees the
        // node.
        harness.step(); // the autorelease pool lets go of its reference
    }
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    press(); // nothing left pointing at the freed node
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatch, ATouchReportsWhereItIsWasAndStarted) {
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        // The handlers replace the list on each phase, so every check below sees the values of the
        // latest event alone.
        seen = {t->getLocation(), t->getLocationInView(), t->getStartLocation()};
        return true;
    };
    listener->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta()};
    };
    listener->onTouchEnded = [&](eng::Touch* t, eng::Event*) {
        seen = {t->getLocation(), t->getPreviousLocation(), t->getLocationInView()};
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, child(scene));
    harness.touchDown({10, 20});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {10, 180}, {10, 20}}));
    harness.touchMove({15, 30});
    // The previous location is that of the last event and the start stays fixed. The delta is the
    // difference between current and previous: (15, 30) - (10, 20) = (5, 10).
    EXPECT_EQ(seen, (std::vector<Vec2>{{15, 30}, {10, 20}, {10, 20}, {5, 10}}));
    harness.touchUp({18, 35});
    EXPECT_EQ(seen, (std::vector<Vec2>{{18, 35}, {15, 30}, {18, 165}}));
}

TEST_F(EventDispatch, AllTouchesListenersGetWhatNoOneTouchListenerSwallowed) {
    auto* left = EventListenerTouchOneByOne::create(); // claims touches on the left half
    left->setSwallowTouches(true);
    left->onTouchBegan = [](eng::Touch* t, eng::Event*) { return t->getLocation().x < 50; };
    // Even at a fixed priority after the scene graph, this listener must get its say before the
    // all-touches listener on a node, or touch 1 would be reported there.
    dispatcher().addEventListenerWithFixedPriority(left, 10); // after the scene graph
    std::vector<std::vector<int>> heard;
    auto* all = eng::EventListenerTouchAllAtOnce::create();
    auto record = [&](const std::vector<eng::Touch*>& touches, eng::Event*) {
        std::vector<int> ids;
        for (eng::Touch* t : touches)
            ids.push_back(t->getId());
        heard.push_back(ids);
    };
    all->onTouchesBegan = record;
    all->onTouchesEnded = record;
    dispatcher().addEventListenerWithSceneGraphPriority(all, child(scene));
    // Both touches arrive in one call. Touch 1 at x = 10 is claimed and swallowed, touch 2 at x =
    // 80 is declined, so the list handed on holds only 2.
    dispatcher().touchesBegan({{1, {10, 100}}, {2, {80, 100}}});
    // A swallowed touch stays hidden even while its claimer cannot hear.
    left->setEnabled(false);
    dispatcher().touchesEnded({{1, {10, 100}}, {2, {80, 100}}});
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{2}, {2}}));
}

TEST_F(EventDispatch, ASecondBeginForAFingerStillDownCancelsTheFirst) {
    onNode(child(scene), "node", true);
    harness.touchDown({50, 50});
    harness.touchDown({60, 60});
    // The claimer is told that the old touch is over before it is offered the new one, so its
    // begins and endings stay paired. Only one touch remains active afterwards.
    EXPECT_EQ(calls, (Calls{"node:began", "node:cancelled", "node:began"}));
    EXPECT_EQ(dispatcher().activeTouches().size(), 1u);
}

TEST_F(EventDispatch, TheBackKeyIsCodeSixAndStopPropagationEndsADispatch) {
    std::vector<int> order;
    auto key = [&](int name, bool stop) {
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyReleased = [&order, name, stop](eng::KeyCode code, eng::Event* event) {
            // Packs listener and key code into one number: 106 is listener 1 hearing code 6.
            order.push_back(name * 100 + static_cast<int>(code));
            if (stop) event->stopPropagation();
        };
        return listener;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(key(1, false), child(scene, 1));
    dispatcher().addEventListenerWithSceneGraphPriority(key(2, true), child(scene, 0));
    // With a positive fixed priority this listener comes after the scene graph, where listener 2
    // stops the event. Its entry, 306, must therefore be missing.
    dispatcher().addEventListenerWithFixedPriority(key(3, false), 1);
    harness.pressBack();
    EXPECT_EQ(order, (std::vector<int>{106, 206}));
}

TEST_F(EventDispatch, CustomEventsReachTheirNameOnly) {
    std::vector<std::string> heard;
    for (const char* name : {"ping", "pong"}) {
        auto* listener = eng::EventListenerCustom::create(name, [&heard](eng::EventCustom* e) {
            heard.push_back(e->getEventName() + "=" + *static_cast<std::string*>(e->getUserData()));
        });
        dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    }
    // The event carries only a pointer to this string. It has to live until the handlers have run,
    // which they do before the dispatch call returns.
    std::string payload = "1";
    dispatcher().dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(heard, (std::vector<std::string>{"ping=1"}));
}

} // namespace
