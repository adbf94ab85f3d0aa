/*
 * Implements the group of NyxBasic members: shared handles in a vector that may hold empty slots,
 * a length bounding the scans, and an optional maxSize. Each member's _groupSlots counts the slots
 * holding it; add and replace raise it, and release lowers it. update, draw and kill go through
 * visitMembers, whose stacked frames keep a member removed mid-call alive until the call returns.
 * A first-null hint speeds up add, and a full bounded group recycles its members in rotation
 * through _marker.
 */
#include "nyx/group/NyxTypedGroup.h"

#include <algorithm>
#include <cstdlib>

#include "kit/Num.h"
#include "nyx/group/NyxGroup.h"
#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxRandom.h"

namespace nyx::group {

using nyx::system::NyxCollisionType;
using nyx::util::Dynamic;
using nyx::util::DynamicArray;
using nyx::util::NyxClass;
using nyx::util::NyxReflect;
using Group = NyxTypedGroup<NyxBasic>;

// Negative sizes become their absolute value. GROUP marks this object as a group for the callAll
// and setAll recursion.
Group::NyxTypedGroup(int32_t MaxSize) {
    set_maxSize(kit::toInt(std::abs(static_cast<double>(MaxSize))));
    _members = std::make_shared<Members>();
    collisionType = NyxCollisionType::GROUP;
}

Group::~NyxTypedGroup() {
    if (!_members) return;
    // Members can outlive the group, so each gives back the slot this group held.
    for (const auto& basic : *_members) {
        if (basic && basic->_groupSlots > 0) basic->_groupSlots--;
    }
}

// Index is the slot being emptied and pulls the first-null hint down to it. An index of -1 means
// no slot is left empty, as when replace puts in an object or the whole storage is going.
void Group::release(const std::shared_ptr<NyxBasic>& basic, int64_t index) {
    if (index >= 0 && static_cast<size_t>(index) < _firstNullFrom) _firstNullFrom = static_cast<size_t>(index);
    if (!basic) return;
    if (basic->_groupSlots > 0) basic->_groupSlots--;
    // Every nested visit frame running this member takes a reference, so a member removed during
    // its own update, draw or kill stays alive until that call returns.
    for (Visit* visit = _visits; visit; visit = visit->outer) {
        if (visit->running == basic.get() && !visit->keep) visit->keep = basic;
    }
}

template <class F>
void Group::visitMembers(const F& visit) {
    // Frames chain through _visits as a stack, so a nested visit of this group keeps its own
    // running member.
    Visit frame;
    frame.outer = _visits;
    _visits = &frame;
    // Popped before the frame goes, also when a member throws.
    struct Pop {
        Group& group;
        Visit& frame;
        ~Pop() { group._visits = frame.outer; }
    } pop{*this, frame};
    // length is re-read each step, so members added or removed during a visit change the range.
    for (int32_t i = 0; i < length; i++) {
        NyxBasic* const basic = rawSlot(i);
        if (!basic) continue;
        frame.running = basic;
        visit(*basic);
        frame.running = nullptr;
        // Dropping the keep here lets a removed member go once its call has ended.
        frame.keep = nullptr;
    }
}

int32_t Group::set_maxSize(int32_t Size) {
    // A size of 0 means unbounded.
    maxSize = kit::toInt(std::abs(static_cast<double>(Size)));
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || !_members || _members->size() <= static_cast<size_t>(maxSize)) return maxSize;
    // Hold the storage: a destroyed member may touch the group.
    const auto members = _members;
    // Example: ten members and set_maxSize(4) destroy members 4 to 9, release their slots, and cut
    // the storage and length to 4.
    for (size_t i = static_cast<size_t>(maxSize); i < members->size(); i++) {
        const auto basic = (*members)[i];
        if (basic) basic->destroy();
    }
    // Slots are released only if the storage is still this group's; a group destroyed meanwhile
    // has already released them.
    if (_members == members) {
        for (size_t i = static_cast<size_t>(maxSize); i < members->size(); i++) release((*members)[i], -1);
    }
    length = maxSize;
    nyx::util::NyxArrayUtil::setLength(*members, maxSize);
    return maxSize;
}

