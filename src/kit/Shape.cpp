/*
 * Gives each Shape its own Graphics and answers rendering, bounds and hit tests entirely from that
 * Graphics' commands.
 */
#include "kit/Shape.h"

#include "kit/Render.h"

namespace kit {

Shape::Shape() : _graphics(std::make_unique<Graphics>()) {}

// Vector runs and tile batches come out of the one Graphics together, in its command order.
void Shape::collectContent(RenderCollector& out, const RenderState& state) const {
    out.addGraphics(*_graphics, this, state);
}

bool Shape::contentBounds(Rectangle& out) const { return _graphics->getBounds(out); }

bool Shape::hitTestContent(double localX, double localY) const { return _graphics->hitTest(localX, localY); }

}  // namespace kit
