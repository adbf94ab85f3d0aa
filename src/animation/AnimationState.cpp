/*
 * Tracks playback of one animation: each getCurrentFrame call counts a step and, every frameRate
 * steps, moves to the next tile id, wrapping to the first.
 */
#include "animation/AnimationState.h"

#include <cstddef>
#include <utility>

namespace animation {

AnimationState::AnimationState(std::vector<int32_t> Frames, int32_t FrameRate)
    : frameRate(FrameRate), frames(std::move(Frames)) {}

void AnimationState::setCurrentFrame(int32_t value) {
    currentFrame = value;
    frameCounter = 0;
}

int32_t AnimationState::getCurrentFrame() {
    frameCounter += 1;
    if (frameCounter >= frameRate) {
        frameCounter = 0;
        currentFrame += 1;
        if (currentFrame >= static_cast<int32_t>(frames.size())) currentFrame = 0;
    }
    // Covers an empty list and an index set out of range by setCurrentFrame.
    if (currentFrame < 0 || currentFrame >= static_cast<int32_t>(frames.size())) return 0;
    return frames[static_cast<size_t>(currentFrame)];
}

}  // namespace animation