// The flag loop: slots below `length`, both re-read every step, empty slots skipped.
#define NYX_FLAG_LOOP(basic)                                                   \
    for (int32_t _i = 0; _i < length; _i++)                                    \
        if (const std::shared_ptr<NyxBasic> basic = slot(_i); basic)

void Group::forEachExists(const MemberFunction& Function) {
    NYX_FLAG_LOOP(basic) {
        if (basic->exists) Function(basic);
    }
}

void Group::forEachDead(const MemberFunction& Function) {
    NYX_FLAG_LOOP(basic) {
        if (!basic->alive) Function(basic);
    }
}

void Group::forEachAlive(const MemberFunction& Function) {
    NYX_FLAG_LOOP(basic) {
        if (basic->exists && basic->alive) Function(basic);
    }
}

void Group::forEach(const MemberFunction& Function) {
    for (size_t i = 0; _members && i < _members->size(); i++) {
        // Copies each handle and re-checks the storage each step, so a call that destroys the
        // group ends the loop. Unlike the flag loops, it runs past length to the end of the
        // storage.
        const std::shared_ptr<NyxBasic> basic = (*_members)[i];
        if (basic) Function(basic);
    }
}

std::shared_ptr<NyxTypedGroupIterator> Group::iterator(const MemberFilter& filter) {
    return std::make_shared<NyxTypedGroupIterator>(_members, filter);
}

void Group::clear() {
    // Members are dropped but neither killed nor destroyed, unlike destroy.
    length = 0;
    if (!_members) return;
    for (const auto& basic : *_members) release(basic, -1);
    _firstNullFrom = 0;
    _members->clear();
}

std::shared_ptr<NyxBasic> Group::getRandom(int32_t StartIndex, int32_t Length) {
    if (!_members) return nullptr;
    // A Length of 0 or less means the whole scanned length.
    if (StartIndex < 0) StartIndex = 0;
    if (Length <= 0) Length = length;
    return nyx::util::NyxRandom::getObject(*_members, StartIndex, Length);
}

int32_t Group::countDead() {
    // Returns -1 when no slot below length holds a member, so an empty group can be told apart
    // from one with no dead members.
    int32_t count = -1;
    NYX_FLAG_LOOP(basic) {
        if (count < 0) count = 0;
        if (!basic->alive) count++;
    }
    return count;
}

int32_t Group::countLiving() {
    int32_t count = -1;
    NYX_FLAG_LOOP(basic) {
        if (count < 0) count = 0;
        if (basic->exists && basic->alive) count++;
    }
    return count;
}

std::shared_ptr<NyxBasic> Group::getFirstDead() {
    NYX_FLAG_LOOP(basic) {
        if (!basic->alive) return basic;
    }
    return nullptr;
}

std::shared_ptr<NyxBasic> Group::getFirstAlive() {
    NYX_FLAG_LOOP(basic) {
        if (basic->exists && basic->alive) return basic;
    }
    return nullptr;
}

std::shared_ptr<NyxBasic> Group::getFirstExisting() {
    NYX_FLAG_LOOP(basic) {
        if (basic->exists) return basic;
    }
    return nullptr;
}

int32_t Group::getFirstNull() {
    if (!_members) return -1;
    const Members& members = *_members;
    // The hint belongs to one storage vector; new storage restarts the scan at 0.
    if (_firstNullOf != &members) {
        _firstNullOf = &members;
        _firstNullFrom = 0;
    }
    // Slots below _firstNullFrom are known to be filled.
    size_t i = std::min(_firstNullFrom, members.size());
    while (i < members.size() && members[i]) i++;
    // Example: [a, b, null, c] with hint 0 returns 2 and leaves the hint at 2; add then moves it
    // to 3.
    _firstNullFrom = i;
    return i < members.size() ? static_cast<int32_t>(i) : -1;
}

