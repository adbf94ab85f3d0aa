#pragma once
// Tweens several numeric properties of one object, by name. The start values are read at the
// first update, so the errors of use surface there, from the tween manager's update.
#include <memory>
#include <string>
#include <vector>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::misc {

class MultiVarTween : public NyxTween {
public:
    static void registerClass();
    util::Dynamic _object;
    util::Dynamic _properties;
    std::vector<std::string> _vars;
    std::vector<double> _start;
    std::vector<double> _range;

    explicit MultiVarTween(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual std::shared_ptr<MultiVarTween> tween(const util::Dynamic& object,
                                                 const util::Dynamic& properties, double duration,
                                                 EaseFunction ease = nullptr);
    // Reads the start values of the fields of the values object; raises the errors of use.
    virtual void initialize();
    // Writes the properties in the reverse of the values object's order.
    void update() override;
    void destroy() override;

private:
    // A destroyed tween writes nothing and examines nothing more.
    bool _destroyed = false;
};

}  // namespace nyx::tweens::misc
