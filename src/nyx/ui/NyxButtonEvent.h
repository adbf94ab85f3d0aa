#pragma once
// One of a button's four events: a callback and a sound played from its start.
#include <functional>
#include <memory>

#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system {
class NyxSound;
}

namespace nyx::ui {

class NyxButtonEvent : public interfaces::INyxDestroyable, public util::Reflectable {
public:
    // Either may be null.
    std::function<void()> callback;
    std::shared_ptr<system::NyxSound> sound;

    static void registerClass();

    explicit NyxButtonEvent(std::function<void()> Callback = nullptr,
                            std::shared_ptr<system::NyxSound> Sound = nullptr);
    ~NyxButtonEvent() override = default;

    // The callback, then the sound from its start.
    virtual void fire();
    // Drops the callback and destroys the sound.
    void destroy() override;
};

}  // namespace nyx::ui
