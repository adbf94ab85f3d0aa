#pragma once
// Minimal tween statics: the one tween manager. Colour fades start nothing until the
// tweens arrive.
#include <functional>
#include <memory>
#include <optional>

namespace nyx {
class NyxSprite;
}
namespace nyx::plugin {
class TweenManager;
}

namespace nyx::tweens {

class NyxTween {
public:
    static std::shared_ptr<plugin::TweenManager> manager;

    virtual ~NyxTween() = default;

    // A colour fade on the sprite; the minimal version makes no tween and returns null.
    static std::shared_ptr<NyxTween> color(const std::shared_ptr<NyxSprite>& sprite, double duration,
                                           int32_t fromColor, int32_t toColor,
                                           std::optional<double> fromAlpha = std::nullopt,
                                           std::optional<double> toAlpha = std::nullopt,
                                           const std::function<void()>& complete = nullptr);
};

}  // namespace nyx::tweens
