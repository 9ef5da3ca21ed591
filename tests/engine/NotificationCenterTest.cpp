// The notification centre: who hears a post, and observers that come and go
// while a post is running.

#include "engine/core/NotificationCenter.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NotificationCenter;
using Calls = std::vector<std::string>;

class Notification : public ::testing::Test {
  protected:
    // The centre is shared by the whole process, so an observer left behind would be called in a
    // later test with a dangling `this` or dead locals. Targets without observers are removed
    // harmlessly.
    ~Notification() override {
        for (void* target : {a, b, c})
            center.removeAllObservers(target);
    }

    // An observer that records "who:name".
    void observe(void* target, const std::string& who, const std::string& name) {
        center.addObserver(target, name,
                           [this, who, name](eng::Ref*) { calls.push_back(who + ":" + name); });
    }

    NotificationCenter& center = NotificationCenter::getInstance();
    // Only the addresses matter, as three distinct identities. The array has to stay declared
    // before the pointers that are initialised from it.
    int targets[3] = {};
    void* a = &targets[0];
    void* b = &targets[1];
    void* c = &targets[2];
    Calls calls;
};

TEST_F(Notification, APostReachesTheObserversOfItsNameInOrderWithItsObject) {
    auto owned = eng::RefPtr<eng::Node>::adopt(new eng::Node());
    eng::Ref* marker = owned.get();
    std::vector<eng::Ref*> objects;
    center.addObserver(b, "NOTIFY_EnterBackground", [&](eng::Ref* o) { objects.push_back(o); });
    observe(a, "a", "NOTIFY_EnterBackground");
    observe(c, "c", "NOTIFY_EnterForeground");
    observe(a, "a", "NOTIFY_EnterBackground"); // once per target and name
    center.postNotification("NOTIFY_EnterBackground", marker);
    EXPECT_EQ(objects, std::vector<eng::Ref*>{marker});
    EXPECT_EQ(calls, (Calls{"a:NOTIFY_EnterBackground"}));
    center.postNotification("nobody listens");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Notification, ObserversMayLeaveOrJoinDuringAPost) {
    // In the first post only "a" is recorded: the observer of c is removed before its turn, and
    // the one added for b has to wait. In the second, b alone is left, which adds "joined:n".
    center.addObserver(a, "n", [this](eng::Ref*) {
        calls.push_back("a");
        center.removeObserver(a, "n"); // itself
        center.removeObserver(c, "n"); // one still to come
        observe(b, "joined", "n");     // hears the next post only
    });
    observe(c, "c", "n");
    center.postNotification("n");
    EXPECT_EQ(calls, (Calls{"a"}));
    center.postNotification("n");
    EXPECT_EQ(calls, (Calls{"a", "joined:n"}));
}

TEST_F(Notification, RemovingATargetRemovesAllItsObservations) {
    observe(a, "a", "one");
    observe(a, "a", "two");
    observe(b, "b", "one");
    EXPECT_EQ(center.removeAllObservers(a), 2);
    EXPECT_EQ(center.removeAllObservers(a), 0);
    center.postNotification("one");
    center.postNotification("two");
    EXPECT_EQ(calls, (Calls{"b:one"}));
}

TEST_F(Notification, ThePostedObjectOutlivesAnObserverThatDropsIt) {
    // adopt takes over the reference that `new` created, so owner is the only holder. The first
    // callback gives it up in the middle of the post, and the post itself must keep the node alive
    // until b has read the tag.
    auto owner = eng::RefPtr<eng::Node>::adopt(new eng::Node());
    owner->setTag(42);
    int seen = 0;
    center.addObserver(a, "n", [&](eng::Ref*) { owner = nullptr; });
    center.addObserver(b, "n", [&](eng::Ref* o) { seen = static_cast<eng::Node*>(o)->getTag(); });
    center.postNotification("n", owner.get());
    // A value of 0 would mean that the second observer was never called.
    EXPECT_EQ(seen, 42);
}

} // namespace
