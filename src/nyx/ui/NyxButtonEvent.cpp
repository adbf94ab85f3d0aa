/*
 * Pairs an optional callback with an optional sound. fire runs the callback and then plays the
 * sound, and destroy drops both. Registration exposes the sound, fire and destroy by name.
 */
#include "nyx/ui/NyxButtonEvent.h"

#include <utility>

#include "nyx/NyxG.h"
#include "nyx/system/NyxSound.h"

namespace nyx::ui {

void NyxButtonEvent::registerClass() {
    util::NyxReflect::define<NyxButtonEvent>("nyx.ui._NyxTypedButton.NyxButtonEvent")
        .factory<>()
        .field("sound", &NyxButtonEvent::sound)
        .method("fire", &NyxButtonEvent::fire)
        .method("destroy", &NyxButtonEvent::destroy)
        .done();
}

NyxButtonEvent::NyxButtonEvent(std::function<void()> Callback, std::shared_ptr<system::NyxSound> Sound)
    : callback(std::move(Callback)), sound(std::move(Sound)) {}

void NyxButtonEvent::fire() {
    // Copied first: a callback that destroys its button destroys this event too.
    if (auto run = callback) run();
    // Played after the callback, so a callback that changes or destroys this event still lets a
    // sound already held here play.
    if (sound) sound->play(true);
}

void NyxButtonEvent::destroy() {
    callback = nullptr;
    sound = NyxG::safeDestroy(sound);
}

}  // namespace nyx::ui
