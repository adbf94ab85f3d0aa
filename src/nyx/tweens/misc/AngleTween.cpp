/*
 * Sets up an angle tween from a start angle and a signed turn. Each update adds the eased share of
 * that turn to the start, wraps the result into the range 0 up to 360 and copies it to the sprite
 * when one is set. tween must run before any update, because update reads only the stored start
 * and turn.
 */
#include "nyx/tweens/misc/AngleTween.h"

#include <cmath>

#include "nyx/NyxSprite.h"
#include "nyx/util/NyxRandom.h"

namespace nyx::tweens::misc {

AngleTween::AngleTween(TweenCallback Complete, int32_t Type) : NyxTween(0, Type, std::move(Complete)) {}

std::shared_ptr<AngleTween> AngleTween::tween(double fromAngle, double toAngle, double Duration,
                                              EaseFunction easeFunction,
                                              const std::shared_ptr<NyxSprite>& Sprite) {
    angle = _start = fromAngle;
    const double d = toAngle - angle;
    const double a = std::abs(d);
    // Beyond 181 degrees the tween goes the other way round: from 10 to 350, d is 340, so the turn
    // is -(360 - 340) = -20.
    if (a > 181) {
        _range = (360 - a) * (d > 0 ? -1 : 1);
    } else if (a < 179) {
        _range = d;
    } else {
        _range = util::NyxRandom::floatRanged(180, -180);
    }
    duration = Duration;
    ease = std::move(easeFunction);
    sprite = Sprite;
    start();
    return std::static_pointer_cast<AngleTween>(shared_from_this());
}

void AngleTween::update() {
    NyxTween::update();
    // fmod keeps the sign of its first argument, so a negative remainder is lifted by 360: -20
    // becomes 340.
    const double r = std::fmod(_start + _range * scale, 360.0);
    angle = r < 0 ? r + 360 : r;
    if (sprite) sprite->set_angle(angle);
}

void AngleTween::registerClass() {
    util::NyxReflect::define<AngleTween, NyxTween>("nyx.tweens.misc.AngleTween").field("angle", &AngleTween::angle).done();
}

}  // namespace nyx::tweens::misc
