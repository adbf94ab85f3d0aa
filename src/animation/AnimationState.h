#pragma once
// One named limb animation: the tile ids of its pictures, how many steps each stays, and
// where playback stands.
#include <cstdint>
#include <vector>

namespace animation {

class AnimationState {
public:
    // Steps the current picture has been shown towards the next.
    int32_t frameCounter = 0;
    // Steps per picture; a larger number is slower.
    int32_t frameRate = 0;
    // Index into frames.
    int32_t currentFrame = 0;
    // Tile ids in playing order.
    std::vector<int32_t> frames;

    AnimationState(std::vector<int32_t> Frames, int32_t FrameRate);
    virtual ~AnimationState() = default;

    virtual void setCurrentFrame(int32_t value);
    // Advances one step, then answers the tile id shown; 0 when the index is outside the list.
    virtual int32_t getCurrentFrame();
};

}  // namespace animation
