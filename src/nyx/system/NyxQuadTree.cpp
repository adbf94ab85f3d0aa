#include "nyx/system/NyxQuadTree.h"

#include <algorithm>
#include <cmath>

#include "nyx/NyxObject.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system {

int32_t NyxQuadTree::divisions = 0;

std::vector<std::shared_ptr<NyxQuadTree>>& NyxQuadTree::_pool() {
    static std::vector<std::shared_ptr<NyxQuadTree>> pool;
    return pool;
}

NyxQuadTree::NyxQuadTree(double X, double Y, double Width, double Height,
                         const std::shared_ptr<NyxQuadTree>& Parent) {
    reset(X, Y, Width, Height, Parent);
}

std::shared_ptr<NyxQuadTree> NyxQuadTree::recycle(double X, double Y, double Width, double Height,
                                                  const std::shared_ptr<NyxQuadTree>& Parent) {
    auto& pool = _pool();
    if (pool.empty()) return std::make_shared<NyxQuadTree>(X, Y, Width, Height, Parent);
    auto tree = pool.back();
    pool.pop_back();
    tree->reset(X, Y, Width, Height, Parent);
    return tree;
}

void NyxQuadTree::clearCache() { _pool().clear(); }

void NyxQuadTree::reset(double X, double Y, double Width, double Height,
                        const std::shared_ptr<NyxQuadTree>&) {
    set(X, Y, Width, Height);
    exists = true;
    _listA.clear();
    _listB.clear();
}

void NyxQuadTree::load(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                       const std::shared_ptr<NyxBasic>& ObjectOrGroup2,
                       const NotifyCallback& NotifyCallback, const ProcessCallback& ProcessCallback) {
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

static std::shared_ptr<NyxBasic> innerGroup(const std::shared_ptr<NyxBasic>& spriteGroup) {
    return util::NyxReflect::getProperty(spriteGroup, "group").as<NyxBasic>();
}

void NyxQuadTree::add(const std::shared_ptr<NyxBasic>& ObjectOrGroup, int32_t list) {
    if (!ObjectOrGroup) return;
    auto basic = ObjectOrGroup;
    if (basic->collisionType == NyxCollisionType::SPRITEGROUP) basic = innerGroup(basic);
    if (!basic) return;
    if (basic->collisionType == NyxCollisionType::GROUP) {
        auto group = std::dynamic_pointer_cast<group::NyxTypedGroup<NyxBasic>>(basic);
        if (!group) throw util::NyxError("Invalid Cast");
        const auto members = group->get_members();
        if (!members) return;
        for (int32_t i = 0; i < group->length; i++) {
            if (static_cast<size_t>(i) >= members->size()) break;
            auto member = (*members)[static_cast<size_t>(i)];
            if (!member || !member->exists) continue;
            if (member->collisionType == NyxCollisionType::SPRITEGROUP) member = innerGroup(member);
            if (!member) continue;
            if (member->collisionType == NyxCollisionType::GROUP) {
                add(member, list);
            } else if (member->collisionType == NyxCollisionType::OBJECT ||
                       member->collisionType == NyxCollisionType::TILEMAP) {
                if (auto object = std::dynamic_pointer_cast<NyxObject>(member)) addObject(object, list);
            }
        }
        return;
    }
    auto object = std::dynamic_pointer_cast<NyxObject>(basic);
    if (!object) throw util::NyxError("Invalid Cast");
    addObject(object, list);
}

void NyxQuadTree::addObject(const std::shared_ptr<NyxObject>& object, int32_t list) {
    if (!object->exists || object->allowCollisions == 0) return;
    // Only objects with area inside the searched rectangle (or covering it) take part.
    const double l = object->x, t = object->y, r = l + object->width, b = t + object->height;
    const bool covers = l <= x && r >= x + width && t <= y && b >= y + height;
    const bool inside = r > x && l < x + width && b > y && t < y + height;
    if (!covers && !inside) return;
    (list == A_LIST ? _listA : _listB).push_back(object);
}

bool NyxQuadTree::overlapPair(const std::shared_ptr<NyxObject>& a, const std::shared_ptr<NyxObject>& b) {
    if (a == b || !b->exists || b->allowCollisions <= 0) return false;
    const double ax = a->last ? a->last->x : a->x, ay = a->last ? a->last->y : a->y;
    const double bx = b->last ? b->last->x : b->x, by = b->last ? b->last->y : b->y;
    const double hx = std::min(ax, a->x), hy = std::min(ay, a->y);
    const double hw = a->width + std::abs(a->x - ax), hh = a->height + std::abs(a->y - ay);
    const double cx = std::min(bx, b->x), cy = std::min(by, b->y);
    const double cw = b->width + std::abs(b->x - bx), ch = b->height + std::abs(b->y - by);
    if (!(cx < hx + hw && hx < cx + cw && cy < hy + hh && hy < cy + ch)) return false;
    if (_processingCallback && !_processingCallback(a, b)) return false;
    if (_notifyCallback) _notifyCallback(a, b);
    return true;
}

bool NyxQuadTree::execute() {
    bool result = false;
    // Copies: a callback may change the objects, not these lists.
    const auto listA = _listA;
    const auto listB = _listB;
    for (size_t i = 0; i < listA.size(); i++) {
        const auto& a = listA[i];
        const auto& partners = _useBothLists ? listB : listA;
        for (size_t j = _useBothLists ? 0 : i + 1; j < partners.size(); j++) {
            if (!a->exists || a->allowCollisions <= 0) break;
            if (overlapPair(a, partners[j])) result = true;
        }
    }
    return result;
}

void NyxQuadTree::destroy() {
    if (!exists) return;
    _listA.clear();
    _listB.clear();
    _notifyCallback = nullptr;
    _processingCallback = nullptr;
    exists = false;
    _pool().push_back(shared_from_this());
}

}  // namespace nyx::system
