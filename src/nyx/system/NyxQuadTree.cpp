/*
 * Builds a quad tree of object lists for one overlap pass and then tests the pairs it holds. load
 * adds one or two objects or groups, into list A and optionally list B, descending through groups
 * and sprite groups; each object is placed in the smallest node that holds it whole, or in every
 * quadrant it touches. execute then walks every node and tests each A entry against later A
 * entries, or against the whole B list, through the process and notify callbacks. The placement
 * and test state lives in statics shared by all nodes, and trees and list nodes come from
 * free-list pools that destroy refills.
 */
#include "nyx/system/NyxQuadTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/Num.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/system/NyxList.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system {

// divisions and _min set the smallest node size: _min is computed by the root only, and a node
// with neither side longer than _min is never split.
int32_t NyxQuadTree::divisions = 0;
int32_t NyxQuadTree::_min = 0;
// The object being placed or tested and its edges, shared by every node, so they belong to
// whichever add or execute is running.
std::shared_ptr<NyxObject> NyxQuadTree::_object;
double NyxQuadTree::_objectLeftEdge = 0;
double NyxQuadTree::_objectTopEdge = 0;
double NyxQuadTree::_objectRightEdge = 0;
double NyxQuadTree::_objectBottomEdge = 0;
// The list, A_LIST or B_LIST, that addToList appends to; set by add.
int32_t NyxQuadTree::_list = A_LIST;
bool NyxQuadTree::_useBothLists = false;
ProcessCallback NyxQuadTree::_processingCallback;
NotifyCallback NyxQuadTree::_notifyCallback;
std::shared_ptr<NyxList> NyxQuadTree::_iterator;
// Swept boxes of the two objects in the pair test under way.
double NyxQuadTree::_objectHullX = 0;
double NyxQuadTree::_objectHullY = 0;
double NyxQuadTree::_objectHullWidth = 0;
double NyxQuadTree::_objectHullHeight = 0;
double NyxQuadTree::_checkObjectHullX = 0;
double NyxQuadTree::_checkObjectHullY = 0;
double NyxQuadTree::_checkObjectHullWidth = 0;
double NyxQuadTree::_checkObjectHullHeight = 0;
int32_t NyxQuadTree::_NUM_CACHED_QUAD_TREES = 0;
// Pool of destroyed trees, chained through next.
std::shared_ptr<NyxQuadTree> NyxQuadTree::_cachedTreesHead;

namespace {

// A sprite group stands for the group in its member named "group".
std::shared_ptr<NyxBasic> innerGroup(const std::shared_ptr<NyxBasic>& spriteGroup) {
    return util::NyxReflect::getProperty(spriteGroup, "group").as<NyxBasic>();
}

// A null basic counts as having no type, so callers need no separate null check.
bool isA(const std::shared_ptr<NyxBasic>& basic, NyxCollisionType type) {
    return basic && basic->collisionType == type;
}

}  // namespace

NyxQuadTree::NyxQuadTree(double X, double Y, double Width, double Height,
                         const std::shared_ptr<NyxQuadTree>& Parent)
    : util::NyxRect(X, Y, Width, Height) {
    // The NyxRect base gets the box and reset sets it again along with lists and edges, so a new
    // tree and a recycled one start alike.
    reset(X, Y, Width, Height, Parent);
}

// Stops at a node still held elsewhere; that node's own destructor carries on when it is released.
NyxQuadTree::~NyxQuadTree() {
    // A long pool chain is released one node at a time.
    std::shared_ptr<NyxQuadTree> n = std::move(next);
    while (n && n.use_count() == 1) n = std::move(n->next);
}

// Takes the pool head, makes its next the new head, and reset reinitialises it as if new.
std::shared_ptr<NyxQuadTree> NyxQuadTree::recycle(double X, double Y, double Width, double Height,
                                                  const std::shared_ptr<NyxQuadTree>& Parent) {
    if (_cachedTreesHead) {
        std::shared_ptr<NyxQuadTree> tree = std::move(_cachedTreesHead);
        _cachedTreesHead = std::move(tree->next);
        _NUM_CACHED_QUAD_TREES--;
        tree->reset(X, Y, Width, Height, Parent);
        return tree;
    }
    return std::make_shared<NyxQuadTree>(X, Y, Width, Height, Parent);
}

