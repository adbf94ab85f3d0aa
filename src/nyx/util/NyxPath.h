#pragma once
// Moves a positioned object along a list of nodes by setting its velocity once per step (the
// object's own motion update then moves it). Runs forward, backward, in loops or back and
// forth, optionally along one axis; reports every end of the path to onComplete. Registered
// with the path manager while running; pooled like timers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxPool.h"

namespace nyx {
class NyxObject;
}
namespace nyx::plugin {
class PathManager;
}

namespace nyx::util {

class NyxPath;
using NyxPool_nyx_util_NyxPath = NyxPool<NyxPath>;
// The nodes are the caller's array, shared, not copied.
using NyxPointArray = std::vector<std::shared_ptr<NyxPoint>>;

class NyxPath : public std::enable_shared_from_this<NyxPath> {
public:
    using Callback = std::function<void(const std::shared_ptr<NyxPath>&)>;

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    // Scratch space for the object's reference point, shared by all paths.
    static std::shared_ptr<NyxPoint> _point;
    static std::shared_ptr<NyxPool_nyx_util_NyxPath> pool;
    static std::shared_ptr<plugin::PathManager> manager;

    std::shared_ptr<NyxPointArray> nodes;
    std::shared_ptr<NyxObject> object;
    bool usePooling = true;
    double speed = 0;
    // Direction of travel in degrees: 0 up, 90 right, 180 down, -90 left.
    double angle = 0;
    bool autoCenter = true;
    int32_t _nodeIndex = 0;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    bool paused = false;
    bool finished = false;
    Callback onComplete;

    NyxPath() = default;
    virtual ~NyxPath() = default;

    virtual std::shared_ptr<NyxPoint> tail();
    virtual std::shared_ptr<NyxPoint> head();
    // An index at or past the end means the last node; a negative index removes nothing.
    virtual std::shared_ptr<NyxPoint> removeAt(int32_t Index);
    // Identity search: an equal but different point removes nothing.
    virtual std::shared_ptr<NyxPoint> remove(const std::shared_ptr<NyxPoint>& Node);
    virtual std::shared_ptr<NyxPath> addPointAt(const std::shared_ptr<NyxPoint>& Node, int32_t Index,
                                                bool AsReference = false);
    virtual std::shared_ptr<NyxPath> addPoint(const std::shared_ptr<NyxPoint>& Node,
                                              bool AsReference = false);
    // A negative index adds nothing; one past the end appends.
    virtual std::shared_ptr<NyxPath> addAt(double X, double Y, int32_t Index);
    virtual std::shared_ptr<NyxPath> add(double X, double Y);
    virtual void destroy();
    // Stops the object and leaves the manager (pooled when usePooling).
    virtual void abort();
    // Snaps the object onto the current node and moves to the next; null when the new
    // index lies outside the nodes.
    virtual std::shared_ptr<NyxPoint> advancePath(bool Snap = true);
    virtual void update();
    virtual void setNode(int32_t NodeIndex);
    virtual std::shared_ptr<NyxPath> restart();
    virtual std::shared_ptr<NyxPath> run(const std::shared_ptr<NyxObject>& Object,
                                         const std::shared_ptr<NyxPointArray>& Nodes,
                                         double Speed = 100, int32_t Mode = FORWARD,
                                         bool AutoRotate = false, bool UsePooling = true);
    virtual std::shared_ptr<NyxPath> reset();

    static std::shared_ptr<NyxPath> recycle();
    static void put(const std::shared_ptr<NyxPath>& path);
    static std::shared_ptr<NyxPath> start(const std::shared_ptr<NyxObject>& Object,
                                          const std::shared_ptr<NyxPointArray>& Nodes,
                                          double Speed = 100, int32_t Mode = FORWARD,
                                          bool AutoRotate = false, bool UsePooling = true);

private:
    void referencePoint();
    bool hasNode(int32_t index) const;
};

}  // namespace nyx::util
