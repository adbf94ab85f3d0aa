#pragma once
// Minimal camera: a view of the world with the fields the frame loop, the scale modes and
// the object model read. Following, effects and drawing arrive with the rendering side.
#include <cstdint>
#include <memory>

#include "kit/Num.h"
#include "nyx/NyxBasic.h"
#include "nyx/util/NyxPoint.h"

namespace nyx {

class NyxCamera : public NyxBasic {
public:
    static double defaultZoom;

    double x = 0;
    double y = 0;
    int32_t width = 0;
    int32_t height = 0;
    double zoom = 1;
    std::shared_ptr<util::NyxPoint> scroll = std::make_shared<util::NyxPoint>();
    int32_t bgColor = kit::fromBits(0xFF000000u);
    bool useBgAlphaBlending = false;

    // A width, height or zoom of 0 takes the game size and the default zoom.
    explicit NyxCamera(double X = 0, double Y = 0, int32_t Width = 0, int32_t Height = 0,
                       double Zoom = 0);
    ~NyxCamera() override = default;

    // The display sprite's scale, which is the zoom here.
    virtual util::NyxPoint getScale() const { return util::NyxPoint(zoom, zoom); }
    virtual void clearDrawStack() {}
    virtual void fill(int32_t Color, bool BlendAlpha = true, double FxAlpha = 1.0) {}
    virtual void render() {}
    virtual void drawFX() {}
    void update() override {}
    void destroy() override;
};

}  // namespace nyx
