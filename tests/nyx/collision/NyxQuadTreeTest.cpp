// The quad tree of one overlap pass: where objects are listed, which pairs meet, the swept
// boxes, the callbacks and the node pools.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/system/NyxList.h"
#include "nyx/system/NyxQuadTree.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"
#include "nyx/util/NyxReflect.h"

namespace {

using nyx::NyxObject;
using nyx::system::NyxList;
using nyx::system::NyxQuadTree;
using Tree = std::shared_ptr<NyxQuadTree>;
using Obj = std::shared_ptr<NyxObject>;

// A plain NyxBasic tagged as SPRITEGROUP that carries a group; the tests below show the tree
// pairing that group's members in its place.
class SpriteGroupLike : public nyx::NyxBasic {
public:
    std::shared_ptr<nyx::group::NyxGroup> group = std::make_shared<nyx::group::NyxGroup>();
    SpriteGroupLike() { collisionType = nyx::system::NyxCollisionType::SPRITEGROUP; }
};
// The constant exists only so this registration of the type and its "group" field runs during
// static initialisation.
const bool _registered = nyx::util::NyxReflect::define<SpriteGroupLike, nyx::NyxBasic>("nyxtest.QuadSpriteGroup")
                             .field("group", &SpriteGroupLike::group)
                             .done();

// A box that has not moved this step.
Obj box(double x, double y, double w, double h, const std::string& name = "") {
    auto o = std::make_shared<NyxObject>(x, y, w, h);
    // Setting last to the current position makes the swept box equal the box itself.
    o->last->set(x, y);
    // The first letter of the name becomes the ID, so that record() can print pairs as letters.
    if (!name.empty()) o->ID = static_cast<int32_t>(name[0]);
    return o;
}

// Follows next links until it reaches a node without an object; a list that holds nothing is a
// single node whose object is null.
std::vector<Obj> listed(const std::shared_ptr<NyxList>& head) {
    std::vector<Obj> out;
    for (auto n = head; n && n->object; n = n->next) out.push_back(n->object);
    return out;
}

class NyxQuadTreeTest : public ::testing::Test {
protected:
    // Both node pools are emptied so that the pool counts checked below start at zero.
    void SetUp() override {
        nyx::NyxG::staticInit();
        NyxQuadTree::clearCache();
        NyxList::clearCache();
        NyxQuadTree::divisions = 2;  // a 100 x 100 root splits once: children of 50 stop
    }
    void TearDown() override {
        NyxQuadTree::clearCache();
        NyxList::clearCache();
        nyx::NyxG::staticInit();
    }