std::shared_ptr<NyxBasic> Group::getFirstAvailable(const NyxClass* ObjectClass, bool Force) {
    NYX_FLAG_LOOP(basic) {
        if (basic->exists) continue;
        if (ObjectClass && !ObjectClass->isInstance(basic.get())) continue;
        // Force requires the exact class name, so a subclass is skipped, and Force without a class
        // matches nothing.
        if (Force && (!ObjectClass || NyxReflect::getClassName(basic.get()) != ObjectClass->get_name())) {
            continue;
        }
        return basic;
    }
    return nullptr;
}

void Group::callAll(const std::string& FunctionName, const DynamicArray& Args, bool Recurse) {
    NYX_FLAG_LOOP(basic) {
        // A member marked GROUP that does not cast to this group type throws NyxError instead of
        // being called.
        if (Recurse && basic->collisionType == NyxCollisionType::GROUP) {
            auto group = std::dynamic_pointer_cast<Group>(basic);
            if (!group) throw nyx::util::NyxError("Invalid Cast");
            group->callAll(FunctionName, Args, Recurse);
        } else {
            NyxReflect::callMethod(basic, FunctionName, Args);
        }
    }
}

void Group::setAll(const std::string& VariableName, const Dynamic& Value, bool Recurse) {
    NYX_FLAG_LOOP(basic) {
        if (Recurse && basic->collisionType == NyxCollisionType::GROUP) {
            // The recursion goes through the setAll method that registerClass exposes through
            // reflection, not through a cast.
            NyxReflect::callMethod(basic, "setAll", {VariableName, Value, Recurse});
        } else {
            NyxReflect::setProperty(basic, VariableName, Value);
        }
    }
}

#undef NYX_FLAG_LOOP

void Group::sort(const Comparator& Function, int32_t Order) {
    if (!_members || !Function) return;
    // The sort is stable, so members the comparator ranks equal keep their order; a result below 0
    // puts a first. Moving empty slots last keeps the first-null hint valid, since the hint never
    // exceeds the member count.
    std::stable_sort(_members->begin(), _members->end(),
                     [&](const std::shared_ptr<NyxBasic>& a, const std::shared_ptr<NyxBasic>& b) {
                         // Empty slots go last and never reach the comparator.
                         if (!a || !b) return a && !b;
                         return Function(Order, a, b) < 0;
                     });
}

std::shared_ptr<NyxBasic> Group::replace(const std::shared_ptr<NyxBasic>& OldObject,
                                         const std::shared_ptr<NyxBasic>& NewObject) {
    if (!_members) return nullptr;
    const int32_t index = nyx::util::NyxArrayUtil::indexOf(*_members, OldObject);
    if (index < 0) return nullptr;
    auto& slotHandle = (*_members)[static_cast<size_t>(index)];
    // A null NewObject empties the slot and lowers the hint; a non-null one keeps the slot filled.
    release(slotHandle, NewObject ? -1 : index);
    if (NewObject) NewObject->_groupSlots++;
    slotHandle = NewObject;
    return NewObject;
}

std::shared_ptr<NyxBasic> Group::remove(const std::shared_ptr<NyxBasic>& Object, bool Splice) {
    if (!_members) return nullptr;
    const int32_t index = nyx::util::NyxArrayUtil::indexOf(*_members, Object);
    if (index < 0 || static_cast<size_t>(index) >= _members->size()) return nullptr;
    release((*_members)[static_cast<size_t>(index)], index);
    // Splice closes the gap and shifts later members down one index; otherwise the slot stays
    // empty for add to refill.
    if (Splice) {
        _members->erase(_members->begin() + index);
    } else {
        (*_members)[static_cast<size_t>(index)] = nullptr;
    }
    return Object;
}

