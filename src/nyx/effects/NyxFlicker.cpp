#include "nyx/effects/NyxFlicker.h"

#include "nyx/NyxObject.h"

namespace nyx::effects {

std::shared_ptr<NyxFlicker> NyxFlicker::flicker(const std::shared_ptr<NyxObject>& Object,
                                                std::optional<double>, std::optional<double>,
                                                std::optional<bool> EndVisibility,
                                                std::optional<bool>,
                                                const std::function<void(NyxFlicker&)>& CompletionCallback,
                                                const std::function<void(NyxFlicker&)>&) {
    auto f = std::make_shared<NyxFlicker>();
    f->object = Object;
    f->endVisibility = EndVisibility.value_or(true);
    if (Object) Object->set_visible(f->endVisibility);
    if (CompletionCallback) CompletionCallback(*f);
    return f;
}

bool NyxFlicker::isFlickering(const std::shared_ptr<NyxObject>&) { return false; }

void NyxFlicker::stopFlickering(const std::shared_ptr<NyxObject>&) {}

}  // namespace nyx::effects
