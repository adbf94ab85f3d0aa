#pragma once
// One mouse button on the key-state scale, plus FAST_PRESS_RELEASE for a click that went down
// and up before an update saw it. Its release (seen by an update) makes a swipe.
#include <cstdint>
#include <memory>

#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxPoint.h"

namespace kit {
class MouseEvent;
}

namespace nyx::input::mouse {

class NyxMouseButton : public interfaces::INyxDestroyable {
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;

    static constexpr int32_t FAST_PRESS_RELEASE = -2;
    static constexpr int32_t JUST_RELEASED = -1;
    static constexpr int32_t RELEASED = 0;
    static constexpr int32_t PRESSED = 1;
    static constexpr int32_t JUST_PRESSED = 2;

    // NyxG::game->ticks at the update that last saw the button go down.
    double _justPressedTimeInTicks = 0;
    // The mouse's screen position at that update; the start point of the button's swipes.
    std::shared_ptr<util::NyxPoint> _justPressedPosition;
    int32_t _ID;
    int32_t last = RELEASED;
    int32_t current = RELEASED;

    explicit NyxMouseButton(int32_t ID);
    ~NyxMouseButton() override = default;

    virtual bool justReleased() const;
    virtual bool justPressed() const;
    virtual bool pressed() const;
    virtual void reset();
    // The event is not read; it may be null.
    virtual void onUp(kit::MouseEvent* event = nullptr);
    virtual void onDown(kit::MouseEvent* event = nullptr);
    void destroy() override;
    // Ages the state once per step and notes the press position or makes the swipe; reads
    // NyxG::mouse, whose screen position its update has just computed.
    virtual void update();
};

}  // namespace nyx::input::mouse
