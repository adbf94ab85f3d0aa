/*
 * Declares the sound object and EmbeddedSound, the value that loadEmbedded turns into a kit sound.
 * A sound is loaded when exists is true, playing exactly when it holds a channel, and paused when
 * _paused is set with no channel. Load, play, pause and cleanup move it between these states. The
 * public amplitude and metadata fields are written by update and by the ID3 event, and the getters
 * give read-only access to the rest.
 */
#pragma once
// One voice of audio: loaded from a kit sound, a sound class or an asset id (or a URL), played,
// paused, faded and placed in the world. Its loudness is its own volume times a proximity
// factor times the front-end's global volume and mute.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/Event.h"
#include "kit/EventDispatcher.h"
#include "kit/Sound.h"
#include "kit/SoundChannel.h"
#include "kit/SoundTransform.h"
#include "nyx/NyxBasic.h"

namespace nyx {
class NyxObject;
}

namespace nyx::system {

// The class value of a kit sound subclass: makes an instance with no arguments.
using SoundClass = std::shared_ptr<kit::Sound> (*)();

// What loadEmbedded accepts: a kit sound, a sound class, or an asset id; empty loads nothing.
class EmbeddedSound {
public:
    std::shared_ptr<kit::Sound> sound;
    SoundClass soundClass = nullptr;
    std::optional<std::string> assetId;

    EmbeddedSound() = default;
    // A null pointer gives an empty value, as does a null C string below.
    EmbeddedSound(std::nullptr_t) {}
    // Only shared pointers to kit sound subclasses convert; the pointer is held as a base pointer.
    template <class S, std::enable_if_t<std::is_base_of_v<kit::Sound, S>, int> = 0>
    EmbeddedSound(const std::shared_ptr<S>& s) : sound(s) {}
    EmbeddedSound(SoundClass c) : soundClass(c) {}
    EmbeddedSound(const char* id) {
        if (id) assetId = id;
    }
    EmbeddedSound(std::string id) : assetId(std::move(id)) {}

    // The class value of S.
    template <class S>
    static EmbeddedSound of() {
        // The lambda captures nothing, so it converts to a plain function pointer, one for each S.
        return EmbeddedSound(static_cast<SoundClass>([]() -> std::shared_ptr<kit::Sound> {
            return std::make_shared<S>();
        }));
    }
    // True when nothing was given; loadEmbedded then loads no sound.
    bool isNull() const { return !sound && !soundClass && !assetId; }
};

class NyxSound : public NyxBasic {
public:
    static void registerClass();
    std::function<void()> onComplete;
    bool autoDestroy = false;
    // These are channel peaks divided by the applied volume, written by update, and 0 when that
    // volume is 0.
    double amplitudeRight = 0;
    double amplitudeLeft = 0;
    double amplitude = 0;
    std::optional<std::string> artist;
    std::optional<std::string> name;
    bool survive = false;
    // World position, compared with the target's by proximity.
    double y = 0;
    double x = 0;

    NyxSound();
    ~NyxSound() override;

    void update() override;
    void kill() override;
    void destroy() override;

    virtual void setPosition(double X = 0, double Y = 0);
    virtual void onFocusLost();
    virtual void onFocus();
    virtual void gotID3(kit::Event& event);
    virtual void cleanup(bool destroySound, bool resetPosition = true, bool resetFading = true);
    virtual void stopped(kit::Event* event = nullptr);
    virtual void startSound(double Position);
    virtual void updateTransform();
    virtual double getActualVolume();
    virtual double set_volume(double Volume);
    virtual double get_volume() const { return _volume; }
    virtual bool get_playing() const { return _channel != nullptr; }
    virtual void fadeIn(double Duration, double From = 0, double To = 1);
    virtual void fadeOut(double Duration, double To = 0);
    virtual void stop();
    virtual void pause();
    virtual void resume();
    virtual void play(bool ForceRestart = false);
    virtual std::shared_ptr<NyxSound> proximity(double X, double Y,
                                                const std::shared_ptr<NyxObject>& TargetObject,
                                                double Radius, bool Pan = true);
    virtual std::shared_ptr<NyxSound> loadStream(const std::string& SoundURL, bool Looped = false,
                                                 bool AutoDestroy = false,
                                                 std::function<void()> OnComplete = nullptr);
    virtual std::shared_ptr<NyxSound> loadEmbedded(const EmbeddedSound& EmbeddedSound,
                                                   bool Looped = false, bool AutoDestroy = false,
                                                   std::function<void()> OnComplete = nullptr);
    virtual void reset();
    virtual double set_pan(double Pan);
    virtual double get_pan() const;

    // Read-only views for tests and owners.
    bool get_paused() const { return _paused; }
    bool get_looped() const { return _looped; }
    double get_position() const { return _position; }
    const std::shared_ptr<kit::Sound>& get_sound() const { return _sound; }
    const std::shared_ptr<kit::SoundChannel>& get_channel() const { return _channel; }
    const std::shared_ptr<kit::SoundTransform>& get_transform() const { return _transform; }
    const std::shared_ptr<NyxObject>& get_target() const { return _target; }

    // The repeat count asked of the kit for a looped sound started from 0.
    static constexpr int LOOP_REPEATS = 9999;

private:
    void unlistenChannel();

    // Whether the sound was already paused when the focus went; onFocus then leaves it paused.
    bool _alreadyPaused = false;
    bool _proximityPan = false;
    double _radius = 0;
    std::shared_ptr<NyxObject> _target;
    bool _looped = false;
    // The proximity factor, 0 to 1, rewritten by each update; it is 1 when there is no target.
    double _volumeAdjust = 1.0;
    double _volume = 1.0;
    // The channel position from the last update or pause; resume starts from it.
    double _position = 0;
    bool _paused = false;
    std::shared_ptr<kit::SoundTransform> _transform;
    std::shared_ptr<kit::SoundChannel> _channel;
    std::shared_ptr<kit::Sound> _sound;
    // Listener ids; 0 means none is registered.
    kit::ListenerId _completeListener = 0;
    kit::ListenerId _id3Listener = 0;
};

}  // namespace nyx::system