    // (a, b) of every processed pair, in order, as the IDs' letters.
    std::vector<std::string> pairs;
    // The callback appends each notified pair as two ID letters, so "ab" means a then b.
    nyx::NotifyCallback record() {
        return [this](const Obj& a, const Obj& b) {
            pairs.push_back(std::string(1, static_cast<char>(a->ID)) + static_cast<char>(b->ID));
        };
    }
    // One pass over a 100 x 100 world.
    bool pass(const std::shared_ptr<nyx::NyxBasic>& first, const std::shared_ptr<nyx::NyxBasic>& second = nullptr,
              const nyx::ProcessCallback& process = nullptr) {
        // The root is recycled from the pool, and destroy returns it (with any children)
        // afterwards. The result is whatever execute returns: true here when some pair was
        // counted.
        auto tree = NyxQuadTree::recycle(0, 0, 100, 100);
        tree->load(first, second, record(), process);
        const bool result = tree->execute();
        tree->destroy();
        return result;
    }
    static std::shared_ptr<nyx::group::NyxGroup> groupOf(std::initializer_list<Obj> objects) {
        auto g = std::make_shared<nyx::group::NyxGroup>();
        for (const auto& o : objects) g->add(o);
        return g;
    }
};

// In each case _min, which recycle sets as a static, is (w + h) / 2 / divisions rounded down; for
// example, 740 x 425 at 6 gives 1165 / 12 = 97. In these cases the root can subdivide when a side
// is larger than _min, so 100 x 100 with _min 100 cannot.
TEST_F(NyxQuadTreeTest, RootSizeAndSubdivisionFollowDivisions) {
    struct Case {
        int divisions;
        double w, h;
        int min;
        bool canSubdivide;
    } cases[] = {
        {2, 100, 100, 50, true},  {6, 740, 425, 97, true}, {1, 100, 100, 100, false},
        {2, 100, 10, 27, true},   {2, 20, 20, 10, true},
    };
    for (const auto& c : cases) {
        NyxQuadTree::divisions = c.divisions;
        auto tree = NyxQuadTree::recycle(0, 0, c.w, c.h);
        EXPECT_EQ(NyxQuadTree::_min, c.min) << c.divisions << " " << c.w << "x" << c.h;
        EXPECT_EQ(tree->_canSubdivide, c.canSubdivide) << c.divisions << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(tree->_midpointX, c.w / 2);
        EXPECT_DOUBLE_EQ(tree->_bottomEdge, c.h);
        tree->destroy();
    }
}

// An object is listed in each child where it has area. An edge lying exactly on the midpoint adds
// no area, so x 40..50 stays in nw. A box that covers the whole node, or more, stays at the root
// and no child is made.
TEST_F(NyxQuadTreeTest, ObjectsAreListedWhereTheyHaveArea) {
    struct Case {
        const char* what;
        double x, y, w, h;
        std::set<std::string> nodes;
    } cases[] = {
        {"inside the north-west quarter", 10, 10, 5, 5, {"nw"}},
        {"inside the south-east quarter", 60, 70, 5, 5, {"se"}},
        {"right edge on the midpoint", 40, 10, 10, 5, {"nw"}},
        {"left edge on the midpoint", 50, 60, 10, 5, {"se"}},
        {"across the middle", 40, 40, 20, 20, {"nw", "ne", "se", "sw"}},
        {"across the vertical midline, top half", 45, 10, 10, 5, {"nw", "ne"}},
        {"the node's own rectangle", 0, 0, 100, 100, {"root"}},
        {"larger than the node", -10, -10, 120, 120, {"root"}},
        {"touching the west border from inside", 0, 10, 5, 5, {"nw"}},
    };
    for (const auto& c : cases) {
        auto tree = NyxQuadTree::recycle(0, 0, 100, 100);
        auto o = box(c.x, c.y, c.w, c.h);
        tree->add(o, NyxQuadTree::A_LIST);
        std::set<std::string> found;
        // The root counts only when its own list holds something, and children that were never
        // made are null.
        if (!listed(tree->_headA).empty()) found.insert("root");
        const std::pair<const char*, Tree> children[] = {{"nw", tree->_northWestTree},
                                                         {"ne", tree->_northEastTree},
                                                         {"se", tree->_southEastTree},
                                                         {"sw", tree->_southWestTree}};
        for (const auto& [name, child] : children)
            if (child && !listed(child->_headA).empty()) found.insert(name);
        EXPECT_EQ(found, c.nodes) << c.what;
        tree->destroy();
    }
}

// A box covering the root is listed there and is also pushed into a child that already exists.
TEST_F(NyxQuadTreeTest, ChildrenHoldTheirParentsObjectsWhetherMadeBeforeOrAfter) {
    auto big = box(0, 0, 100, 100, "B");
    auto small = box(10, 10, 5, 5, "s");
    auto later = box(20, 20, 5, 5, "l");

    auto tree = NyxQuadTree::recycle(0, 0, 100, 100);
    tree->add(small, NyxQuadTree::A_LIST);  // makes the north-west child
    tree->add(big, NyxQuadTree::A_LIST);    // listed at the root and in that existing child
    tree->add(later, NyxQuadTree::A_LIST);
    EXPECT_EQ(listed(tree->_headA), (std::vector<Obj>{big}));
    EXPECT_EQ(listed(tree->_northWestTree->_headA), (std::vector<Obj>{small, big, later}));

    auto tree2 = NyxQuadTree::recycle(0, 0, 100, 100);
    tree2->add(big, NyxQuadTree::B_LIST);
    tree2->add(small, NyxQuadTree::B_LIST);  // a new child copies the root's list B first
    EXPECT_EQ(listed(tree2->_northWestTree->_headB), (std::vector<Obj>{big, small}));
    EXPECT_TRUE(listed(tree2->_northWestTree->_headA).empty());
    tree->destroy();
    tree2->destroy();
}

// The pair ab is met twice, once at the root and once in the north-west child. After that, s meets
// each big box once.
TEST_F(NyxQuadTreeTest, OneListMeetsEachPairOncePerSharedNode) {
    // Two world-sized boxes share the root; the small one drags both into the north-west child.
    auto a = box(0, 0, 100, 100, "a");
    auto b = box(0, 0, 100, 100, "b");
    auto s = box(10, 10, 5, 5, "s");
    EXPECT_TRUE(pass(groupOf({a, b, s})));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ab", "ab", "as", "bs"}));
}

// Every object in list A meets every object in list B in list order. The pair a with a is skipped,
// which leaves ac from a and then bc and ba from b.
TEST_F(NyxQuadTreeTest, TwoListsMeetEveryPairListAFirstAndNeverSelf) {
    auto a = box(10, 10, 20, 20, "a");
    auto b = box(15, 15, 20, 20, "b");
    auto c = box(12, 12, 5, 5, "c");
    EXPECT_TRUE(pass(groupOf({a, b}), groupOf({c, a})));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ac", "bc", "ba"}));
}

// The swept box spans the last and current positions. "Passed through" covers x 5..45 and so
// crosses B at 20..25. "Came down" covers y 2..25 and so meets B at 10..15. "Moved away" covers
// 30..45 and misses B. Touching edges, and width 0, never count.
TEST_F(NyxQuadTreeTest, SweptBoxesDecideTheOverlap) {
    struct Case {
        const char* what;
        double ax, ay, aw, ah, lastAx, lastAy;
        double bx, by, bw, bh;
        bool overlap;
    } cases[] = {
        {"overlapping still boxes", 10, 10, 10, 10, 10, 10, 15, 15, 10, 10, true},
        {"edges only touching", 10, 10, 10, 10, 10, 10, 20, 10, 10, 10, false},
        {"corner only touching", 10, 10, 10, 10, 10, 10, 20, 20, 10, 10, false},
        {"passed through it this step", 40, 10, 5, 5, 5, 10, 20, 10, 5, 5, true},
        {"came down onto it", 20, 20, 5, 5, 20, 2, 20, 10, 5, 5, true},
        {"moved away from it", 40, 10, 5, 5, 30, 10, 20, 10, 5, 5, false},
        {"width 0 on the other's left edge", 20, 12, 0, 2, 20, 12, 20, 10, 5, 5, false},
    };
    for (const auto& c : cases) {
        pairs.clear();
        auto a = box(c.ax, c.ay, c.aw, c.ah, "a");
        a->last->set(c.lastAx, c.lastAy);
        auto b = box(c.bx, c.by, c.bw, c.bh, "b");
        EXPECT_EQ(pass(a, b), c.overlap) << c.what;
        EXPECT_EQ(pairs.size(), c.overlap ? 1u : 0u) << c.what;
    }
}

// The process callback is asked about every overlapping pair. Only the pairs it accepts are
// notified, and if it accepts none, execute returns false.
TEST_F(NyxQuadTreeTest, ProcessCallbackDecidesWhatCounts) {
    auto a = box(10, 10, 10, 10, "a");
    auto b = box(15, 15, 10, 10, "b");
    auto c = box(12, 12, 10, 10, "c");
    std::vector<std::string> asked;
    auto onlyWithC = [&](const Obj& x, const Obj& y) {
        asked.push_back(std::string(1, static_cast<char>(x->ID)) + static_cast<char>(y->ID));
        return x == c || y == c;
    };
    EXPECT_TRUE(pass(groupOf({a, b, c}), nullptr, onlyWithC));
    EXPECT_EQ(asked, (std::vector<std::string>{"ab", "ac", "bc"}));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ac", "bc"}));

    pairs.clear();
    EXPECT_FALSE(pass(groupOf({a, b}), nullptr, [](const Obj&, const Obj&) { return false; }));
    EXPECT_TRUE(pairs.empty());
}

// Objects that do not exist, and objects with allowCollisions NONE, are never paired at all.
TEST_F(NyxQuadTreeTest, SkippedObjectsAndKillsDuringThePass) {
    auto a = box(10, 10, 10, 10, "a");
    auto b = box(12, 12, 10, 10, "b");
    auto ghost = box(11, 11, 10, 10, "g");
    auto passive = box(11, 11, 10, 10, "p");
    ghost->exists = false;
    passive->allowCollisions = NyxObject::NONE;
    EXPECT_TRUE(pass(groupOf({a, ghost, passive, b})));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ab"}));

    // A partner killed by a callback is skipped; the pairs after it are still met, also by
    // the objects after the one whose callback killed it.
    pairs.clear();
    auto c = box(14, 14, 10, 10, "c");
    auto d = box(13, 13, 10, 10, "d");
    auto killFirstPartner = [&](const Obj& x, const Obj& y) {
        if (y == c) y->kill();
        // This returns true for every pair, since both pointers are non-null.
        return x && y;
    };
    EXPECT_TRUE(pass(groupOf({a, b}), groupOf({c, d}), killFirstPartner));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ac", "ad", "bd"}));

    // An object killed by its own pair meets nobody after it.
    pairs.clear();
    auto e = box(10, 10, 10, 10, "e");
    auto f = box(12, 12, 10, 10, "f");
    auto h = box(13, 13, 10, 10, "h");
    auto killFirst = [](const Obj& x, const Obj&) {
        x->kill();
        return true;
    };
    EXPECT_TRUE(pass(groupOf({e, f, h}), nullptr, killFirst));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ef", "fh"}));
}

// A nested group is opened up, and a SPRITEGROUP object pairs through its group's members: b
// stands in for `sprites`.
TEST_F(NyxQuadTreeTest, GroupsNestAndSpriteGroupsStandForTheirGroup) {
    auto a = box(10, 10, 10, 10, "a");
    auto b = box(12, 12, 10, 10, "b");
    auto c = box(14, 14, 10, 10, "c");
    auto sprites = std::make_shared<SpriteGroupLike>();
    sprites->group->add(b);
    auto inner = groupOf({c});
    auto outer = std::make_shared<nyx::group::NyxGroup>();
    outer->add(sprites);
    outer->add(inner);
    EXPECT_TRUE(pass(a, outer));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ab", "ac"}));

    pairs.clear();
    EXPECT_TRUE(pass(sprites, a));
    EXPECT_EQ(pairs, (std::vector<std::string>{"ba"}));
}

// Adding a plain NyxBasic, which is neither an object nor a group, throws NyxError with the text
// "Invalid Cast".
TEST_F(NyxQuadTreeTest, SomethingThatIsNoObjectIsAnError) {
    auto tree = NyxQuadTree::recycle(0, 0, 100, 100);
    try {
        tree->add(std::make_shared<nyx::NyxBasic>(), NyxQuadTree::A_LIST);
        ADD_FAILURE() << "no error";
    } catch (const nyx::util::NyxError& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    tree->destroy();
}

// The 20 x 20 box across the middle makes all four children. After each pass the pools hold the
// same counts, so every node a pass takes is handed back. The static pointer and callbacks are
// also left cleared.
TEST_F(NyxQuadTreeTest, PassesReuseTheirNodes) {
    auto g = groupOf({box(10, 10, 5, 5), box(60, 60, 5, 5), box(40, 40, 20, 20), box(0, 0, 100, 100)});
    pass(g);
    const int trees = NyxQuadTree::_NUM_CACHED_QUAD_TREES;
    const int lists = NyxList::_NUM_CACHED_NYX_LIST;
    EXPECT_EQ(trees, 5);  // the root and its four children all went back
    EXPECT_GT(lists, 0);
    for (int i = 0; i < 3; i++) {
        pass(g);
        EXPECT_EQ(NyxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
        EXPECT_EQ(NyxList::_NUM_CACHED_NYX_LIST, lists);
    }
    EXPECT_EQ(NyxQuadTree::_object, nullptr);
    EXPECT_FALSE(NyxQuadTree::_processingCallback);
    EXPECT_FALSE(NyxQuadTree::_notifyCallback);

    NyxQuadTree::clearCache();
    EXPECT_EQ(NyxQuadTree::_NUM_CACHED_QUAD_TREES, 0);
    EXPECT_EQ(NyxQuadTree::_cachedTreesHead, nullptr);
}

// Destroying a head returns the whole chain to the pool with its links kept. Objects are dropped
// and exists is cleared, and destroying a tail or a head again adds nothing. Recycling takes the
// pool head and clears its next link.
TEST_F(NyxQuadTreeTest, ListNodesReturnOnceInTheirOrder) {
    auto head = NyxList::recycle();
    auto second = NyxList::recycle();
    auto third = NyxList::recycle();
    head->object = box(0, 0, 1, 1);
    head->next = second;
    second->object = box(0, 0, 1, 1);
    second->next = third;

    head->destroy();
    EXPECT_EQ(NyxList::_NUM_CACHED_NYX_LIST, 3);
    EXPECT_EQ(NyxList::_cachedListsHead, head);
    EXPECT_EQ(head->next, second);
    EXPECT_EQ(second->next, third);
    EXPECT_EQ(head->object, nullptr);
    EXPECT_FALSE(third->exists);

    third->destroy();  // a tail after its head
    head->destroy();   // twice
    EXPECT_EQ(NyxList::_NUM_CACHED_NYX_LIST, 3);

    auto again = NyxList::recycle();
    EXPECT_EQ(again, head);
    EXPECT_TRUE(again->exists);
    EXPECT_EQ(again->next, nullptr);
    EXPECT_EQ(NyxList::_NUM_CACHED_NYX_LIST, 2);
}

// Destroying the tree a second time does not add it to the pool again, and recycling hands back
// the same tree sized anew.
TEST_F(NyxQuadTreeTest, TreeDestroyedTwiceGoesBackOnce) {
    auto tree = NyxQuadTree::recycle(0, 0, 100, 100);
    tree->destroy();
    tree->destroy();
    EXPECT_EQ(NyxQuadTree::_NUM_CACHED_QUAD_TREES, 1);
    EXPECT_EQ(NyxQuadTree::recycle(0, 0, 10, 10), tree);
    EXPECT_EQ(NyxQuadTree::_NUM_CACHED_QUAD_TREES, 0);
}

// collide takes the tree's divisions from NyxG::worldDivisions. The faller's bottom edge is at
// 304, four pixels into the floor top at 300, and separation puts it back to 300 - 20 = 280, stops
// its fall and marks FLOOR touching. The set comparison leaves the pair order free.
TEST_F(NyxQuadTreeTest, CollideThroughTheEngineSeparatesAndFindsPairsAcrossTheWorld) {
    nyx::NyxG::worldBounds->set(-10, -10, 740, 425);
    nyx::NyxG::worldDivisions = 6;
    // A faller that came down 4 pixels into a floor; a far pair, one rising into the other; a loner.
    auto floor = box(100, 300, 200, 20, "f");
    floor->immovable = true;
    auto faller = box(150, 284, 10, 20, "m");
    faller->last->set(150, 280);
    faller->velocity->set(0, 240);
    auto p = box(600, 40, 10, 10, "p");
    auto q = box(605, 45, 10, 10, "q");
    q->last->set(605, 49);
    auto loner = box(400, 200, 10, 10, "l");
    std::vector<std::string> notified;
    const bool hit = nyx::NyxG::collide(groupOf({floor, faller, p, q, loner}), nullptr,
                                        [&](const Obj& a, const Obj& b) {
                                            notified.push_back(std::string(1, static_cast<char>(a->ID)) +
                                                               static_cast<char>(b->ID));
                                        });
    EXPECT_TRUE(hit);
    EXPECT_EQ(std::set<std::string>(notified.begin(), notified.end()), (std::set<std::string>{"fm", "pq"}));
    EXPECT_DOUBLE_EQ(faller->y, 280);
    EXPECT_DOUBLE_EQ(faller->velocity->y, 0);
    EXPECT_TRUE(faller->isTouching(NyxObject::FLOOR));
    EXPECT_EQ(NyxQuadTree::divisions, 6);
}

}  // namespace