// Unlinks the pool from its head; trees held nowhere else are freed as the walk passes them.
void NyxQuadTree::clearCache() {
    std::shared_ptr<NyxQuadTree> n = std::move(_cachedTreesHead);
    while (n) n = std::move(n->next);
    _NUM_CACHED_QUAD_TREES = 0;
}

// A list always keeps at least one node: a tail with a null object is the empty first node and is
// filled in place, otherwise a pooled node is linked after it and becomes the tail. On a fresh
// list the first append fills the head and the second links a second node.
void NyxQuadTree::append(std::shared_ptr<NyxList>& tail, const std::shared_ptr<NyxObject>& object) {
    if (tail->object) {
        auto node = NyxList::recycle();
        tail->next = node;
        tail = std::move(node);
    }
    tail->object = object;
}

void NyxQuadTree::reset(double X, double Y, double Width, double Height,
                        const std::shared_ptr<NyxQuadTree>& Parent) {
    x = X;
    y = Y;
    width = Width;
    height = Height;
    exists = true;

    // A child copies its parent's entries here, so objects the parent holds whole also appear in
    // every child made afterwards.
    _headA = _tailA = NyxList::recycle();
    _headB = _tailB = NyxList::recycle();

    if (Parent) {
        // Only the filled part of a list is copied; the walk stops at the first node with no
        // object.
        if (Parent->_headA && Parent->_headA->object) {
            for (auto* n = Parent->_headA.get(); n && n->object; n = n->next.get()) append(_tailA, n->object);
        }
        if (Parent->_headB && Parent->_headB->object) {
            for (auto* n = Parent->_headB.get(); n && n->object; n = n->next.get()) append(_tailB, n->object);
        }
    } else {
        // Only the root sets _min: half the mean side divided by divisions, floored, with a
        // divisions below 1 treated as 1. For 640 by 480 and divisions 6, floor(1120 / 12) gives
        // 93.
        _min = kit::toInt(std::floor((Width + Height) / (std::max(divisions, 1) * 2.0)));
    }
    // A node splits only while one side is longer than _min; a 93 by 93 node with _min 93 keeps
    // every object in its own list.
    _canSubdivide = _min < Width || _min < Height;

    // A tree starts without children; each quadrant is made only when an object needs it.
    _northWestTree = nullptr;
    _northEastTree = nullptr;
    _southEastTree = nullptr;
    _southWestTree = nullptr;

    // Cached edges and midpoints read by addObject; children are half this size, cornered at these
    // midpoints.
    _leftEdge = X;
    _rightEdge = X + Width;
    _halfWidth = Width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = Y;
    _bottomEdge = Y + Height;
    _halfHeight = Height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

// List B is used only when a second object or group is given; without it the A list is tested
// against itself. The callbacks go into statics that every node reads during execute.
void NyxQuadTree::load(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                       const std::shared_ptr<NyxBasic>& ObjectOrGroup2, const NotifyCallback& NotifyCallback,
                       const ProcessCallback& ProcessCallback) {
    add(ObjectOrGroup1, A_LIST);
    if (ObjectOrGroup2) {
        add(ObjectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = NotifyCallback;
    _processingCallback = ProcessCallback;
}

void NyxQuadTree::add(const std::shared_ptr<NyxBasic>& ObjectOrGroup, int32_t list) {
    // Set first, so every object reached through this call, nested groups included, lands in the
    // same list.
    _list = list;
    std::shared_ptr<NyxBasic> basic = ObjectOrGroup;
    if (!basic) return;
    if (isA(basic, NyxCollisionType::SPRITEGROUP)) basic = innerGroup(basic);
    if (!basic) return;

    if (isA(basic, NyxCollisionType::GROUP)) {
        // A GROUP must be a NyxTypedGroup of NyxBasic; anything else with that type throws.
        auto group = std::dynamic_pointer_cast<group::NyxTypedGroup<NyxBasic>>(basic);
        if (!group) throw util::NyxError("Invalid Cast");
        const auto members = group->get_members();
        if (!members) return;
        // Loops to the group's length, and a slot past the end of members is treated as empty.
        const int32_t length = group->length;
        for (int32_t i = 0; i < length; i++) {
            std::shared_ptr<NyxBasic> member =
                static_cast<size_t>(i) < members->size() ? (*members)[static_cast<size_t>(i)] : nullptr;
            // Dead members are skipped, and members of any other collision type, such as NONE, are
            // ignored.
            if (!member || !member->exists) continue;
            if (isA(member, NyxCollisionType::SPRITEGROUP)) member = innerGroup(member);
            if (!member) continue;
            if (isA(member, NyxCollisionType::GROUP)) {
                // A nested group recurses into the same list.
                add(member, list);
            } else if (isA(member, NyxCollisionType::OBJECT) || isA(member, NyxCollisionType::TILEMAP)) {
                auto object = std::dynamic_pointer_cast<NyxObject>(member);
                if (!object) continue;
                placeObject(std::move(object));
            }
        }
        return;
    }

    auto object = std::dynamic_pointer_cast<NyxObject>(basic);
    // A lone non-group must be a NyxObject; its exists and allowCollisions are checked in
    // placeObject.
    if (!object) throw util::NyxError("Invalid Cast");
    placeObject(std::move(object));
}

// Sets the shared _object and its edges, then places it starting from this node; dead objects and
// objects with allowCollisions 0 are not placed at all.
void NyxQuadTree::placeObject(std::shared_ptr<NyxObject> object) {
    _object = std::move(object);
    // Placement uses the current box; the step's motion counts when pairs are tested.
    if (_object->exists && _object->allowCollisions != 0) {
        _objectLeftEdge = _object->x;
        _objectTopEdge = _object->y;
        _objectRightEdge = _object->x + _object->get_width();
        _objectBottomEdge = _object->y + _object->get_height();
        addObject();
    }
}

// The quadrant is made on first use from the pool, half this node's size at the given corner and
// copying this node's lists, then the shared object is placed in it.
void NyxQuadTree::addToChild(std::shared_ptr<NyxQuadTree>& child, double X, double Y) {
    if (!child) child = recycle(X, Y, _halfWidth, _halfHeight, shared_from_this());
    child->addObject();
}

void NyxQuadTree::addObject() {
    // The object stays here, and in the children already made, when the node cannot split or when
    // the object covers the node entirely.
    if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge &&
                           _topEdge >= _objectTopEdge && _bottomEdge <= _objectBottomEdge)) {
        addToList();
        return;
    }

    // Strict comparisons: a box inside one quadrant goes only there. In a 0 to 100 node, a box
    // from 10 to 40 on both axes goes to the north-west child alone.
    if (_objectLeftEdge > _leftEdge && _objectRightEdge < _midpointX) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            addToChild(_northWestTree, _leftEdge, _topEdge);
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            addToChild(_southWestTree, _leftEdge, _midpointY);
            return;
        }
    }
    if (_objectLeftEdge > _midpointX && _objectRightEdge < _rightEdge) {
        if (_objectTopEdge > _topEdge && _objectBottomEdge < _midpointY) {
            addToChild(_northEastTree, _midpointX, _topEdge);
            return;
        }
        if (_objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge) {
            addToChild(_southEastTree, _midpointX, _midpointY);
            return;
        }
    }

    // Otherwise it goes into every quadrant it overlaps; a box from 40 to 60 on both axes goes
    // into all four.
    const bool west = _objectRightEdge > _leftEdge && _objectLeftEdge < _midpointX;
    const bool east = _objectRightEdge > _midpointX && _objectLeftEdge < _rightEdge;
    const bool north = _objectBottomEdge > _topEdge && _objectTopEdge < _midpointY;
    const bool south = _objectBottomEdge > _midpointY && _objectTopEdge < _bottomEdge;
    if (west && north) addToChild(_northWestTree, _leftEdge, _topEdge);
    if (east && north) addToChild(_northEastTree, _midpointX, _topEdge);
    if (east && south) addToChild(_southEastTree, _midpointX, _midpointY);
    if (west && south) addToChild(_southWestTree, _leftEdge, _midpointY);
}

