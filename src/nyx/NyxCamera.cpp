#include "nyx/NyxCamera.h"

#include "nyx/NyxG.h"

namespace nyx {

double NyxCamera::defaultZoom = 1;

static const bool _reflected =
    util::NyxReflect::define<NyxCamera, NyxBasic>("nyx.NyxCamera").factory<>().done();

NyxCamera::NyxCamera(double X, double Y, int32_t Width, int32_t Height, double Zoom)
    : x(X), y(Y), width(Width), height(Height), zoom(Zoom) {
    if (zoom == 0) zoom = defaultZoom;
    if (width <= 0) width = kit::toInt(NyxG::width / zoom);
    if (height <= 0) height = kit::toInt(NyxG::height / zoom);
}

void NyxCamera::destroy() {
    NyxBasic::destroy();
    scroll = nullptr;
}

}  // namespace nyx
