/*
 * Tests for the group storage: adding, removing with and without splice, replacing, bounded
 * recycling, flag-based counts and lookups, stable sorting, update and draw passes, iteration,
 * by-name setAll and callAll, and random picks. The slots helper turns the storage into member
 * positions in a reference list, so each layout check is a plain integer vector. Probe counts its
 * own calls and is registered with NyxReflect so that class-based recycling and calls by name can
 * reach it. In the second group of tests, Actor runs a hook inside its own update, draw or kill,
 * which lets those tests drop the group's hold on a member while that member's turn is still
 * running.
 */
#include "nyx/group/NyxTypedGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/NyxSort.h"

using nyx::NyxBasic;
using nyx::NyxObject;
using nyx::group::NyxGroup;
using nyx::group::NyxTypedGroup;
using nyx::util::Dynamic;
using nyx::util::NyxReflect;
using nyx::util::NyxSort;

namespace {

using Basic = std::shared_ptr<NyxBasic>;

// Each call makes a distinct handle, so equality checks in the tests compare identity.
Basic basic() { return std::make_shared<NyxBasic>(); }

// The storage as a list of the members' positions in `all`, -1 for an empty slot.
std::vector<int> slots(const NyxGroup& g, const std::vector<Basic>& all) {
    // Scans all for each storage entry; the handles in all are distinct, so at most one index
    // matches. Example: storage {null, b} with all {a, b, c} gives {-1, 1}. A member missing from
    // all also maps to -1.
    std::vector<int> out;
    for (const auto& m : *g.get_members()) {
        int index = -1;
        for (size_t i = 0; i < all.size(); i++) {
            if (all[i] == m) index = static_cast<int>(i);
        }
        out.push_back(index);
    }
    return out;
}

// Counts its own updates, draws and destroys.
class Probe : public NyxBasic {
public:
    // Each counter is raised once per call, so tests can check exactly which members a pass
    // reached.
    int updates = 0, draws = 0, destroys = 0, pings = 0;
    std::function<void()> onUpdate;
    void update() override {
        updates++;
        // The hook runs after the count, so a test can change the group while the group's update
        // pass is still running.
        if (onUpdate) onUpdate();
    }
    void draw() override { draws++; }
    void destroy() override {
        destroys++;
        // Counts first and then runs the base destroy, so the group's destroy is seen even on
        // members that no longer exist.
        NyxBasic::destroy();
    }
    void ping() { pings++; }
};
// Registered at static initialisation under "test.Probe" as a subclass of NyxBasic. The factory
// lets recycle build a Probe from its class, and the ping entry lets callAll("ping") reach it by
// name.
const bool _probeRegistered =
    NyxReflect::define<Probe, NyxBasic>("test.Probe").factory<>().method("ping", &Probe::ping).done();

TEST(NyxTypedGroupTest, AddKeepsOneSlotPerMemberAndRefusesNull) {
    NyxGroup g;
    auto a = basic();
    // A second add of the same member returns it and takes no second slot.
    EXPECT_EQ(g.add(a), a);
    EXPECT_EQ(g.add(a), a);
    EXPECT_EQ(g.length, 1);
    EXPECT_EQ(g.get_members()->size(), 1u);
    // Null is refused: the result is null and length is unchanged.
    EXPECT_EQ(g.add(nullptr), nullptr);
    EXPECT_EQ(g.length, 1);
}

TEST(NyxTypedGroupTest, FullBoundedGroupReturnsButRefusesTheNewMember) {
    NyxGroup g(2);
    auto a = basic(), b = basic(), c = basic();
    g.add(a);
    g.add(b);
    // The refused member is still returned, so a caller cannot tell a refusal from the return
    // value alone.
    EXPECT_EQ(g.add(c), c);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(slots(g, {a, b, c}), (std::vector<int>{0, 1}));
}

TEST(NyxTypedGroupTest, RemoveWithoutSpliceEmptiesTheSlotInPlace) {
    NyxGroup g;
    auto a = basic(), b = basic(), c = basic();
    g.add(a);
    g.add(b);
    EXPECT_EQ(g.remove(a), a);
    EXPECT_EQ(slots(g, {a, b, c}), (std::vector<int>{-1, 1}));
    // length stays 2 because the emptied slot still counts; the next add reuses that slot instead
    // of appending.
    EXPECT_EQ(g.length, 2);
    g.add(c);
    EXPECT_EQ(slots(g, {a, b, c}), (std::vector<int>{2, 1}));
    EXPECT_EQ(g.length, 2);
    // a is no longer a member, so the second remove finds nothing and returns null.
    EXPECT_EQ(g.remove(a), nullptr);
}

TEST(NyxTypedGroupTest, RemoveWithSpliceShiftsAndKeepsLength) {
    NyxGroup g;
    auto a = basic(), b = basic(), c = basic(), d = basic();
    g.add(a);
    g.add(b);
    g.add(c);
    EXPECT_EQ(g.remove(a, true), a);
    EXPECT_EQ(slots(g, {a, b, c, d}), (std::vector<int>{1, 2}));
    // The storage shrinks to 2 entries, but length stays 3; the later append brings the storage
    // back to 3 with length unchanged.
    EXPECT_EQ(g.length, 3);
    g.add(d);
    EXPECT_EQ(slots(g, {a, b, c, d}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.length, 3);
}

TEST(NyxTypedGroupTest, RemoveNullWithSpliceCutsTheFirstEmptySlot) {
    NyxGroup g;
    auto a = basic(), b = basic();
    g.add(a);
    g.add(b);
    g.remove(a);
    // Without splice, removing null leaves the storage alone; with splice, the first empty slot
    // (slot 0) is cut out.
    EXPECT_EQ(g.remove(nullptr), nullptr);
    EXPECT_EQ(g.get_members()->size(), 2u);
    EXPECT_EQ(g.remove(nullptr, true), nullptr);
    EXPECT_EQ(slots(g, {a, b}), (std::vector<int>{1}));
}

TEST(NyxTypedGroupTest, ReplaceAndClear) {
    NyxGroup g;
    auto a = basic(), b = basic(), c = basic();
    g.add(a);
    g.add(b);
    EXPECT_EQ(g.replace(a, c), c);
    // c takes a's slot in place. Once a is gone, replacing it again finds nothing and returns
    // null.
    EXPECT_EQ(slots(g, {a, b, c}), (std::vector<int>{2, 1}));
    EXPECT_EQ(g.replace(a, c), nullptr);
    g.clear();
    EXPECT_EQ(g.length, 0);
    EXPECT_TRUE(g.get_members()->empty());
    // clear drops the handles only: members are neither killed nor destroyed.
    EXPECT_TRUE(b->exists);
}

TEST(NyxTypedGroupTest, BoundedRecyclingRotatesThroughTheSlots) {
    for (const bool revive : {true, false}) {
        NyxGroup g(3);
        std::vector<Basic> all = {basic(), basic(), basic()};
        for (const auto& m : all) {
            g.add(m);
            m->kill();
        }
        // With all three killed, recycle walks the slots with a rotating marker, so the fourth
        // call wraps back to slot 0. The revive flag decides whether the returned member comes
        // back existing and alive.
        const int expected[] = {0, 1, 2, 0};
        for (const int e : expected) {
            const auto got = g.recycle(nullptr, {}, false, revive);
            EXPECT_EQ(got, all[static_cast<size_t>(e)]);
            EXPECT_EQ(got->exists, revive);
            EXPECT_EQ(got->alive, revive);
        }
    }
}

TEST(NyxTypedGroupTest, BoundedRecyclingWithAnEmptySlotReturnsNull) {
    NyxGroup g(2);
    auto a = basic(), b = basic();
    g.add(a);
    g.add(b);
    g.remove(a);
    // Slot 0 is empty here: recycle yields null but still moves the marker to 1, so the next call
    // returns b.
    EXPECT_EQ(g.recycle(), nullptr);
    EXPECT_EQ(g._marker, 1);
    EXPECT_EQ(g.recycle(), b);
}

TEST(NyxTypedGroupTest, BoundedGroupNotFullCreatesFromTheClass) {
    NyxGroup g(2);
    // The group is under its bound, so recycle builds a Probe through the registered factory and
    // adds it.
    auto made = g.recycle(NyxReflect::classOf<Probe>());
    ASSERT_NE(std::dynamic_pointer_cast<Probe>(made), nullptr);
    EXPECT_EQ(g.length, 1);
    EXPECT_EQ(g.recycle(), nullptr);  // no class, not full
}

TEST(NyxTypedGroupTest, UnboundedRecyclingReusesOrCreates) {
    NyxGroup g;
    const auto* probeClass = NyxReflect::classOf<Probe>();
    auto plain = basic();
    plain->kill();
    g.add(plain);
    // The dead plain basic is not a Probe: a new Probe is made and added.
    auto first = g.recycle(probeClass);
    ASSERT_NE(std::dynamic_pointer_cast<Probe>(first), nullptr);
    EXPECT_EQ(g.length, 2);
    first->kill();
    EXPECT_EQ(g.recycle(probeClass), first);
    EXPECT_TRUE(first->exists);
    // Without a class the first non-existing member of any class is taken.
    EXPECT_EQ(g.recycle(), plain);
    EXPECT_TRUE(plain->exists);
    EXPECT_EQ(g.recycle(), nullptr);
}

TEST(NyxTypedGroupTest, GetFirstAvailableWithForceNeedsTheExactClass) {
    NyxGroup g;
    auto probe = std::make_shared<Probe>();
    probe->kill();
    g.add(probe);
    // With force, matching needs the exact class: a Probe fails for NyxBasic, and a null class
    // matches nothing. Without force, a subclass matches.
    EXPECT_EQ(g.getFirstAvailable(nullptr, true), nullptr);
    EXPECT_EQ(g.getFirstAvailable(NyxReflect::classOf<NyxBasic>()), probe);
    EXPECT_EQ(g.getFirstAvailable(NyxReflect::classOf<NyxBasic>(), true), nullptr);
    EXPECT_EQ(g.getFirstAvailable(NyxReflect::classOf<Probe>(), true), probe);
}

TEST(NyxTypedGroupTest, ShrinkingMaxSizeDestroysAndCuts) {
    NyxGroup g;
    std::vector<std::shared_ptr<Probe>> all;
    for (int i = 0; i < 5; i++) all.push_back(std::static_pointer_cast<Probe>(g.add(std::make_shared<Probe>())));
    // Members beyond the new bound are destroyed and cut: indices 2 to 4 get one destroy each.
    EXPECT_EQ(g.set_maxSize(2), 2);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(g.get_members()->size(), 2u);
    const int destroyed[] = {0, 0, 1, 1, 1};
    for (int i = 0; i < 5; i++) EXPECT_EQ(all[static_cast<size_t>(i)]->destroys, destroyed[i]) << i;
    // A negative bound is stored as its magnitude: -3 becomes 3.
    EXPECT_EQ(g.set_maxSize(-3), 3);
    EXPECT_EQ(g.maxSize, 3);
}

TEST(NyxTypedGroupTest, CountsAndLookupsByFlags) {
    NyxGroup g;
    // Both counts give -1 when there is no member at all, and also when the storage holds only
    // empty slots.
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    auto a = basic();
    g.add(a);
    g.remove(a);
    EXPECT_EQ(g.countLiving(), -1);  // only empty slots
    // getFirstNull returns the index of the first empty slot, or -1 when every slot is filled.
    EXPECT_EQ(g.getFirstNull(), 0);
    g.add(a);
    a->kill();
    EXPECT_EQ(g.countDead(), 1);
    // A killed member still exists, so it counts as dead but not living, and getFirstExisting
    // skips it as well.
    EXPECT_EQ(g.countLiving(), 0);
    EXPECT_EQ(g.getFirstDead(), a);
    EXPECT_EQ(g.getFirstAlive(), nullptr);
    EXPECT_EQ(g.getFirstExisting(), nullptr);
    EXPECT_EQ(g.getFirstNull(), -1);
    auto b = basic();
    g.add(b);
    EXPECT_EQ(g.getFirstAlive(), b);
    EXPECT_EQ(g.getFirstExisting(), b);
}

TEST(NyxTypedGroupTest, SortIsStableAndKeepsEmptySlotsAwayFromTheComparator) {
    NyxTypedGroup<NyxObject> g;
    std::vector<std::shared_ptr<NyxObject>> all;
    const double ys[] = {3, 1, 2, 1, 3};
    for (const double y : ys) all.push_back(g.add(std::make_shared<NyxObject>(0, y)));
    // The middle entry (y = 2) becomes an empty slot; the comparator must never receive it.
    g.remove(all[2]);
    int calls = 0;
    g.sort(
        [&calls](int32_t order, const std::shared_ptr<NyxObject>& a, const std::shared_ptr<NyxObject>& b) {
            calls++;
            // Fails if an empty slot ever reaches the comparator.
            EXPECT_TRUE(a && b);
            return NyxSort::byValues(order, a->y, b->y);
        },
        NyxSort::ASCENDING);
    EXPECT_GT(calls, 0);
    // Equal keys keep their insertion order: y = 1 gives all[1] before all[3], y = 3 gives all[0]
    // before all[4]. The empty slot goes last and length still counts it.
    const std::shared_ptr<NyxObject> expected[] = {all[1], all[3], all[0], all[4], nullptr};
    for (int i = 0; i < 5; i++) EXPECT_EQ(g.member(i), expected[i]) << i;
    EXPECT_EQ(g.length, 5);
    g.sort(
        [](int32_t order, const std::shared_ptr<NyxObject>& a, const std::shared_ptr<NyxObject>& b) {
            return NyxSort::byValues(order, a->y, b->y);
        },
        NyxSort::DESCENDING);
    // Descending also keeps ties in insertion order rather than reversing them.
    const std::shared_ptr<NyxObject> descending[] = {all[0], all[4], all[1], all[3], nullptr};
    for (int i = 0; i < 5; i++) EXPECT_EQ(g.member(i), descending[i]) << i;
}

TEST(NyxTypedGroupTest, UpdateAndDrawFollowTheFlagsAndSeeAppendedMembers) {
    NyxGroup g;
    auto a = std::make_shared<Probe>(), inactive = std::make_shared<Probe>(),
         hidden = std::make_shared<Probe>(), late = std::make_shared<Probe>();
    inactive->active = false;
    hidden->visible = false;
    g.add(a);
    g.add(inactive);
    g.add(hidden);
    // Adding from inside a's update appends late while the pass is running. The pass visits late
    // in that same pass, so it does not iterate over a fixed count.
    a->onUpdate = [&] { g.add(late); };
    g.update();
    g.draw();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(inactive->updates, 0);
    // update skips only inactive members and draw skips only invisible ones; each flag affects
    // just its own pass.
    EXPECT_EQ(hidden->updates, 1);
    EXPECT_EQ(late->updates, 1);  // appended during the pass, visited in it
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(inactive->draws, 1);
}

TEST(NyxTypedGroupTest, MemberRemovingItselfDuringUpdateIsSafe) {
    NyxGroup g;
    auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>();
    g.add(a);
    g.add(b);
    std::weak_ptr<Probe> weakA = a;
    // The hook holds a weak handle, because a shared one stored inside a would keep a alive
    // through itself.
    a->onUpdate = [&g, weakA] { g.remove(weakA.lock(), true); };
    // From here the group holds the only strong handle, so the removal frees a once its update has
    // returned.
    a.reset();
    g.update();
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(g.get_members()->size(), 1u);
}

TEST(NyxTypedGroupTest, KillAndDestroyReachTheMembers) {
    NyxGroup g;
    auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>();
    g.add(a);
    g.add(b);
    b->exists = false;
    g.kill();
    EXPECT_FALSE(a->alive);
    // kill passes over members that do not exist, even though they are still alive.
    EXPECT_TRUE(b->alive);  // not existing: untouched
    EXPECT_FALSE(g.alive);
    g.revive();
    EXPECT_TRUE(g.exists);
    EXPECT_FALSE(a->exists);  // reviving the group revives the group only
    g.destroy();
    EXPECT_EQ(a->destroys, 1);
    EXPECT_EQ(b->destroys, 1);
    // destroy destroys every member, including the non-existing b, and then drops the storage.
    // Later removes return null.
    EXPECT_EQ(g.get_members(), nullptr);
    EXPECT_EQ(g.remove(a), nullptr);
}

TEST(NyxTypedGroupTest, ForEachHelpersVisitByFlags) {
    NyxGroup g;
    auto living = basic(), dead = basic(), gone = basic();
    dead->alive = false;
    gone->exists = false;
    g.add(living);
    g.add(dead);
    g.add(gone);
    g.add(basic());
    // Empties slot 3, which each forEach helper has to skip.
    g.remove(g.get_members()->at(3));
    // Takes a pointer to a member function, so one counter serves all four helpers.
    const auto count = [&](auto method) {
        int n = 0;
        (g.*method)([&n](const Basic&) { n++; });
        return n;
    };
    EXPECT_EQ(count(&NyxGroup::forEach), 3);
    // The flags are read independently: gone is alive but does not exist, so only living counts as
    // alive and only dead counts as dead.
    EXPECT_EQ(count(&NyxGroup::forEachExists), 2);
    EXPECT_EQ(count(&NyxGroup::forEachAlive), 1);
    EXPECT_EQ(count(&NyxGroup::forEachDead), 1);
}

TEST(NyxTypedGroupTest, IteratorSkipsEmptyAndRejectedSlots) {
    NyxGroup g;
    auto a = basic(), b = basic(), c = basic();
    g.add(c);
    g.add(a);
    g.add(b);
    g.remove(c);
    // The filter accepts only b, so the empty slot 0 and the rejected a are both skipped.
    auto it = g.iterator([&b](const Basic& m) { return m == b; });
    EXPECT_TRUE(it->hasNext());
    // hasNext can be called twice in a row without moving the iterator forward.
    EXPECT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), b);
    EXPECT_FALSE(it->hasNext());
    // next past the end returns null instead of failing.
    EXPECT_EQ(it->next(), nullptr);
    auto all = g.iterator();
    EXPECT_EQ(all->next(), a);
    EXPECT_EQ(all->next(), b);
}

