#pragma once
// The touch device (NyxG::touches): one NyxTouch per finger in contact, keyed by the kit's
// touch-point id, in the order they began. An ended touch stays listed for two steps (so the
// same id revives it), then its record goes to a pool for the next touch of any id.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "nyx/input/StageListeners.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class TouchEvent;
}

namespace nyx::input::touch {

class NyxTouchManager : public interfaces::INyxInput, public util::Reflectable {
public:
    static void registerClass();
    using Touches = std::vector<std::shared_ptr<NyxTouch>>;

    // The kit's count of touch points, copied by the constructor.
    static int32_t maxTouchPoints;

    std::map<int32_t, std::shared_ptr<NyxTouch>> _touchesCache;
    // Ended records, reused last in, first out.
    Touches _inactiveTouches;
    Touches list;

    // Turns on the kit's touch-point mode and listens to the stage's touch events.
    NyxTouchManager();
    ~NyxTouchManager() override = default;

    void onFocusLost() override;
    void onFocus() override;
    // Updates the active touches; retires the ones that are RELEASED.
    void update() override;
    // A pooled record reset to the values, or a new one; listed.
    virtual std::shared_ptr<NyxTouch> recycle(double X, double Y, int32_t PointID);
    virtual std::shared_ptr<NyxTouch> add(const std::shared_ptr<NyxTouch>& Touch);
    virtual void handleTouchMove(kit::TouchEvent& FlashEvent);
    virtual void handleTouchEnd(kit::TouchEvent& FlashEvent);
    virtual void handleTouchBegin(kit::TouchEvent& FlashEvent);
    // Retires every touch at once.
    void reset() override;
    // The listed touches in that state, into the given list (emptied first) or a new one.
    virtual Touches justReleased(Touches* TouchArray = nullptr);
    virtual Touches justStarted(Touches* TouchArray = nullptr);
    // Drops the touches and the pool; the stage listeners stay.
    void destroy() override;
    virtual std::shared_ptr<NyxTouch> getFirst();
    virtual std::shared_ptr<NyxTouch> getByID(int32_t TouchPointID);

private:
    Touches withState(Touches* TouchArray, int32_t State) const;

    StageListeners _listeners;
};

}  // namespace nyx::input::touch
