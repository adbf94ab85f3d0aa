#pragma once
// A display object that only shows vector graphics; never a mouse target itself.
#include <memory>

#include "kit/DisplayObject.h"
#include "kit/Graphics.h"

namespace kit {

class Shape : public DisplayObject {
public:
    Shape();

    Graphics& get_graphics() const { return *_graphics; }

    void collectContent(RenderCollector& out, const RenderState& state) const override;
    bool contentBounds(Rectangle& out) const override;
    bool hitTestContent(double localX, double localY) const override;

private:
    std::unique_ptr<Graphics> _graphics;
};

}  // namespace kit
