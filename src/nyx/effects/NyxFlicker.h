#pragma once
// Minimal flicker: records which objects flicker; the blinking itself arrives with the
// timers.
#include <functional>
#include <memory>
#include <optional>

namespace nyx {
class NyxObject;
}

namespace nyx::effects {

class NyxFlicker {
public:
    virtual ~NyxFlicker() = default;

    std::shared_ptr<NyxObject> object;
    bool endVisibility = true;

    // Binds a flicker to the object; the minimal version leaves the object at its end
    // visibility at once.
    static std::shared_ptr<NyxFlicker> flicker(const std::shared_ptr<NyxObject>& Object,
                                               std::optional<double> Duration = std::nullopt,
                                               std::optional<double> Interval = std::nullopt,
                                               std::optional<bool> EndVisibility = std::nullopt,
                                               std::optional<bool> ForceRestart = std::nullopt,
                                               const std::function<void(NyxFlicker&)>& CompletionCallback = nullptr,
                                               const std::function<void(NyxFlicker&)>& ProgressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<NyxObject>& Object);
    static void stopFlickering(const std::shared_ptr<NyxObject>& Object);
};

}  // namespace nyx::effects
