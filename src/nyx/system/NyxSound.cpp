/*
 * Drives one sound through loading, playing, pausing and stopping on top of a kit sound and its
 * channel. A load method sets _sound and exists, and play goes through startSound, which opens a
 * channel and listens for its completion. A non-null _channel is what counts as playing. Each
 * update reads the channel position and recomputes volume and pan from the proximity target, the
 * sound's own volume and the front-end's settings. Stopping, pausing, killing and completion all
 * go through cleanup, which drops the channel; only cleanup(true) resets the whole sound.
 */
#include "nyx/system/NyxSound.h"

#include <cmath>

#include "kit/Assets.h"
#include "kit/URLRequest.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/tweens/NyxTween.h"

namespace nyx::system {

// Not a number becomes `ifNaN`: a NaN volume or pan would spread through the whole mix.
static double clampTo(double v, double lo, double hi, double ifNaN) {
    if (std::isnan(v)) return ifNaN;
    return v < lo ? lo : (v > hi ? hi : v);
}

NyxSound::NyxSound() {
    _volumeAdjust = 1.0;
    _alreadyPaused = false;
    // reset also runs destroy, so a new sound starts with exists false and a fresh transform.
    reset();
}

// Listeners capture this sound; they must go before it does.
NyxSound::~NyxSound() {
    unlistenChannel();
    if (_sound && _id3Listener) _sound->removeEventListener(kit::Event::ID3, _id3Listener);
}

void NyxSound::unlistenChannel() {
    // Not playing: there is no listener to remove and nothing to stop.
    if (!_channel) return;
    if (_completeListener) _channel->removeEventListener(kit::Event::SOUND_COMPLETE, _completeListener);
    _completeListener = 0;
    _channel->stop();
    _channel = nullptr;
}

void NyxSound::reset() {
    destroy();
    x = 0;
    y = 0;
    _paused = false;
    _position = 0;
    _looped = false;
    _volume = 1.0;
    _volumeAdjust = 1.0;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    visible = false;
    amplitude = 0;
    amplitudeLeft = 0;
    amplitudeRight = 0;
    autoDestroy = false;
    // destroy at the start of reset dropped the transform, so a new one is made here.
    if (!_transform) _transform = std::make_shared<kit::SoundTransform>(1, 0);
    _transform->pan = 0;
}

void NyxSound::destroy() {
    // With no transform, updateTransform and set_pan do nothing until reset makes one.
    _transform = nullptr;
    exists = false;
    active = false;
    _target = nullptr;
    name = std::nullopt;
    artist = std::nullopt;
    unlistenChannel();
    if (_sound) {
        if (_id3Listener) _sound->removeEventListener(kit::Event::ID3, _id3Listener);
        _id3Listener = 0;
        _sound = nullptr;
    }
    onComplete = nullptr;
    NyxBasic::destroy();
}

void NyxSound::update() {
    if (!get_playing()) return;
    _position = _channel->get_position();
    double factor = 1;
    // Example: a target 30 units away with radius 100 gives factor 0.7. Beyond the radius, or at
    // any distance with radius 0, the factor is 0.
    if (_target) {
        const double dx = _target->x - x, dy = _target->y - y;
        // With radius 0 and the target on the sound, 0/0 counts as no distance: full volume,
        // centred.
        factor = 1 - clampTo(std::sqrt(dx * dx + dy * dy) / _radius, 0, 1, 0);
        // The pan is positive when the sound is right of the target: sound at x 50, target at 0,
        // radius 100 gives 0.5.
        if (_proximityPan) _transform->pan = clampTo((x - _target->x) / _radius, -1, 1, 0);
    }
    _volumeAdjust = factor;
    updateTransform();
    // Peaks are divided by the applied volume so that amplitude follows the source, not the
    // loudness: a peak of 0.14 at volume 0.28 reads 0.5. At volume 0 this would divide by zero, so
    // all three read 0.
    if (_transform->volume > 0) {
        amplitudeLeft = _channel->get_leftPeak() / _transform->volume;
        amplitudeRight = _channel->get_rightPeak() / _transform->volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitudeLeft = amplitudeRight = amplitude = 0;
    }
}

void NyxSound::kill() {
    NyxBasic::kill();
    // Keeps the loaded sound but stops the channel and rewinds.
    cleanup(false, true, true);
}

void NyxSound::setPosition(double X, double Y) {
    x = X;
    y = Y;
}

void NyxSound::onFocusLost() {
    // Remembers a pause made before the focus went, so that onFocus does not resume it.
    _alreadyPaused = _paused;
    pause();
}

void NyxSound::onFocus() {
    if (!_alreadyPaused) resume();
}

void NyxSound::gotID3(kit::Event&) {
    if (!_sound) return;
    name = _sound->get_id3().songName;
    artist = _sound->get_id3().artist;
    if (_id3Listener) _sound->removeEventListener(kit::Event::ID3, _id3Listener);
    // The metadata is read once; later ID3 events are not handled.
    _id3Listener = 0;
}

void NyxSound::cleanup(bool destroySound, bool resetPosition, bool) {
    // reset clears the sound, target, callback and transform, so nothing more is needed.
    if (destroySound) {
        reset();
        return;
    }
    unlistenChannel();
    active = false;
    // Without the rewind, _position and _paused stay as pause left them, and resume continues from
    // there.
    if (resetPosition) {
        _position = 0;
        _paused = false;
    }
}

void NyxSound::stopped(kit::Event*) {
    // Copied: the callback may reload or reset this sound.
    if (auto callback = onComplete) callback();
    // A looped sound starts again from 0 through play, which gives it a fresh run of repeats.
    if (_looped) {
        cleanup(false, true, true);
        play();
    } else {
        cleanup(autoDestroy, true, true);
    }
}

void NyxSound::startSound(double Position) {
    // Only a start from 0 asks for LOOP_REPEATS repeats. A looped sound resumed mid-way plays to
    // its end once, and stopped then restarts it from 0.
    const int loops = (_looped && Position == 0) ? LOOP_REPEATS : 0;
    _position = Position;
    _paused = false;
    // No audio loaded: nothing to play, as when the kit gives no channel.
    _channel = _sound ? _sound->play(_position, loops, _transform) : nullptr;
    if (!_channel) {
        // With exists false, play does nothing more until the sound is loaded again.
        exists = false;
    } else {
        _completeListener = _channel->addEventListener(kit::Event::SOUND_COMPLETE,
                                                       [this](kit::Event& e) { stopped(&e); });
    }
    active = _channel != nullptr;
}

void NyxSound::updateTransform() {
    if (!_transform) return;
    const auto& front = NyxG::sound;
    const double global = front ? front->volume : 1;
    const double mute = (front && front->muted) ? 0 : 1;
    // Example: global 0.8, not muted, volume 0.5 and proximity factor 0.7 give 0.28. A playing
    // channel takes the new transform at once.
    _transform->volume = clampTo(mute * global * _volume * _volumeAdjust, 0, 1, 0);
    if (_channel) _channel->set_soundTransform(_transform);
}

double NyxSound::getActualVolume() { return _volume * _volumeAdjust; }

double NyxSound::set_volume(double Volume) {
    _volume = clampTo(Volume, 0, 1, 0);
    updateTransform();
    return _volume;
}

void NyxSound::fadeIn(double Duration, double From, double To) {
    set_volume(From);
    fadeOut(Duration, To);
}

void NyxSound::fadeOut(double Duration, double To) {
    // The tween sets "volume" by name, which reaches set_volume through the property registered in
    // registerClass, so each step also updates the channel.
    tweens::NyxTween::singleVar(std::static_pointer_cast<NyxSound>(shared_from_this()), "volume", To,
                                Duration, nullptr);
}

void NyxSound::stop() { cleanup(autoDestroy, true, true); }

void NyxSound::pause() {
    if (!get_playing()) return;
    // The position is taken before cleanup drops the channel.
    _position = _channel->get_position();
    _paused = true;
    cleanup(false, false, false);
}

void NyxSound::resume() {
    if (_paused) startSound(_position);
}

void NyxSound::play(bool ForceRestart) {
    // exists is false before any load and after startSound found no channel.
    if (!exists) return;
    // ForceRestart rewinds first; without it, a sound that is already playing goes on untouched.
    if (ForceRestart) cleanup(false, true, true);
    else if (get_playing()) return;
    if (_paused) resume();
    else startSound(0);
}

std::shared_ptr<NyxSound> NyxSound::proximity(double X, double Y, const std::shared_ptr<NyxObject>& TargetObject,
                                              double Radius, bool Pan) {
    x = X;
    y = Y;
    _target = TargetObject;
    _proximityPan = Pan;
    _radius = Radius;
    // Returns itself so that calls can be chained.
    return std::static_pointer_cast<NyxSound>(shared_from_this());
}

std::shared_ptr<NyxSound> NyxSound::loadStream(const std::string& SoundURL, bool Looped, bool AutoDestroy,
                                               std::function<void()> OnComplete) {
    // cleanup(true) resets the whole sound, dropping any earlier sound, target, position and
    // callback.
    cleanup(true);
    _sound = std::make_shared<kit::Sound>();
    // The listener is added before load so that metadata arriving during loading is caught.
    _id3Listener = _sound->addEventListener(kit::Event::ID3, [this](kit::Event& e) { gotID3(e); });
    _sound->load(kit::URLRequest(SoundURL));
    _looped = Looped;
    autoDestroy = AutoDestroy;
    updateTransform();
    exists = true;
    onComplete = std::move(OnComplete);
    return std::static_pointer_cast<NyxSound>(shared_from_this());
}

std::shared_ptr<NyxSound> NyxSound::loadEmbedded(const EmbeddedSound& Embedded, bool Looped, bool AutoDestroy,
                                                 std::function<void()> OnComplete) {
    cleanup(true);
    // The first field that is set wins: sound, then class, then asset id. When none is set, _sound
    // stays empty but exists is still set; the first play then finds no channel and clears exists.
    if (Embedded.sound) _sound = Embedded.sound;
    else if (Embedded.soundClass) _sound = Embedded.soundClass();
    else if (Embedded.assetId) _sound = kit::Assets::getSound(*Embedded.assetId);
    _looped = Looped;
    autoDestroy = AutoDestroy;
    updateTransform();
    exists = true;
    onComplete = std::move(OnComplete);
    return std::static_pointer_cast<NyxSound>(shared_from_this());
}

double NyxSound::set_pan(double Pan) {
    if (_transform) _transform->pan = clampTo(Pan, -1, 1, 0);
    return Pan;
}

double NyxSound::get_pan() const { return _transform ? _transform->pan : 0; }

void NyxSound::registerClass() {
    // Exposes these members by name; the volume fades depend on the "volume" property.
    util::NyxReflect::define<NyxSound, NyxBasic>("nyx.system.NyxSound")
        .factory<>()
        .property("volume", &NyxSound::get_volume, &NyxSound::set_volume)
        .property("pan", &NyxSound::get_pan, &NyxSound::set_pan)
        .field("survive", &NyxSound::survive)
        .field("autoDestroy", &NyxSound::autoDestroy)
        .field("x", &NyxSound::x)
        .field("y", &NyxSound::y)
        .method("play", &NyxSound::play)
        .method("pause", &NyxSound::pause)
        .method("resume", &NyxSound::resume)
        .method("stop", &NyxSound::stop)
        .done();
}

}  // namespace nyx::system
