/*
 * The sprite's content comes from one Graphics it owns for its whole life; buttonMode and
 * useHandCursor are only stored here, with the hand cursor on by default.
 */
#pragma once
// A container with its own vector graphics, drawn under its children.
#include <memory>

#include "kit/DisplayObjectContainer.h"
#include "kit/Graphics.h"

namespace kit {

class Sprite : public DisplayObjectContainer {
public:
    Sprite();

    // Gives a writable reference even from a const sprite, since the Graphics sits behind a
    // pointer.
    Graphics& get_graphics() const { return *_graphics; }
    bool get_buttonMode() const { return _buttonMode; }
    void set_buttonMode(bool v) { _buttonMode = v; }
    bool get_useHandCursor() const { return _useHandCursor; }
    void set_useHandCursor(bool v) { _useHandCursor = v; }

    void collectContent(RenderCollector& out, const RenderState& state) const override;
    bool contentBounds(Rectangle& out) const override;
    bool hitTestContent(double localX, double localY) const override;

private:
    std::unique_ptr<Graphics> _graphics;
    bool _buttonMode = false;
    bool _useHandCursor = true;
};

}  // namespace kit
