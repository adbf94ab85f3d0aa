/*
 * Tests the event dispatcher: the order in which listeners run, removal by type and id, changes
 * made by listeners while a dispatch is under way, and a dispatcher dropped from inside its own
 * dispatch. Node gives a dispatcher a parent through eventParent. This lets the propagation tests
 * follow an event through capture, at-target and bubble phases along a chain of root, mid and
 * leaf. Stopping, cancelable defaults and typed events are checked at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Event.h"
#include "kit/EventDispatcher.h"
#include "kit/KeyboardEvent.h"

namespace {

using kit::Event;
using kit::EventDispatcher;
using kit::EventPhase::AT_TARGET;
using kit::EventPhase::BUBBLING_PHASE;
using kit::EventPhase::CAPTURING_PHASE;

// A dispatcher with a settable parent, standing in for a display object in a tree.
class Node : public EventDispatcher {
public:
    // The parent is a plain pointer that is not owned. Each parent is declared before its
    // children, so it outlives every dispatch through them.
    explicit Node(std::string nodeName, Node* up = nullptr) : name(std::move(nodeName)), parent(up) {}
    EventDispatcher* eventParent() const override { return parent; }
    std::string name;
    Node* parent;
};

// A record of which node's listener ran in which phase. operator== lets EXPECT_EQ compare whole
// vectors of calls.
struct Call {
    std::string node;
    int phase;
    bool operator==(const Call& o) const { return node == o.node && phase == o.phase; }
};

// Higher priority runs first, and equal priorities run in registration order. So the order is 10
// (6), then 5 (2, 5), then 0 (1, 3), then -1 (4).
TEST(EventDispatcherTest, ListenersRunByPriorityThenRegistrationOrder) {
    EventDispatcher d;
    std::vector<int> order;
    // (priority, label) in registration order
    const std::vector<std::pair<int, int>> listeners = {{0, 1}, {5, 2}, {0, 3}, {-1, 4}, {5, 5}, {10, 6}};
    for (auto [priority, label] : listeners) {
        // Lambdas cannot capture structured bindings before C++20, hence the init-capture of
        // label.
        d.addEventListener("ping", [&order, label = label](Event&) { order.push_back(label); }, false, priority);
    }
    Event e("ping");
    d.dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<int>{6, 2, 5, 1, 3, 4}));
}

TEST(EventDispatcherTest, OnlyListenersOfTheTypeRunAndRemovalStopsThem) {
    EventDispatcher d;
    int a = 0, b = 0;
    auto idA = d.addEventListener("a", [&](Event&) { ++a; });
    d.addEventListener("b", [&](Event&) { ++b; });
    EXPECT_TRUE(d.hasEventListener("a"));
    EXPECT_FALSE(d.hasEventListener("c"));

    Event ea("a");
    d.dispatchEvent(ea);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Removal needs both the type and the id. An id under the wrong type, or an unknown id, is
    // ignored without error.
    d.removeEventListener("b", idA);  // the id belongs to another type: nothing happens
    d.removeEventListener("a", 999999);
    d.dispatchEvent(ea);
    EXPECT_EQ(a, 2);

    d.removeEventListener("a", idA);
    EXPECT_FALSE(d.hasEventListener("a"));
    d.dispatchEvent(ea);
    EXPECT_EQ(a, 2);
}

// Trace of the first dispatch: first removes itself and second, and adds a new listener. second is
// skipped, third runs, and the new listener waits for the next dispatch. There it runs after
// third, since it was registered later at the same priority.
TEST(EventDispatcherTest, ChangesDuringDispatchApplyFromTheNextListener) {
    EventDispatcher d;
    std::vector<std::string> calls;
    kit::ListenerId second = 0;
    kit::ListenerId self = 0;
    self = d.addEventListener("go", [&](Event&) {
        calls.push_back("first");
        d.removeEventListener("go", self);  // removes itself
        d.removeEventListener("go", second);  // and a later one, which must not run now
        d.addEventListener("go", [&](Event&) { calls.push_back("added"); });
    });
    second = d.addEventListener("go", [&](Event&) { calls.push_back("second"); });
    d.addEventListener("go", [&](Event&) { calls.push_back("third"); });

    Event e("go");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    calls.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

// Clearing every listener mid-dispatch also stops the ones not yet called.
TEST(EventDispatcherTest, RemovingAllListenersDuringDispatchStopsTheRest) {
    EventDispatcher d;
    int later = 0;
    d.addEventListener("go", [&](Event&) { d.removeAllListeners(); });
    d.addEventListener("go", [&](Event&) { ++later; });
    Event e("go");
    d.dispatchEvent(e);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(d.hasEventListener("go"));
}

// The raw pointer is taken before dispatching because the first listener sets d to null. The
// second listener still runs once.
TEST(EventDispatcherTest, ListenerMayDropTheLastOwnerOfItsDispatcher) {
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    d->addEventListener("go", [&](Event&) { d.reset(); });
    d->addEventListener("go", [&](Event&) { ++calls; });
    Event e("go");
    auto* raw = d.get();
    raw->dispatchEvent(e);  // the dispatcher stays alive until its dispatch ends
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(calls, 1);
}

// target stays the node where the dispatch began, while currentTarget is the node whose listener
// is running. currentTarget is null again after the dispatch.
TEST(EventDispatcherTest, TargetAndCurrentTargetAreSetDuringDispatch) {
    Node root("root");
    Node child("child", &root);
    EventDispatcher* seenTarget = nullptr;
    EventDispatcher* seenCurrent = nullptr;
    root.addEventListener("hit", [&](Event& e) {
        seenTarget = e.get_target();
        seenCurrent = e.get_currentTarget();
    });
    Event e("hit", true);
    child.dispatchEvent(e);
    EXPECT_EQ(seenTarget, &child);
    EXPECT_EQ(seenCurrent, &root);
    EXPECT_EQ(e.get_currentTarget(), nullptr);
}

// Each node gets both a capture and a non-capture listener for the type. Every one logs its node's
// name and the phase it ran in.
class PropagationTest : public ::testing::Test {
protected:
    Node root{"root"};
    Node mid{"mid", &root};
    Node leaf{"leaf", &mid};
    std::vector<Call> calls;

    void listenAll(const std::string& type) {
        for (Node* n : {&root, &mid, &leaf}) {
            for (bool capture : {true, false}) {
                n->addEventListener(type, [this, n](Event& e) { calls.push_back({n->name, e.get_eventPhase()}); },
                                    capture);
            }
        }
    }
};

// The leaf logs AT_TARGET only once, so of its two listeners only one runs at the target. Capture
// then runs root to leaf, and bubbling runs back leaf to root.
TEST_F(PropagationTest, BubblingEventRunsCaptureTargetAndBubblePhases) {
    listenAll("hit");
    Event e("hit", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<Call>{{"root", CAPTURING_PHASE},
                                        {"mid", CAPTURING_PHASE},
                                        {"leaf", AT_TARGET},
                                        {"mid", BUBBLING_PHASE},
                                        {"root", BUBBLING_PHASE}}));
    EXPECT_TRUE(root.willTrigger("hit"));
    EXPECT_TRUE(leaf.willTrigger("hit"));
    EXPECT_FALSE(leaf.willTrigger("other"));
}

TEST_F(PropagationTest, NonBubblingEventSkipsTheBubblePhase) {
    listenAll("hit");
    Event e("hit", false);
    leaf.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<Call>{{"root", CAPTURING_PHASE}, {"mid", CAPTURING_PHASE}, {"leaf", AT_TARGET}}));
}

// Fresh nodes are built for each case so listeners from the first case do not pile up.
// stopPropagation lets mid's other listener run but keeps the event from root.
// stopImmediatePropagation also skips mid's second listener.
TEST_F(PropagationTest, StopPropagationFinishesTheCurrentObjectOnly) {
    struct Case {
        bool immediate;
        std::vector<Call> expected;
    };
    const std::vector<Case> cases = {
        {false, {{"leaf", AT_TARGET}, {"mid", BUBBLING_PHASE}, {"mid", BUBBLING_PHASE}}},
        {true, {{"leaf", AT_TARGET}, {"mid", BUBBLING_PHASE}}},
    };
    for (const auto& c : cases) {
        Node r("root");
        Node m("mid", &r);
        Node l("leaf", &m);
        calls.clear();
        auto record = [this](Node* n) { return [this, n](Event& e) { calls.push_back({n->name, e.get_eventPhase()}); }; };
        l.addEventListener("hit", record(&l));
        m.addEventListener("hit", [&, immediate = c.immediate](Event& e) {
            calls.push_back({"mid", e.get_eventPhase()});
            if (immediate) e.stopImmediatePropagation();
            else e.stopPropagation();
        });
        m.addEventListener("hit", record(&m));
        r.addEventListener("hit", record(&r));
        Event e("hit", true);
        l.dispatchEvent(e);
        EXPECT_EQ(calls, c.expected) << "immediate=" << c.immediate;
    }
}

// The stopping listener is added after root's logging capture listener, so root logs first.
// Nothing below root hears the event.
TEST_F(PropagationTest, StopDuringCaptureKeepsTheTargetFromHearingIt) {
    listenAll("hit");
    root.addEventListener("hit", [](Event& e) { e.stopPropagation(); }, true);
    Event e("hit", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<Call>{{"root", CAPTURING_PHASE}}));
}

// preventDefault only works on an event made cancelable by the third constructor argument.
// dispatchEvent then returns false. Dispatching the same event again returns true, so the
// prevented state is reset at the start of each dispatch.
TEST(EventTest, PreventDefaultNeedsACancelableEvent) {
    EventDispatcher d;
    d.addEventListener("go", [](Event& e) { e.preventDefault(); });
    Event plain("go");
    EXPECT_TRUE(d.dispatchEvent(plain));
    EXPECT_FALSE(plain.isDefaultPrevented());
    Event cancelable("go", false, true);
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    // A new dispatch starts afresh.
    d.removeAllListeners();
    EXPECT_TRUE(d.dispatchEvent(cancelable));
}

// as<T> gives the event as the asked type or null, and as<Event> gives the event itself. The fifth
// constructor argument is the keyCode that the listener reads back.
TEST(EventTest, TypedEventsReachListenersWithTheirFields) {
    EventDispatcher d;
    int code = -1;
    d.addEventListener(kit::KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto* k = e.as<kit::KeyboardEvent>();
        ASSERT_NE(k, nullptr);
        code = k->keyCode;
        EXPECT_EQ(e.as<kit::Event>(), &e);
    });
    kit::KeyboardEvent k(kit::KeyboardEvent::KEY_DOWN, true, false, 'a', 65);
    d.dispatchEvent(k);
    EXPECT_EQ(code, 65);
    EXPECT_EQ(k.get_type(), "keyDown");
}

}  // namespace
