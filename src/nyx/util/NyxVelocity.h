#pragma once
// Motion helpers: the one velocity rule of every positioned object, and aiming a sprite at
// an object, a point, the mouse or a touch. A null source or target does nothing.
//
// The aiming helpers take any sprite-like type S: a NyxObject with `origin` (a NyxPoint
// handle) and, for velocityFromFacing, `facing`; touches need `screenX` and `screenY`.
#include <cmath>
#include <cstdint>
#include <memory>

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::util {

class NyxVelocity {
public:
    // One step (NyxG.elapsed) of acceleration, or drag that stops and never reverses;
    // then the limit (a maximum of 0 means none).
    // Inline: the motion step calls it three times for every moving object.
    static double computeVelocity(double Velocity, double Acceleration, double Drag, double Max) {
        if (Acceleration != 0) {
            Velocity += Acceleration * NyxG::elapsed;
        } else if (Drag != 0) {
            const double drag = Drag * NyxG::elapsed;
            if (Velocity - drag > 0) {
                Velocity -= drag;
            } else if (Velocity + drag < 0) {
                Velocity += drag;
            } else {
                Velocity = 0;
            }
        }
        if (Velocity != 0 && Max != 0) {
            if (Velocity > Max) {
                Velocity = Max;
            } else if (Velocity < -Max) {
                Velocity = -Max;
            }
        }
        return Velocity;
    }

    // A new point of the truncated velocity at that angle (degrees) and speed.
    static std::shared_ptr<NyxPoint> velocityFromAngle(int32_t Angle, int32_t Speed);

    // LEFT 180, RIGHT 0, UP -90, DOWN 90 degrees, anything else 0; null sprite: null.
    template <class S>
    static std::shared_ptr<NyxPoint> velocityFromFacing(const std::shared_ptr<S>& Sprite, int32_t Speed) {
        if (!Sprite) return nullptr;
        return velocityFromAngle(facingAngle(Sprite->facing), Speed);
    }
    static int32_t facingAngle(int32_t facing);

    template <class S, class T>
    static void moveTowardsObject(const std::shared_ptr<S>& Source, const std::shared_ptr<T>& Dest,
                                  int32_t Speed = 60, int32_t MaxTime = 0) {
        if (!Source || !Dest) return;
        moveTowards(*Source, atan2(refY(*Dest) - refY(*Source), refX(*Dest) - refX(*Source)),
                    refX(*Dest), refY(*Dest), Speed, MaxTime);
    }
    template <class S, class T>
    static void accelerateTowardsObject(const std::shared_ptr<S>& Source, const std::shared_ptr<T>& Dest,
                                        int32_t Acceleration, int32_t MaxXSpeed, int32_t MaxYSpeed) {
        if (!Source || !Dest) return;
        accelerateTowards(*Source, atan2(refY(*Dest) - refY(*Source), refX(*Dest) - refX(*Source)),
                          Acceleration, MaxXSpeed, MaxYSpeed);
    }
    template <class S>
    static void moveTowardsMouse(const std::shared_ptr<S>& Source, int32_t Speed = 60, int32_t MaxTime = 0) {
        if (!Source || !NyxG::mouse) return;
        moveTowards(*Source, screenAngle(*Source, NyxG::mouse->screenX, NyxG::mouse->screenY),
                    NyxG::mouse->screenX, NyxG::mouse->screenY, Speed, MaxTime);
    }
    template <class S>
    static void accelerateTowardsMouse(const std::shared_ptr<S>& Source, int32_t Acceleration,
                                       int32_t MaxXSpeed, int32_t MaxYSpeed) {
        if (!Source || !NyxG::mouse) return;
        accelerateTowards(*Source, screenAngle(*Source, NyxG::mouse->screenX, NyxG::mouse->screenY),
                          Acceleration, MaxXSpeed, MaxYSpeed);
    }
    template <class S, class T>
    static void moveTowardsTouch(const std::shared_ptr<S>& Source, const std::shared_ptr<T>& Touch,
                                 int32_t Speed = 60, int32_t MaxTime = 0) {
        if (!Source || !Touch) return;
        moveTowards(*Source, screenAngle(*Source, Touch->screenX, Touch->screenY), Touch->screenX,
                    Touch->screenY, Speed, MaxTime);
    }
    template <class S, class T>
    static void accelerateTowardsTouch(const std::shared_ptr<S>& Source, const std::shared_ptr<T>& Touch,
                                       int32_t Acceleration, int32_t MaxXSpeed, int32_t MaxYSpeed) {
        if (!Source || !Touch) return;
        accelerateTowards(*Source, screenAngle(*Source, Touch->screenX, Touch->screenY), Acceleration,
                          MaxXSpeed, MaxYSpeed);
    }
    template <class S>
    static void moveTowardsPoint(const std::shared_ptr<S>& Source, const std::shared_ptr<NyxPoint>& Target,
                                 int32_t Speed = 60, int32_t MaxTime = 0) {
        if (!Source || !Target) return;
        moveTowards(*Source, atan2(Target->y - refY(*Source), Target->x - refX(*Source)), Target->x,
                    Target->y, Speed, MaxTime);
    }
    template <class S>
    static void accelerateTowardsPoint(const std::shared_ptr<S>& Source, const std::shared_ptr<NyxPoint>& Target,
                                       int32_t Acceleration, int32_t MaxXSpeed, int32_t MaxYSpeed) {
        if (!Source || !Target) return;
        accelerateTowards(*Source, atan2(Target->y - refY(*Source), Target->x - refX(*Source)),
                          Acceleration, MaxXSpeed, MaxYSpeed);
    }

private:
    static double atan2(double dy, double dx) { return std::atan2(dy, dx); }
    // A sprite is measured from its origin point.
    template <class S>
    static double refX(const S& s) {
        return s.x + s.origin->x;
    }
    template <class S>
    static double refY(const S& s) {
        return s.y + s.origin->y;
    }
    // From the object's screen position on the default camera to a screen point.
    static double screenAngle(NyxObject& source, double screenX, double screenY) {
        auto p = source.getScreenXY();
        return std::atan2(screenY - p->y, screenX - p->x);
    }
    // With a time limit the speed is chosen to arrive in about that many milliseconds.
    template <class S>
    static void moveTowards(S& source, double angle, double targetX, double targetY, int32_t speed,
                            int32_t maxTime) {
        if (maxTime > 0) {
            const double dx = refX(source) - targetX;
            const double dy = refY(source) - targetY;
            const int32_t distance = kit::toInt(std::sqrt(dx * dx + dy * dy));
            speed = kit::toInt(distance / (maxTime / 1000.0));
        }
        source.velocity->set_x(std::cos(angle) * speed);
        source.velocity->set_y(std::sin(angle) * speed);
    }
    static void accelerateTowards(NyxObject& source, double angle, int32_t acceleration, int32_t maxXSpeed,
                                  int32_t maxYSpeed);
};

}  // namespace nyx::util
