#pragma once
// Turns SDL's input events into kit events: keys and focus to the stage, mouse events to
// the display object under the pointer (or the stage), touches, and game pads, which it
// opens as they are connected.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kit/EventDispatcher.h"

union SDL_Event;
struct _SDL_Joystick;
struct _SDL_GameController;

namespace kit {

class MouseEvent;

class Input {
public:
    // What lies under a stage point: the object that receives mouse events there (null for
    // the stage) and the point in that object's own space.
    struct Hit {
        std::shared_ptr<EventDispatcher> target;
        double localX = 0;
        double localY = 0;
    };
    using HitTest = std::function<Hit(double stageX, double stageY)>;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The receiver of key, focus and touch events, and of mouse events nothing else takes.
    void set_stage(std::shared_ptr<EventDispatcher> stage) { _stage = std::move(stage); }
    void set_hitTest(HitTest hitTest) { _hitTest = std::move(hitTest); }
    // Window pixels map linearly onto the stage; touches arrive as fractions of the window.
    void set_viewport(int windowWidth, int windowHeight, double stageWidth, double stageHeight);

    // Translates and dispatches one SDL event; false when it is not an input event.
    bool handle(const SDL_Event& event);
    // Handles every event SDL has queued, in arrival order (Lib::runFrame does this itself).
    void pumpEvents();

    // Closes every opened game pad.
    void closeDevices();
    int get_numDevices() const { return static_cast<int>(_pads.size()); }
    // The pointer in stage pixels, as last seen.
    double get_mouseX() const { return _mouseX; }
    double get_mouseY() const { return _mouseY; }

    // Legacy key code of an SDL key (layout-aware), falling back to the key's position for
    // letters and digits of layouts without Latin letters; 0 for keys the table lacks.
    static int keyCode(std::int32_t sdlKey, int sdlScancode);

private:
    struct Pad {
        int device = 0;
        _SDL_Joystick* joystick = nullptr;
        _SDL_GameController* controller = nullptr;
        std::vector<double> axes;
        bool dpad[4] = {false, false, false, false};  // up, down, left, right
    };

    void dispatchTo(EventDispatcher* target, Event& event);
    void dispatchToStage(Event& event);
    void handleKey(const SDL_Event& event);
    void handleMouseButton(const SDL_Event& event);
    void handleMouseMotion(const SDL_Event& event);
    void handleMouseWheel(const SDL_Event& event);
    void handleTouch(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void openDevice(int deviceIndex);
    void closeDevice(std::int32_t instanceId);
    Pad* padOf(std::int32_t instanceId, bool controller);
    // Stores an axis value and announces it when it changed.
    void moveAxis(Pad& pad, int axis, int rawValue);
    // A mouse event at the pointer, to the object under it (or to at's target). A pointer
    // event that finds another object under the pointer first tells the one left
    // ("mouseOut") and the one entered ("mouseOver").
    Hit dispatchMouse(const char* type, int delta = 0, const Hit* at = nullptr);
    // "mouseOut" to the object the pointer was over, then "mouseOver" to hit's target.
    void cross(const Hit& hit);
    MouseEvent mouseEvent(const char* type, double localX, double localY, int delta = 0) const;
    Hit hitAt(double stageX, double stageY);

    std::shared_ptr<EventDispatcher> _stage;
    HitTest _hitTest;
    double _scaleX = 1;
    double _scaleY = 1;
    double _stageWidth = 0;
    double _stageHeight = 0;
    double _mouseX = 0;
    double _mouseY = 0;
    bool _leftDown = false;
    // The object the pointer is over; not kept alive for it.
    std::weak_ptr<EventDispatcher> _over;
    // Where each button went down, for the click that follows its release there.
    std::weak_ptr<EventDispatcher> _pressTarget[3];
    bool _pressOnStage[3] = {false, false, false};
    std::map<std::int32_t, Pad> _pads;          // by SDL instance id
    std::map<std::int64_t, int> _touchPoints;   // SDL finger id -> touch point id
    int _primaryTouch = -1;
};

}  // namespace kit
