#pragma once
// A timed animation over a list of sprite frame indices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nyx/animation/NyxBaseAnimation.h"

namespace nyx::animation {

// Frame lists are shared, not copied: an animation keeps the very list it was given.
using NyxFrameList = std::shared_ptr<std::vector<int32_t>>;

class NyxAnimation : public NyxBaseAnimation {
public:
    // Seconds gathered toward the next frame step.
    double _frameTimer = 0;
    // Null once destroyed.
    NyxFrameList _frames;
    bool looped = true;
    bool paused = true;
    bool finished = true;
    // Seconds per frame; 0 (a rate of 0 or less) never advances.
    double delay = 0;
    // Position in _frames of the frame shown; write through set_curFrame.
    int32_t curFrame = 0;
    // Write through set_frameRate.
    int32_t frameRate = 0;

    // Starts paused and finished: nothing is shown until it is played.
    NyxAnimation(const std::shared_ptr<NyxAnimationController>& parent, std::string name,
                 NyxFrameList frames, int32_t frameRate = 0, bool looped = true);
    ~NyxAnimation() override = default;

    virtual int32_t get_numFrames() const;
    // A negative position picks a random one; a position past the end finishes a
    // non-looping animation on its last frame.
    virtual int32_t set_curFrame(int32_t position);
    virtual int32_t set_frameRate(int32_t rate);
    virtual void stop();
    virtual void restart();
    // Without force a looped or unfinished animation continues where it stood.
    virtual void play(bool force = false, int32_t frame = 0);

    std::shared_ptr<NyxBaseAnimation> clone(const std::shared_ptr<NyxAnimationController>& newParent) override;
    // Steps frames by NyxG::elapsed; a timer exactly equal to delay does not step.
    void update() override;
    void destroy() override;
};

}  // namespace nyx::animation