TEST(NyxTypedGroupTest, SetAllAndCallAllRecurseByCollisionType) {
    NyxGroup outer;
    auto inner = std::make_shared<NyxGroup>();
    auto a = std::make_shared<Probe>(), b = std::make_shared<Probe>();
    outer.add(a);
    outer.add(inner);
    inner->add(b);
    // By default the call recurses into nested groups: their members change, but the inner group
    // itself keeps its own value.
    outer.setAll("visible", false);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(inner->visible);
    // Without recursion, only direct entries are set, including the inner group, so b stays
    // hidden.
    outer.setAll("visible", true, false);
    EXPECT_TRUE(inner->visible);
    EXPECT_FALSE(b->visible);
    outer.callAll("ping");
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    // Without recursion the inner group itself receives the call.
    outer.callAll("kill", {}, false);
    // Killing the inner group directly also kills b, through the group's own kill.
    EXPECT_FALSE(inner->alive);
    EXPECT_FALSE(b->alive);
}

TEST(NyxTypedGroupTest, ByNameOperationsOnMissingMembersRaiseATextErrorNamingThem) {
    NyxGroup g;
    g.add(basic());
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { g.callAll("postUpdate"); }, "postUpdate"},
        {[&] { g.setAll("speed", 3); }, "speed"},
    };
    for (const auto& [call, name] : cases) {
        try {
            call();
            ADD_FAILURE() << name;
        } catch (const nyx::util::NyxError& e) {
            // The message has to name the missing field or method.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(NyxTypedGroupTest, GetRandomStaysWithinTheGivenSlots) {
    NyxGroup g;
    std::vector<Basic> all;
    for (int i = 0; i < 10; i++) all.push_back(g.add(basic()));
    for (int i = 0; i < 50; i++) {
        // The test only accepts picks from indices 2 through 4.
        const auto picked = g.getRandom(2, 4);
        const auto index = std::find(all.begin(), all.end(), picked) - all.begin();
        EXPECT_GE(index, 2);
        EXPECT_LE(index, 4);
    }
    NyxGroup empty;
    // An empty group gives null.
    EXPECT_EQ(empty.getRandom(), nullptr);
}

}  // namespace

