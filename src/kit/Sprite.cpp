/*
 * Hands the sprite's own drawing, bounds and hit tests to the Graphics object the constructor
 * creates, so _graphics is never null.
 */
#include "kit/Sprite.h"

#include "kit/Render.h"

namespace kit {

Sprite::Sprite() : _graphics(std::make_unique<Graphics>()) {}

void Sprite::collectContent(RenderCollector& out, const RenderState& state) const {
    out.addGraphics(*_graphics, this, state);
}

bool Sprite::contentBounds(Rectangle& out) const { return _graphics->getBounds(out); }

bool Sprite::hitTestContent(double localX, double localY) const { return _graphics->hitTest(localX, localY); }

}  // namespace kit
