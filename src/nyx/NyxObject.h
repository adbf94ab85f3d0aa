#pragma once
// A basic object with a place in the world: position, size, angle, the motion the engine
// integrates each step, the quantities separation uses, and the overlap tests.
#include <cstdint>
#include <memory>
#include <string>

#include "nyx/NyxBasic.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::util {
class NyxRect;
}  // namespace nyx::util
namespace nyx::util::loaders {
class CachedGraphics;
}
namespace nyx::system::layer {
class Region;
}
namespace nyx::system::layer::frames {
class NyxSpriteFrames;
}

namespace nyx {

class NyxCamera;

class NyxObject : public NyxBasic {
public:
    static void registerClass();
    static constexpr double SEPARATE_BIAS = 4.0;
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;
    // Scratch hulls shared by every separation.
    static nyx::util::NyxRect _firstSeparateNyxRect;
    static nyx::util::NyxRect _secondSeparateNyxRect;

    // What each step's update and draw read comes first, in as few cache lines as they can
    // share; what only separation, health or the frame loaders use comes last, so a sprite's
    // own drawing fields follow close behind. Points live in the object's own memory (see
    // NyxPointField).
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;
    bool moves = true;
    bool immovable = false;
    bool forceComplexRender = false;
    bool collisonXDrag = true;
    int32_t allowCollisions = ANY;
    int32_t wasTouching = NONE;
    int32_t touching = NONE;
    std::shared_ptr<nyx::util::loaders::CachedGraphics> cachedGraphics;
    nyx::util::NyxPointField scrollFactor{this, 1, 1};
    // Scratch.
    nyx::util::NyxPointField _point{this};
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    nyx::util::NyxPointField last{this};
    nyx::util::NyxPointField velocity{this};
    nyx::util::NyxPointField acceleration{this};
    nyx::util::NyxPointField drag{this};
    nyx::util::NyxPointField maxVelocity{this, 10000, 10000};
    double health = 1;
    double elasticity = 0;
    double mass = 1;
    std::shared_ptr<nyx::system::layer::frames::NyxSpriteFrames> framesData;
    std::shared_ptr<nyx::system::layer::Region> region;

    explicit NyxObject(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    ~NyxObject() override;

    virtual bool set_forceComplexRender(bool value);
    virtual bool set_immovable(bool value);
    virtual bool set_moves(bool value);
    virtual double set_angle(double value);
    virtual bool set_solid(bool solid);
    virtual bool get_solid() const;
    virtual double get_height() const;
    virtual double get_width() const;
    virtual double set_height(double value);
    virtual double set_width(double value);
    virtual double set_y(double value);
    virtual double set_x(double value);
    // Keeps the use counts: one more use of the new graphic, one less of the old.
    virtual std::shared_ptr<nyx::util::loaders::CachedGraphics> set_cachedGraphics(
        const std::shared_ptr<nyx::util::loaders::CachedGraphics>& value);
    virtual void setSize(double Width, double Height);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void hurt(double damage);
    virtual bool justTouched(int32_t direction) const;
    virtual bool isTouching(int32_t direction) const;
    // Camera null: NyxG.camera.
    virtual bool isOnScreen(const std::shared_ptr<NyxCamera>& camera = nullptr);
    virtual void reset(double X, double Y);
    virtual std::shared_ptr<nyx::util::NyxPoint> getMidpoint(
        std::shared_ptr<nyx::util::NyxPoint> point = nullptr);
    virtual std::shared_ptr<nyx::util::NyxPoint> getScreenXY(
        std::shared_ptr<nyx::util::NyxPoint> point = nullptr,
        const std::shared_ptr<NyxCamera>& camera = nullptr);
    virtual bool inWorldBounds() const;
    // Strict comparisons: a point on the edge is outside. A null point gives false.
    virtual bool overlapsPoint(const std::shared_ptr<nyx::util::NyxPoint>& point,
                               bool inScreenSpace = false,
                               const std::shared_ptr<NyxCamera>& camera = nullptr);
    // A null target gives false; a target that is neither a group, a sprite group, a tilemap
    // nor a positioned object raises "Invalid Cast".
    virtual bool overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& objectOrGroup,
                            bool inScreenSpace = false,
                            const std::shared_ptr<NyxCamera>& camera = nullptr);
    virtual bool overlaps(const std::shared_ptr<NyxBasic>& objectOrGroup, bool inScreenSpace = false,
                          const std::shared_ptr<NyxCamera>& camera = nullptr);
    virtual void updateMotion();
    virtual void initMotionVars();
    virtual void initVars();

    void draw() override;
    void update() override;
    void destroy() override;
    std::string toString() const override;

    // Separation of two overlapping objects (null arguments give false).
    static bool separate(const std::shared_ptr<NyxObject>& Object1,
                         const std::shared_ptr<NyxObject>& Object2);
    static bool separateX(const std::shared_ptr<NyxObject>& Object1,
                          const std::shared_ptr<NyxObject>& Object2);
    static bool separateY(const std::shared_ptr<NyxObject>& Object1,
                          const std::shared_ptr<NyxObject>& Object2);

private:
    // True when a motion step would leave the object exactly as it is (nothing moves it).
    bool isAtRest(double dt) const;
    // Both boxes at their screen positions on the camera (NyxG.camera when null).
    bool overlapsOnScreen(const std::shared_ptr<NyxObject>& object, const std::shared_ptr<NyxCamera>& camera);
};

}  // namespace nyx
