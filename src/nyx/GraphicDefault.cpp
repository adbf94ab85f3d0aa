#include "nyx/GraphicDefault.h"

namespace nyx {

GraphicDefault::~GraphicDefault() = default;

static const bool _reflected =
    util::NyxReflect::define<GraphicDefault>("nyx._NyxSprite.GraphicDefault").factory<int, int>().done();

}  // namespace nyx
