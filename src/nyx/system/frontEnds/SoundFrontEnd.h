#pragma once
// The engine's sound manager (NyxG.sound): the music voice, the recyclable sounds, the global
// volume and mute every sound multiplies in, and the keys that change them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nyx/group/NyxTypedGroup.h"
#include "nyx/system/NyxSound.h"

namespace nyx::system::frontEnds {

class SoundFrontEnd {
public:
    // Global volume 0 ... 1; write it through set_volume.
    double volume = 1;
    // The sounds made by load, recycled by later loads.
    std::shared_ptr<group::NyxTypedGroup<NyxSound>> list = std::make_shared<group::NyxTypedGroup<NyxSound>>();
    // Key names that the keyboard's key-up handler serves; a null list matches no key.
    std::shared_ptr<std::vector<std::string>> muteKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"ZERO", "NUMPADZERO"});
    std::shared_ptr<std::vector<std::string>> volumeDownKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"MINUS", "NUMPADMINUS"});
    std::shared_ptr<std::vector<std::string>> volumeUpKeys =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"PLUS", "NUMPADPLUS"});
    // Told of every volume change: the new volume, or 0 while muted.
    std::function<void(double)> volumeHandler;
    bool muted = false;
    // The music voice; not in list, and always surviving state switches.
    std::shared_ptr<NyxSound> music;

    SoundFrontEnd() = default;
    virtual ~SoundFrontEnd() = default;

    // Clamps to 0 ... 1 and tells the volume handler before storing.
    virtual void set_volume(double Value);
    // Volume (default 0.5) and mute (default false) from the save slot.
    virtual void loadSavedPrefs();
    virtual void onFocus();
    virtual void onFocusLost();
    virtual void update();
    // Destroys the music and the sounds of list, sparing surviving ones unless forced.
    virtual void destroy(bool ForceDestroy = false);
    virtual void resume();
    virtual void pause();
    virtual std::shared_ptr<NyxSound> stream(const std::string& URL, double Volume = 1, bool Looped = false,
                                             bool AutoDestroy = true, std::function<void()> OnComplete = nullptr);
    virtual std::shared_ptr<NyxSound> play(const EmbeddedSound& Embedded, double Volume = 1, bool Looped = false,
                                           bool AutoDestroy = true, std::function<void()> OnComplete = nullptr);
    // Null when neither a sound nor a URL is given.
    virtual std::shared_ptr<NyxSound> load(const EmbeddedSound& Embedded = nullptr, double Volume = 1,
                                           bool Looped = false, bool AutoDestroy = false, bool AutoPlay = false,
                                           const std::optional<std::string>& URL = std::nullopt,
                                           std::function<void()> OnComplete = nullptr);
    virtual void playMusic(const EmbeddedSound& Music, double Volume = 1, bool Looped = true);

private:
    // The list's sounds that are present, in slot order.
    std::vector<std::shared_ptr<NyxSound>> sounds() const;
};

}  // namespace nyx::system::frontEnds
