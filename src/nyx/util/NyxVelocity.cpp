/*
 * Holds the non-template motion helpers. One turns an angle in degrees into a truncated velocity
 * point, one maps a facing constant to degrees, and one sets up acceleration towards an angle
 * given in radians.
 */
#include "nyx/util/NyxVelocity.h"

#include "nyx/util/NyxAngle.h"

namespace nyx::util {

std::shared_ptr<NyxPoint> NyxVelocity::velocityFromAngle(int32_t Angle, int32_t Speed) {
    const double a = Angle * NyxAngle::TO_RAD;
    auto result = std::make_shared<NyxPoint>();
    result->set_x(kit::toInt(std::cos(a) * Speed));
    result->set_y(kit::toInt(std::sin(a) * Speed));
    return result;
}

int32_t NyxVelocity::facingAngle(int32_t facing) {
    switch (facing) {
        case NyxObject::LEFT: return 180;
        case NyxObject::RIGHT: return 0;
        case NyxObject::UP: return -90;
        case NyxObject::DOWN: return 90;
        default: return 0;
    }
}

void NyxVelocity::accelerateTowards(NyxObject& source, double angle, int32_t acceleration, int32_t maxXSpeed,
                                    int32_t maxYSpeed) {
    // The velocity is zeroed so the object starts from rest and the acceleration alone steers it.
    // The angle here is in radians, unlike in velocityFromAngle.
    source.velocity->set(0, 0);
    source.acceleration->set_x(kit::toInt(std::cos(angle) * acceleration));
    source.acceleration->set_y(kit::toInt(std::sin(angle) * acceleration));
    source.maxVelocity->set(maxXSpeed, maxYSpeed);
}

}  // namespace nyx::util