void NyxQuadTree::addToList() {
    // Children already made get the entry too, so they stay copies of their parent's entries;
    // children made later copy the parent on creation.
    append(_list == A_LIST ? _tailA : _tailB, _object);
    if (!_canSubdivide) return;
    if (_northWestTree) _northWestTree->addToList();
    if (_northEastTree) _northEastTree->addToList();
    if (_southEastTree) _southEastTree->addToList();
    if (_southWestTree) _southWestTree->addToList();
}

// Each A entry is paired with every later entry of its list, or with the whole B list when two
// were loaded, then each child repeats the tests; true when any pair passed processing.
bool NyxQuadTree::execute() {
    bool result = false;
    if (_headA && _headA->object) {
        for (auto iterator = _headA; iterator; iterator = iterator->next) {
            _object = iterator->object;
            // A node without an object marks the end of the filled part.
            if (!_object) break;
            _iterator = _useBothLists ? _headB : iterator->next;
            // A dead first partner does not end the tests: overlapNode skips dead partners
            // one by one, so the pairs after it are still met.
            if (_object->exists && _object->allowCollisions > 0 && _iterator && _iterator->object &&
                overlapNode()) {
                result = true;
            }
        }
    }
    if (_northWestTree && _northWestTree->execute()) result = true;
    if (_northEastTree && _northEastTree->execute()) result = true;
    if (_southEastTree && _southEastTree->execute()) result = true;
    if (_southWestTree && _southWestTree->execute()) result = true;
    return result;
}

