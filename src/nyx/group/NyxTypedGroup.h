#pragma once
// The engine's ordered container of basic objects: one array that may hold empty slots,
// `length` one past the highest slot `add` filled, optional bound with recycling in rotation.
// The array is written only through the group's own methods, which keep count of the slots
// holding each object and of where the first empty slot may be.
//
// NyxTypedGroup<NyxBasic> holds the whole implementation; NyxTypedGroup<T> derives from it and
// adds typed access, so every group can be handled as a NyxTypedGroup<NyxBasic>.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nyx/NyxBasic.h"
#include "nyx/group/NyxTypedGroupIterator.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::group {

template <class T = NyxBasic>
class NyxTypedGroup;

template <>
class NyxTypedGroup<NyxBasic> : public NyxBasic {
public:
    static void registerClass();
    using Members = std::vector<std::shared_ptr<NyxBasic>>;
    using MemberFunction = std::function<void(const std::shared_ptr<NyxBasic>&)>;
    using MemberFilter = std::function<bool(const std::shared_ptr<NyxBasic>&)>;
    // (order, a, b): negative puts a first.
    using Comparator = std::function<int32_t(int32_t, const std::shared_ptr<NyxBasic>&,
                                             const std::shared_ptr<NyxBasic>&)>;

    // The storage; null after destroy().
    std::shared_ptr<Members> _members;
    int32_t _marker = 0;
    int32_t length = 0;
    int32_t maxSize = 0;

    explicit NyxTypedGroup(int32_t MaxSize = 0);
    ~NyxTypedGroup() override;

    // The live storage, not a copy.
    virtual const std::shared_ptr<Members>& get_members() const { return _members; }
    // Stores |value|; shrinking destroys and cuts the members beyond the new bound.
    virtual int32_t set_maxSize(int32_t Size);
    virtual void forEachExists(const MemberFunction& Function);
    virtual void forEachDead(const MemberFunction& Function);
    virtual void forEachAlive(const MemberFunction& Function);
    virtual void forEach(const MemberFunction& Function);
    virtual std::shared_ptr<NyxTypedGroupIterator> iterator(const MemberFilter& filter = nullptr);
    virtual void clear();
    // A member picked at random between the indices; may be an empty slot's null.
    virtual std::shared_ptr<NyxBasic> getRandom(int32_t StartIndex = 0, int32_t Length = 0);
    // -1 when no slot holds a member.
    virtual int32_t countDead();
    virtual int32_t countLiving();
    virtual std::shared_ptr<NyxBasic> getFirstDead();
    virtual std::shared_ptr<NyxBasic> getFirstAlive();
    virtual std::shared_ptr<NyxBasic> getFirstExisting();
    virtual int32_t getFirstNull();
    virtual std::shared_ptr<NyxBasic> getFirstAvailable(const nyx::util::NyxClass* ObjectClass = nullptr,
                                                        bool Force = false);
    // By name, descending into member groups while Recurse is set; a member without the
    // method or property raises a text error naming it.
    virtual void callAll(const std::string& FunctionName, const nyx::util::DynamicArray& Args = {},
                         bool Recurse = true);
    virtual void setAll(const std::string& VariableName, const nyx::util::Dynamic& Value,
                        bool Recurse = true);
    // Stable; empty slots go last and never reach the comparator.
    virtual void sort(const Comparator& Function, int32_t Order = -1);
    virtual std::shared_ptr<NyxBasic> replace(const std::shared_ptr<NyxBasic>& OldObject,
                                              const std::shared_ptr<NyxBasic>& NewObject);
    virtual std::shared_ptr<NyxBasic> remove(const std::shared_ptr<NyxBasic>& Object,
                                             bool Splice = false);
    virtual std::shared_ptr<NyxBasic> recycle(const nyx::util::NyxClass* ObjectClass = nullptr,
                                              const nyx::util::DynamicArray& ContructorArgs = {},
                                              bool Force = false, bool Revive = true);
    // Returns its argument also when a full bounded group refuses it; null for null.
    virtual std::shared_ptr<NyxBasic> add(const std::shared_ptr<NyxBasic>& Object);

    void draw() override;
    void update() override;
    void kill() override;
    void destroy() override;

protected:
    // The member in slot i, or null for an empty or missing slot.
    std::shared_ptr<NyxBasic> slot(int32_t i) const {
        if (!_members || i < 0 || static_cast<size_t>(i) >= _members->size()) return nullptr;
        return (*_members)[static_cast<size_t>(i)];
    }
    NyxBasic* rawSlot(int32_t i) const {
        if (!_members || i < 0 || static_cast<size_t>(i) >= _members->size()) return nullptr;
        return (*_members)[static_cast<size_t>(i)].get();
    }

private:
    // One running loop over the members (update, draw, kill), innermost first.
    struct Visit {
        NyxBasic* running = nullptr;
        // The running member's handle once the group has let go of it during its turn.
        std::shared_ptr<NyxBasic> keep;
        Visit* outer = nullptr;
    };
    Visit* _visits = nullptr;
    // No empty slot below this index of the array _firstNullOf.
    size_t _firstNullFrom = 0;
    const Members* _firstNullOf = nullptr;

    // Calls visit on each member in slots below `length` (both re-read every step) without
    // copying handles: a member the group lets go of during its own turn lives to its end.
    template <class F>
    void visitMembers(const F& visit);
    // The group is about to let go of this slot's handle (slot index, or -1 for a whole array).
    void release(const std::shared_ptr<NyxBasic>& basic, int64_t index);
};

// A group whose members are T: typed adding and reading over the same storage.
template <class T>
class NyxTypedGroup : public NyxTypedGroup<NyxBasic> {
    static_assert(std::is_base_of_v<NyxBasic, T>, "group members are basic objects");

public:
    using Base = NyxTypedGroup<NyxBasic>;
    using TypedComparator =
        std::function<int32_t(int32_t, const std::shared_ptr<T>&, const std::shared_ptr<T>&)>;

    using Base::Base;
    using Base::add;
    using Base::remove;
    using Base::sort;

    std::shared_ptr<T> add(const std::shared_ptr<T>& Object) {
        return std::static_pointer_cast<T>(Base::add(Object));
    }
    std::shared_ptr<T> remove(const std::shared_ptr<T>& Object, bool Splice = false) {
        return std::static_pointer_cast<T>(Base::remove(Object, Splice));
    }
    // The member in slot i as a T, or null.
    std::shared_ptr<T> member(int32_t i) const { return std::dynamic_pointer_cast<T>(slot(i)); }
    void sort(const TypedComparator& Function, int32_t Order = -1) {
        Base::sort(
            [&Function](int32_t order, const std::shared_ptr<NyxBasic>& a,
                        const std::shared_ptr<NyxBasic>& b) {
                return Function(order, std::static_pointer_cast<T>(a), std::static_pointer_cast<T>(b));
            },
            Order);
    }
};

}  // namespace nyx::group
