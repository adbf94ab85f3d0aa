/*
 * Carries out the sound manager's work. set_volume clamps and reports the global volume, load
 * recycles a sound from list and loads it from an embedded sound or a URL, and playMusic reuses
 * the single music voice. The focus, update, pause, resume and destroy passes treat the music
 * voice first, then the list's sounds, taken as a snapshot by sounds().
 */
#include "nyx/system/frontEnds/SoundFrontEnd.h"

#include "kit/Value.h"
#include "nyx/NyxG.h"
#include "nyx/util/NyxSave.h"

namespace nyx::system::frontEnds {

void SoundFrontEnd::set_volume(double Value) {
    // Example: 1.4 becomes 1 and -0.2 becomes 0. While muted the handler gets 0, but volume keeps
    // the unmuted value.
    Value = Value < 0 ? 0 : (Value > 1 ? 1 : Value);
    if (volumeHandler) volumeHandler(muted ? 0 : Value);
    volume = Value;
}

void SoundFrontEnd::loadSavedPrefs() {
    const auto data = NyxG::save ? NyxG::save->data : nullptr;
    const kit::Value* v = data ? data->get("volume") : nullptr;
    const kit::Value* m = data ? data->get("mute") : nullptr;
    // A missing save, data slot or key gives 0.5 and unmuted.
    set_volume(v ? v->asNumber(0.5) : 0.5);
    muted = m ? m->asBool(false) : false;
}

std::vector<std::shared_ptr<NyxSound>> SoundFrontEnd::sounds() const {
    std::vector<std::shared_ptr<NyxSound>> out;
    if (!list) return out;
    // Empty slots come back null from member and are left out; the member count is re-read on each
    // pass.
    for (int32_t i = 0; list->get_members() && i < static_cast<int32_t>(list->get_members()->size()); i++)
        if (auto s = list->member(i)) out.push_back(s);
    return out;
}

void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    for (const auto& s : sounds()) s->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    for (const auto& s : sounds()) s->onFocus();
}

void SoundFrontEnd::update() {
    if (music && music->active) music->update();
    if (list && list->active) list->update();
}

void SoundFrontEnd::destroy(bool ForceDestroy) {
    // Only a voice that is destroyed is dropped; a surviving one stays set.
    if (music && (ForceDestroy || !music->survive)) {
        music->destroy();
        music = nullptr;
    }
    for (const auto& s : sounds())
        if (ForceDestroy || !s->survive) s->destroy();
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    // Only sounds that exist and are active pause, while resume below needs existence only.
    for (const auto& s : sounds())
        if (s->exists && s->active) s->pause();
}

void SoundFrontEnd::resume() {
    if (music && music->exists) music->resume();
    for (const auto& s : sounds())
        if (s->exists) s->resume();
}

std::shared_ptr<NyxSound> SoundFrontEnd::stream(const std::string& URL, double Volume, bool Looped, bool AutoDestroy,
                                                std::function<void()> OnComplete) {
    // The null embedded sound makes load take the URL, and AutoPlay is on.
    return load(nullptr, Volume, Looped, AutoDestroy, true, URL, std::move(OnComplete));
}

std::shared_ptr<NyxSound> SoundFrontEnd::play(const EmbeddedSound& Embedded, double Volume, bool Looped,
                                              bool AutoDestroy, std::function<void()> OnComplete) {
    return load(Embedded, Volume, Looped, AutoDestroy, true, std::nullopt, std::move(OnComplete));
}

std::shared_ptr<NyxSound> SoundFrontEnd::load(const EmbeddedSound& Embedded, double Volume, bool Looped,
                                              bool AutoDestroy, bool AutoPlay,
                                              const std::optional<std::string>& URL,
                                              std::function<void()> OnComplete) {
    // When both are given, the embedded sound wins and the URL is ignored.
    if (Embedded.isNull() && !URL) return nullptr;
    // recycle hands back a member of list; a result that is not a NyxSound gives null.
    auto sound = std::dynamic_pointer_cast<NyxSound>(list->recycle(util::NyxReflect::classOf<NyxSound>()));
    if (!sound) return nullptr;
    if (!Embedded.isNull()) sound->loadEmbedded(Embedded, Looped, AutoDestroy, std::move(OnComplete));
    else sound->loadStream(*URL, Looped, AutoDestroy, std::move(OnComplete));
    sound->set_volume(Volume);
    if (AutoPlay) sound->play();
    return sound;
}

void SoundFrontEnd::playMusic(const EmbeddedSound& Music, double Volume, bool Looped) {
    if (!music) music = std::make_shared<NyxSound>();
    else if (music->active) music->cleanup(music->autoDestroy, true, true);
    music->loadEmbedded(Music, Looped, false, nullptr);
    music->set_volume(Volume);
    // Set on every call, so destroy without force keeps the music.
    music->survive = true;
    music->play();
}

}  // namespace nyx::system::frontEnds
