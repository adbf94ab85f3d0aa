/*
 * Registers the built-in button picture under its name, constructible from a width and a height.
 */
#include "nyx/ui/GraphicButton.h"

namespace nyx::ui {

GraphicButton::~GraphicButton() = default;

void GraphicButton::registerClass() {
    util::NyxReflect::define<GraphicButton>("nyx.ui._NyxTypedButton.GraphicButton").factory<int, int>().done();
}

}  // namespace nyx::ui