std::shared_ptr<NyxBasic> Group::recycle(const NyxClass* ObjectClass, const DynamicArray& ContructorArgs,
                                         bool Force, bool Revive) {
    // Builds through reflection with the given arguments; the result is null when the class is
    // unset or the instance is not a NyxBasic.
    const auto create = [&]() -> std::shared_ptr<NyxBasic> {
        if (!ObjectClass) return nullptr;
        auto object = std::dynamic_pointer_cast<NyxBasic>(ObjectClass->createInstance(ContructorArgs));
        return object ? add(object) : nullptr;
    };
    // Unbounded: first reuse a member that no longer exists and matches, reviving it if asked.
    if (maxSize == 0) {
        if (const auto basic = getFirstAvailable(ObjectClass, Force)) {
            if (Revive) basic->revive();
            return basic;
        }
        return create();
    }
    // Bounded but not yet full: always builds a new member.
    if (length < maxSize) return create();
    // Full bounded group: hand the members out in rotation.
    const auto basic = slot(_marker);
    if (++_marker >= maxSize) _marker = 0;
    if (basic && Revive) basic->revive();
    return basic;
}

std::shared_ptr<NyxBasic> Group::add(const std::shared_ptr<NyxBasic>& Object) {
    if (!Object || !_members) return nullptr;
    // Only an object that some group holds can be here already.
    if (Object->_groupSlots > 0 && nyx::util::NyxArrayUtil::indexOf(*_members, Object) >= 0) return Object;
    const int32_t index = getFirstNull();
    if (index >= 0) {
        (*_members)[static_cast<size_t>(index)] = Object;
        Object->_groupSlots++;
        // Filling the hinted slot moves the hint past it, since that slot is now known to be
        // filled.
        if (_firstNullOf == _members.get() && static_cast<size_t>(index) == _firstNullFrom) _firstNullFrom++;
        if (index >= length) length = index + 1;
        return Object;
    }
    // A full bounded group does not store the object but still returns it.
    if (maxSize > 0 && _members->size() >= static_cast<size_t>(maxSize)) return Object;
    _members->push_back(Object);
    Object->_groupSlots++;
    length = static_cast<int32_t>(_members->size());
    return Object;
}

void Group::update() {
    visitMembers([](NyxBasic& basic) {
        // Only members that exist and are active update; draw below checks visible instead.
        if (basic.exists && basic.active) basic.update();
    });
}

void Group::draw() {
    visitMembers([](NyxBasic& basic) {
        if (basic.exists && basic.visible) basic.draw();
    });
}

void Group::kill() {
    visitMembers([](NyxBasic& basic) {
        if (basic.exists) basic.kill();
    });
    // Members are killed first, then the group itself.
    NyxBasic::kill();
}

void Group::destroy() {
    // The group's own teardown runs first; then members below length are destroyed through a held
    // copy of the storage.
    NyxBasic::destroy();
    if (const auto members = _members) {
        for (int32_t i = 0; i < length && static_cast<size_t>(i) < members->size(); i++) {
            const auto basic = (*members)[static_cast<size_t>(i)];
            if (basic) basic->destroy();
        }
        // A member's destroy may have destroyed this group already.
        if (_members == members) {
            // Gives back every slot, including those past length.
            for (const auto& basic : *members) release(basic, -1);
        }
    }
    // With null storage, the other methods return early or empty.
    _members = nullptr;
    _firstNullOf = nullptr;
}

void Group::registerClass() {
    using nyx::util::NyxClassBuilder;
    NyxReflect::define<Group, NyxBasic>("nyx.group.NyxTypedGroup")
        .factory<int32_t>()
        .method("setAll",
                [](Group& g, const DynamicArray& a) {
                    g.setAll(NyxClassBuilder<Group>::argAs<std::string>(a, 0),
                             NyxClassBuilder<Group>::arg(a, 1),
                             a.size() > 2 ? a[2].asBool() : true);
                    return Dynamic();
                })
        .done();
}

void NyxGroup::registerClass() {
    NyxReflect::define<NyxGroup, Group>("nyx.group.NyxGroup").factory<int32_t>().done();
}

}  // namespace nyx::group
