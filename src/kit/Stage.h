#pragma once
// The root of the display list: the window's drawing area. Lib makes it, keeps its size,
// frame rate and display state in step with the window, and renders it every frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/DisplayObjectContainer.h"

namespace kit {

namespace StageAlign {
inline constexpr const char* TOP = "T";
inline constexpr const char* TOP_LEFT = "TL";
inline constexpr const char* TOP_RIGHT = "TR";
inline constexpr const char* LEFT = "L";
inline constexpr const char* RIGHT = "R";
inline constexpr const char* BOTTOM = "B";
inline constexpr const char* BOTTOM_LEFT = "BL";
inline constexpr const char* BOTTOM_RIGHT = "BR";
}  // namespace StageAlign

namespace StageScaleMode {
inline constexpr const char* NO_SCALE = "noScale";
inline constexpr const char* SHOW_ALL = "showAll";
inline constexpr const char* EXACT_FIT = "exactFit";
inline constexpr const char* NO_BORDER = "noBorder";
}  // namespace StageScaleMode

namespace StageDisplayState {
inline constexpr const char* NORMAL = "normal";
inline constexpr const char* FULL_SCREEN = "fullScreen";
inline constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
}  // namespace StageDisplayState

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, uint32_t color = 0xFFFFFF);
    // Takes its children off the stage: everything on it hears "removedFromStage".
    ~Stage() override;

    int get_stageWidth() const { return _stageWidth; }
    int get_stageHeight() const { return _stageHeight; }
    // Called by Lib when the window's drawing area changes (it dispatches "resize" itself).
    void setStageSize(int width, int height);

    const std::string& get_align() const { return _align; }
    void set_align(const std::string& v) { _align = v; }
    const std::string& get_scaleMode() const { return _scaleMode; }
    void set_scaleMode(const std::string& v) { _scaleMode = v; }
    double get_frameRate() const { return _frameRate; }
    // Values of 0 or less (or NaN) are ignored.
    void set_frameRate(double v);
    const std::string& get_displayState() const { return _displayState; }
    // Unknown texts are ignored; Lib's handler (when set) switches the window.
    void set_displayState(const std::string& v);
    // The background colour, 0xRRGGBB.
    uint32_t get_color() const { return _color; }
    void set_color(uint32_t v) { _color = v & 0xFFFFFF; }
    const std::shared_ptr<InteractiveObject>& get_focus() const { return _focus; }
    void set_focus(std::shared_ptr<InteractiveObject> v) { _focus = std::move(v); }

    // The topmost visible object under the stage point that can be a mouse target: children
    // of containers with mouseChildren false count as the container, objects with
    // mouseEnabled false are passed over. The stage itself when nothing else is hit.
    std::shared_ptr<InteractiveObject> hitTest(double x, double y);

    // The pointer's last stage position (kept by the input translation).
    double pointerX() const { return _pointerX; }
    double pointerY() const { return _pointerY; }
    void setPointer(double x, double y) { _pointerX = x; _pointerY = y; }

    // Set by Lib: asked to apply a new display state.
    std::function<void(const std::string&)> onDisplayStateChange;

private:
    static void _forget(DisplayObject& obj);

    int _stageWidth;
    int _stageHeight;
    std::string _align;
    std::string _scaleMode = StageScaleMode::SHOW_ALL;
    double _frameRate = 60;
    std::string _displayState = StageDisplayState::NORMAL;
    uint32_t _color;
    std::shared_ptr<InteractiveObject> _focus;
    double _pointerX = 0, _pointerY = 0;
};

}  // namespace kit
