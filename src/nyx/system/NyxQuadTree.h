#pragma once
// Minimal overlap pass: tests the loaded objects pair by pair (no subdivision yet) with the
// swept boxes of the step, and runs the process and notify callbacks.
#include <cstdint>
#include <memory>
#include <vector>

#include "nyx/NyxG.h"
#include "nyx/system/NyxCollisionType.h"
#include "nyx/util/NyxRect.h"

namespace nyx::system {

class NyxQuadTree : public util::NyxRect, public std::enable_shared_from_this<NyxQuadTree> {
public:
    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;
    static int32_t divisions;

    bool exists = false;

    NyxQuadTree(double X = 0, double Y = 0, double Width = 0, double Height = 0,
                const std::shared_ptr<NyxQuadTree>& Parent = nullptr);
    ~NyxQuadTree() override = default;

    // A tree from the pool (or a new one) reset to that rectangle.
    static std::shared_ptr<NyxQuadTree> recycle(double X, double Y, double Width, double Height,
                                                const std::shared_ptr<NyxQuadTree>& Parent = nullptr);
    static void clearCache();

    virtual void reset(double X, double Y, double Width, double Height,
                       const std::shared_ptr<NyxQuadTree>& Parent = nullptr);
    virtual void load(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                      const std::shared_ptr<NyxBasic>& ObjectOrGroup2 = nullptr,
                      const NotifyCallback& NotifyCallback = nullptr,
                      const ProcessCallback& ProcessCallback = nullptr);
    virtual void add(const std::shared_ptr<NyxBasic>& ObjectOrGroup, int32_t list);
    // True when at least one overlapping pair was accepted.
    virtual bool execute();
    // Empties the tree and returns it to the pool.
    virtual void destroy();

private:
    void addObject(const std::shared_ptr<NyxObject>& object, int32_t list);
    bool overlapPair(const std::shared_ptr<NyxObject>& a, const std::shared_ptr<NyxObject>& b);

    std::vector<std::shared_ptr<NyxObject>> _listA;
    std::vector<std::shared_ptr<NyxObject>> _listB;
    bool _useBothLists = false;
    NotifyCallback _notifyCallback;
    ProcessCallback _processingCallback;

    static std::vector<std::shared_ptr<NyxQuadTree>>& _pool();
};

}  // namespace nyx::system
