/*
 * Releasing a frame clears its name and drops its three geometry objects.
 */
#include "nyx/util/loaders/TextureAtlasFrame.h"

namespace nyx::util::loaders {

void TextureAtlasFrame::destroy() {
    name.clear();
    frame = nullptr;
    sourceSize = nullptr;
    offset = nullptr;
}

}  // namespace nyx::util::loaders