// Adding without scanning the group and visiting members without copying their handles: the
// group must still keep one slot per member, fill the lowest empty slot first, and keep a
// member alive through its own turn when the group lets go of it meanwhile.
namespace {

// Runs a step of its own on update, draw or kill.
class Actor : public NyxBasic {
public:
    // Each hook runs inside the matching pass, before the member's own work in that call.
    std::function<void(Actor&)> onUpdate, onDraw, onKill;
    int afterwards = 0;
    void update() override {
        if (onUpdate) onUpdate(*this);
        afterwards++;  // touches the member after the step: ASan sees a freed member
    }
    void draw() override {
        if (onDraw) onDraw(*this);
        afterwards++;
    }
    void kill() override {
        if (onKill) onKill(*this);
        afterwards++;
        // The hook runs before the base kill, so the member's flags are unchanged while the hook
        // runs.
        NyxBasic::kill();
    }
};

class NyxGroupSlotsTest : public ::testing::Test {
protected:
    // Each test gets a fresh group and six distinct basics.
    NyxGroup g;
    std::vector<Basic> all;

    void SetUp() override {
        for (int i = 0; i < 6; i++) all.push_back(std::make_shared<NyxBasic>());
    }
    std::vector<int> slots() const { return ::slots(g, all); }
};

TEST_F(NyxGroupSlotsTest, AMemberOfAnotherGroupOrReturningIsStillOneSlot) {
    NyxGroup other;
    other.add(all[0]);
    g.add(all[1]);
    g.add(all[0]);
    g.add(all[0]);
    // Being a member of another group does not stop the add, and adding a member that is already
    // here takes no extra slot.
    EXPECT_EQ(slots(), (std::vector<int>{1, 0}));
    // Out of the other group it is still in this one.
    other.remove(all[0]);
    g.add(all[0]);
    EXPECT_EQ(slots(), (std::vector<int>{1, 0}));
    // Out of this one and back: one slot again, in the empty one.
    g.remove(all[0]);
    // The removal empties slot 1, and re-adding fills that same slot again.
    g.add(all[0]);
    g.add(all[0]);
    EXPECT_EQ(slots(), (std::vector<int>{1, 0}));
}

TEST_F(NyxGroupSlotsTest, EmptySlotsAreFilledLowestFirst) {
    struct Case {
        const char* name;
        std::function<void(NyxGroup&, std::vector<Basic>&)> empty;
        std::vector<int> expected;  // after adding all[4] and all[5]
    };
    const std::vector<Case> cases = {
        {"two removals, the higher first",
         [](NyxGroup& grp, std::vector<Basic>& a) {
             grp.remove(a[3]);
             grp.remove(a[1]);
         },
         {0, 4, 2, 5}},
        {"a splice after a removal",
         [](NyxGroup& grp, std::vector<Basic>& a) {
             grp.remove(a[1]);
             grp.remove(a[2], true);
         },
         {0, 4, 3, 5}},
        {"replaced by null", [](NyxGroup& grp, std::vector<Basic>& a) { grp.replace(a[2], nullptr); },
         {0, 1, 4, 3, 5}},
        {"sorted with the empty slot last",
         [](NyxGroup& grp, std::vector<Basic>& a) {
             grp.remove(a[0]);
             // A comparator that always returns 0 still moves the empty slot from the front to the
             // end, giving {1,2,3,null}. all[4] then fills the last slot and all[5] is appended.
             grp.sort([](int32_t, const Basic&, const Basic&) { return 0; });
         },
         {1, 2, 3, 4, 5}},
        {"cleared", [](NyxGroup& grp, std::vector<Basic>&) { grp.clear(); }, {4, 5}},
        {"cut by a smaller bound", [](NyxGroup& grp, std::vector<Basic>&) { grp.set_maxSize(2); }, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g.clear();
        // Resets to no bound, since the last case leaves a bound of 2 behind.
        g.set_maxSize(0);
        for (int i = 0; i < 4; i++) g.add(all[static_cast<size_t>(i)]);
        c.empty(g, all);
        // Example, first case: removing 3 and then 1 empties slots 1 and 3. all[4] fills slot 1,
        // then all[5] fills slot 3, giving {0,4,2,5}.
        g.add(all[4]);
        g.add(all[5]);
        EXPECT_EQ(slots(), c.expected);
        // Every member is found again: adding them all changes nothing.
        for (const auto& a : all) g.add(a);
        // Under the bound of 2, the adds are refused anyway, so the size check applies only when
        // unbounded.
        if (g.maxSize == 0) {
            EXPECT_EQ(g.get_members()->size(), all.size());
        }
    }
}

TEST_F(NyxGroupSlotsTest, AReplacementAndTheReplacedAreCountedRight) {
    g.add(all[0]);
    g.replace(all[0], all[1]);
    g.add(all[1]);
    g.add(all[0]);
    // After the replace, all[1] counts as a member and all[0] does not, so only all[0] is
    // appended.
    EXPECT_EQ(slots(), (std::vector<int>{1, 0}));
}

TEST_F(NyxGroupSlotsTest, AMemberOfADestroyedOrFreedGroupIsAddedOnce) {
    {
        NyxGroup gone;
        gone.add(all[0]);
    }
    auto destroyed = std::make_shared<NyxGroup>();
    destroyed->add(all[1]);
    destroyed->destroy();
    // Each member is added twice, to check that membership left over from the earlier groups does
    // not cause a duplicate.
    for (int i = 0; i < 2; i++) {
        g.add(all[0]);
        g.add(all[1]);
    }
    EXPECT_EQ(slots(), (std::vector<int>{0, 1}));
}

// A member that the group lets go of during its own turn runs to its end, then goes.
TEST(NyxGroupVisitTest, AMemberLetGoDuringItsTurnLivesToItsEnd) {
    struct Case {
        const char* name;
        std::function<void(NyxGroup&, const Basic&)> letGo;
    };
    const std::vector<Case> cases = {
        {"removed", [](NyxGroup& grp, const Basic& self) { grp.remove(self); }},
        {"spliced", [](NyxGroup& grp, const Basic& self) { grp.remove(self, true); }},
        {"replaced", [](NyxGroup& grp, const Basic& self) { grp.replace(self, std::make_shared<NyxBasic>()); }},
        {"cleared", [](NyxGroup& grp, const Basic&) { grp.clear(); }},
        {"group destroyed", [](NyxGroup& grp, const Basic&) { grp.destroy(); }},
        {"cut by the bound", [](NyxGroup& grp, const Basic&) { grp.set_maxSize(1); }},
    };
    for (const auto& c : cases) {
        for (int phase = 0; phase < 3; phase++) {
            SCOPED_TRACE(::testing::Message() << c.name << " in phase " << phase);
            NyxGroup grp;
            // The plain member takes slot 0, so a bound of 1 cuts exactly the actor's slot.
            grp.add(std::make_shared<NyxBasic>());
            auto actor = std::make_shared<Actor>();
            std::weak_ptr<NyxBasic> watch = actor;
            bool aliveInTurn = false;
            const auto step = [&](Actor& self) {
                // The handle from shared_from_this lives only for the letGo call, so the expired
                // check afterwards depends only on what the group still holds.
                c.letGo(grp, self.shared_from_this());
                aliveInTurn = !watch.expired();
            };
            (phase == 0 ? actor->onUpdate : phase == 1 ? actor->onDraw : actor->onKill) = step;
            grp.add(actor);
            // From here the group holds the only strong handle to the actor.
            actor = nullptr;
            if (phase == 0) grp.update();
            if (phase == 1) grp.draw();
            if (phase == 2) grp.kill();
            EXPECT_TRUE(aliveInTurn);
            // Once the pass returns, nothing holds the actor any more.
            EXPECT_TRUE(watch.expired());
        }
    }
}

// A member let go of during another member's turn goes at once, as before.
TEST(NyxGroupVisitTest, AnotherMemberLetGoGoesAtOnce) {
    NyxGroup grp;
    auto first = std::make_shared<Actor>();
    auto second = std::make_shared<NyxBasic>();
    std::weak_ptr<NyxBasic> watch = second;
    bool goneInTurn = false;
    first->onUpdate = [&](Actor&) {
        grp.remove(watch.lock());
        // second is not the member whose turn it is, so its last handle goes with the removal.
        goneInTurn = watch.expired();
    };
    grp.add(first);
    grp.add(second);
    second = nullptr;
    grp.update();
    EXPECT_TRUE(goneInTurn);
}

// A member that runs the group's update again inside its own turn.
TEST(NyxGroupVisitTest, NestedVisitsKeepTheOuterMember) {
    NyxGroup grp;
    auto outer = std::make_shared<Actor>();
    std::weak_ptr<NyxBasic> watch = outer;
    int depth = 0;
    outer->onUpdate = [&](Actor& self) {
        if (depth++ == 0) {
            // The inner pass visits the same member again; that second visit removes it while both
            // visits are still running.
            grp.update();
        } else {
            grp.remove(self.shared_from_this());
        }
    };
    grp.add(outer);
    outer = nullptr;
    grp.update();
    // The hook ran once in each pass, and the member is freed only after the outer pass returns.
    EXPECT_EQ(depth, 2);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