// Walks _iterator to the end of the list, testing the shared _object against each partner.
bool NyxQuadTree::overlapNode() {
    bool processed = false;
    while (_iterator) {
        // Held locally: a callback may kill either object.
        const std::shared_ptr<NyxObject> object = _object;
        // Ends the walk once the object itself is dead or no longer collides, which a callback may
        // cause.
        if (!object || !object->exists || object->allowCollisions <= 0) break;
        const std::shared_ptr<NyxObject> checkObject = _iterator->object;
        // Skips a null partner, the object itself, and dead or non-colliding partners.
        if (checkObject && checkObject != object && checkObject->exists && checkObject->allowCollisions > 0) {
            // Hulls span the last and current positions, so fast movers still meet: width 10
            // moving from x 0 to 30 gives hull x 0 and width 40. Without a last position the hull
            // is the current box.
            const double lastX = object->last ? object->last->x : object->x;
            const double lastY = object->last ? object->last->y : object->y;
            _objectHullX = std::min(lastX, object->x);
            _objectHullY = std::min(lastY, object->y);
            _objectHullWidth = object->get_width() + std::abs(object->x - lastX);
            _objectHullHeight = object->get_height() + std::abs(object->y - lastY);

            const double checkLastX = checkObject->last ? checkObject->last->x : checkObject->x;
            const double checkLastY = checkObject->last ? checkObject->last->y : checkObject->y;
            _checkObjectHullX = std::min(checkLastX, checkObject->x);
            _checkObjectHullY = std::min(checkLastY, checkObject->y);
            _checkObjectHullWidth = checkObject->get_width() + std::abs(checkObject->x - checkLastX);
            _checkObjectHullHeight = checkObject->get_height() + std::abs(checkObject->y - checkLastY);

            // Strict overlap on both axes: boxes that only touch do not count.
            if (_checkObjectHullX < _objectHullX + _objectHullWidth &&
                _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
                _checkObjectHullY < _objectHullY + _objectHullHeight &&
                _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
                // With no process callback every overlap counts; otherwise it decides, and notify
                // runs only for the pairs it accepts.
                if (!_processingCallback || _processingCallback(object, checkObject)) {
                    processed = true;
                    if (_notifyCallback) _notifyCallback(object, checkObject);
                }
            }
        }
        // destroy nulls _iterator, so this ends the walk when a callback has destroyed the tree.
        if (!_iterator) break;
        _iterator = _iterator->next;
    }
    return processed;
}

void NyxQuadTree::destroy() {
    // A second destroy would put the node in the pool twice.
    if (!exists) return;
    // Returns both lists to the list pool; a tail is also reached from its head, and
    // NyxList::destroy does nothing for a node already returned.
    if (_headA) _headA->destroy();
    if (_tailA) _tailA->destroy();
    if (_headB) _headB->destroy();
    if (_tailB) _tailB->destroy();
    _headA = _tailA = _headB = _tailB = nullptr;

    // Children are destroyed recursively, and each goes to the pool itself.
    if (_northWestTree) _northWestTree->destroy();
    _northWestTree = nullptr;
    if (_northEastTree) _northEastTree->destroy();
    _northEastTree = nullptr;
    if (_southEastTree) _southEastTree->destroy();
    _southEastTree = nullptr;
    if (_southWestTree) _southWestTree->destroy();
    _southWestTree = nullptr;

    // Clears the shared statics, callbacks included, so the pool holds no objects or callbacks
    // from the finished pass.
    _object = nullptr;
    _iterator = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    exists = false;
    // Pushes this tree on the pool head; the tree must be held by a shared handle for
    // shared_from_this.
    next = std::move(_cachedTreesHead);
    _cachedTreesHead = shared_from_this();
    _NUM_CACHED_QUAD_TREES++;
}

}  // namespace nyx::system
