#include "nyx/tweens/NyxTween.h"

#include "nyx/plugin/TweenManager.h"

namespace nyx::tweens {

std::shared_ptr<plugin::TweenManager> NyxTween::manager;

std::shared_ptr<NyxTween> NyxTween::color(const std::shared_ptr<NyxSprite>&, double, int32_t,
                                          int32_t, std::optional<double>, std::optional<double>,
                                          const std::function<void()>&) {
    return nullptr;
}

}  // namespace nyx::tweens
