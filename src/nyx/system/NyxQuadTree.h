#pragma once
// Divides the world rectangle for one overlap pass, so that only objects sharing a region are
// tested against each other. Not re-entrant: the pass in progress lives in statics and its
// nodes come from shared pools, so a notify or process callback must not start another pass.
#include <cstdint>
#include <memory>

#include "nyx/NyxG.h"
#include "nyx/system/NyxCollisionType.h"
#include "nyx/util/NyxRect.h"

namespace nyx {
class NyxBasic;
class NyxObject;
}  // namespace nyx

namespace nyx::system {

class NyxList;

class NyxQuadTree : public util::NyxRect, public std::enable_shared_from_this<NyxQuadTree> {
public:
    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;
    // Set before a root is made; fixes the minimum node size. Values below 1 count as 1.
    static int32_t divisions;

    // State of the pass in progress.
    static int32_t _min;
    static std::shared_ptr<NyxObject> _object;
    static double _objectLeftEdge;
    static double _objectTopEdge;
    static double _objectRightEdge;
    static double _objectBottomEdge;
    static int32_t _list;
    static bool _useBothLists;
    static ProcessCallback _processingCallback;
    static NotifyCallback _notifyCallback;
    static std::shared_ptr<NyxList> _iterator;
    static double _objectHullX;
    static double _objectHullY;
    static double _objectHullWidth;
    static double _objectHullHeight;
    static double _checkObjectHullX;
    static double _checkObjectHullY;
    static double _checkObjectHullWidth;
    static double _checkObjectHullHeight;
    // Pool of free nodes, chained through next.
    static int32_t _NUM_CACHED_QUAD_TREES;
    static std::shared_ptr<NyxQuadTree> _cachedTreesHead;

    bool exists = false;
    bool _canSubdivide = false;
    std::shared_ptr<NyxList> _headA;
    std::shared_ptr<NyxList> _tailA;
    std::shared_ptr<NyxList> _headB;
    std::shared_ptr<NyxList> _tailB;
    std::shared_ptr<NyxQuadTree> _northWestTree;
    std::shared_ptr<NyxQuadTree> _northEastTree;
    std::shared_ptr<NyxQuadTree> _southEastTree;
    std::shared_ptr<NyxQuadTree> _southWestTree;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;
    std::shared_ptr<NyxQuadTree> next;

    // A child copies its parent's lists; a root (no parent) fixes _min.
    NyxQuadTree(double X = 0, double Y = 0, double Width = 0, double Height = 0,
                const std::shared_ptr<NyxQuadTree>& Parent = nullptr);
    ~NyxQuadTree() override;
    NyxQuadTree(const NyxQuadTree&) = delete;
    NyxQuadTree& operator=(const NyxQuadTree&) = delete;

    // The first pooled node reset to the rectangle, or a new one.
    static std::shared_ptr<NyxQuadTree> recycle(double X, double Y, double Width, double Height,
                                                const std::shared_ptr<NyxQuadTree>& Parent = nullptr);
    static void clearCache();

    // Tests the pairs met by _object: with one list the nodes after _iterator, with two lists
    // list B from _iterator. The object from list A always comes first in the callbacks.
    virtual bool overlapNode();
    // True when at least one overlapping pair was processed, here or in a child.
    virtual bool execute();
    // Appends _object to the list _list names, here and in every existing child.
    virtual void addToList();
    // Places _object (with its edges in the statics) at this node or in its children.
    virtual void addObject();
    // An object, group or sprite group into list A (0) or B (1). Something that is none of
    // these and no positioned object raises "Invalid Cast".
    virtual void add(const std::shared_ptr<NyxBasic>& ObjectOrGroup, int32_t list);
    // A null second object tests the first against itself.
    virtual void load(const std::shared_ptr<NyxBasic>& ObjectOrGroup1,
                      const std::shared_ptr<NyxBasic>& ObjectOrGroup2 = nullptr,
                      const NotifyCallback& NotifyCallback = nullptr,
                      const ProcessCallback& ProcessCallback = nullptr);
    // Returns the node, its lists and its children to the pools; nothing the second time.
    virtual void destroy();
    virtual void reset(double X, double Y, double Width, double Height,
                       const std::shared_ptr<NyxQuadTree>& Parent = nullptr);

private:
    // Makes the object _object and places it when it exists and collides.
    void placeObject(std::shared_ptr<NyxObject> object);
    // Places _object in a child quadrant, making the child when needed.
    void addToChild(std::shared_ptr<NyxQuadTree>& child, double X, double Y);
    static void append(std::shared_ptr<NyxList>& tail, const std::shared_ptr<NyxObject>& object);
};

}  // namespace nyx::system
