/*
 * Plays a sprite animation over a shared list of frame indices. update adds elapsed seconds and
 * steps curFrame once per delay. set_curFrame clamps or randomises the position and hands the
 * listed index to set_curIndex, which changes the sprite only while this animation is its
 * controller's current one. play and stop set the paused and finished flags that update checks
 * first.
 */
#include "nyx/animation/NyxAnimation.h"

#include "nyx/NyxG.h"
#include "nyx/util/NyxRandom.h"

namespace nyx::animation {

NyxAnimation::NyxAnimation(const std::shared_ptr<NyxAnimationController>& Parent, std::string Name,
                           NyxFrameList Frames, int32_t FrameRate, bool Looped)
    : NyxBaseAnimation(Parent, std::move(Name)) {
    set_frameRate(FrameRate);
    _frames = std::move(Frames);
    looped = Looped;
}

int32_t NyxAnimation::get_numFrames() const {
    return _frames ? static_cast<int32_t>(_frames->size()) : 0;
}

int32_t NyxAnimation::set_frameRate(int32_t rate) {
    delay = 0;
    frameRate = rate;
    // A rate of 10 gives a delay of 0.1 s; a rate of 0 or less leaves delay at 0, which update
    // treats as never advancing.
    if (rate > 0) delay = 1.0 / rate;
    return rate;
}

int32_t NyxAnimation::set_curFrame(int32_t position) {
    const int32_t n = get_numFrames();
    if (position >= 0) {
        if (!looped && position >= n) {
            finished = true;
            curFrame = n - 1;
        } else {
            curFrame = position;
        }
    } else {
        curFrame = util::NyxRandom::intRanged(0, n - 1);
    }
    // A looped position past the end, such as 7 in a 5-frame list, or an empty list, shows index 0
    // rather than reading outside the list.
    const bool inList = curFrame >= 0 && curFrame < n;
    set_curIndex(inList ? (*_frames)[static_cast<size_t>(curFrame)] : 0);
    return position;
}

void NyxAnimation::stop() {
    finished = true;
    paused = true;
}

void NyxAnimation::restart() { play(true, 0); }

void NyxAnimation::play(bool force, int32_t frame) {
    if (!force && (looped || !finished)) {
        paused = false;
        finished = false;
        set_curFrame(curFrame);
        return;
    }
    const int32_t n = get_numFrames();
    paused = false;
    _frameTimer = 0;
    // Finished at once when it cannot advance or starts on the last frame: 4 frames played from
    // frame 3 is finished immediately.
    finished = delay <= 0 || frame == n - 1;
    if (frame < 0) {
        set_curFrame(util::NyxRandom::intRanged(0, n - 1));
    } else if (frame < n) {
        set_curFrame(frame);
    } else {
        set_curFrame(0);
    }
}

std::shared_ptr<NyxBaseAnimation> NyxAnimation::clone(const std::shared_ptr<NyxAnimationController>& newParent) {
    return std::make_shared<NyxAnimation>(newParent, name, _frames, frameRate, looped);
}

void NyxAnimation::update() {
    if (delay <= 0 || (!looped && finished) || paused) return;
    _frameTimer += NyxG::elapsed;
    // Catches up several frames after a long step: with delay 0.1 and a timer of 0.35 it steps
    // three times and keeps 0.05.
    while (_frameTimer > delay) {
        _frameTimer -= delay;
        // A non-looped animation steps past the end instead, which set_curFrame turns into
        // finished on the last frame.
        if (looped && curFrame == get_numFrames() - 1) {
            set_curFrame(0);
        } else {
            set_curFrame(curFrame + 1);
        }
    }
}

void NyxAnimation::destroy() {
    _frames = nullptr;
    name.clear();
    NyxBaseAnimation::destroy();
}

}  // namespace nyx::animation
