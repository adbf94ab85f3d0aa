#pragma once
// Tweens one numeric property of any object, by name, from its value at the set-up.
#include <memory>
#include <string>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::misc {

class VarTween : public NyxTween {
public:
    static void registerClass();
    util::Dynamic _object;
    std::string _property;
    double _start = 0;
    double _range = 0;

    explicit VarTween(TweenCallback Complete = nullptr, int32_t Type = 0);

    // Raises a text error when the target is no object value, or the property is missing,
    // null or not a number; the tween is then left unstarted.
    virtual std::shared_ptr<VarTween> tween(const util::Dynamic& object, const std::string& property,
                                            double to, double duration, EaseFunction ease = nullptr);
    void update() override;
    void destroy() override;
};

}  // namespace nyx::tweens::misc
