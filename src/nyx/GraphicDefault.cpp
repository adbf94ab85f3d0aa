/*
 * Registers GraphicDefault by name, built through a factory taking a width and height.
 */
#include "nyx/GraphicDefault.h"

namespace nyx {

GraphicDefault::~GraphicDefault() = default;

void GraphicDefault::registerClass() {
    util::NyxReflect::define<GraphicDefault>("nyx._NyxSprite.GraphicDefault").factory<int, int>().done();
}

}  // namespace nyx
