#pragma once
// Base of the motion tweens: a current point (x, y) placed on a positioned object. The object
// trails the computed point by one step; the step that ends a run places it on the end point.
#include <memory>

#include "nyx/tweens/NyxTween.h"

namespace nyx::tweens::motion {

class Motion : public NyxTween {
public:
    static void registerClass();
    double x = 0;
    double y = 0;
    std::shared_ptr<NyxObject> _object;

    explicit Motion(double Duration, TweenCallback Complete = nullptr, int32_t Type = 0,
                    EaseFunction Ease = nullptr);

    // Places the object on the current point.
    virtual void postUpdate();
    // Makes the object immovable for good.
    virtual std::shared_ptr<Motion> setObject(const std::shared_ptr<NyxObject>& object);
    void update() override;
    // Forgets the object, which stays where it is.
    void destroy() override;
};

}  // namespace nyx::tweens::motion
