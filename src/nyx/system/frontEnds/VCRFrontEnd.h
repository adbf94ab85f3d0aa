#pragma once
// The replay controls' pause state, read by the frame loop.

namespace nyx::system::frontEnds {

class VCRFrontEnd {
public:
    bool stepRequested = false;
    bool paused = false;

    virtual ~VCRFrontEnd() = default;
    virtual void resume();
    virtual void pause();
};

}  // namespace nyx::system::frontEnds
