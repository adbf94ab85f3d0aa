#include "nyx/tile/NyxTilemap.h"

#include "nyx/system/NyxCollisionType.h"

namespace nyx::tile {

static const bool _reflected =
    util::NyxReflect::define<NyxTilemap, NyxObject>("nyx.tile.NyxTilemap").factory<>().done();

NyxTilemap::NyxTilemap() {
    collisionType = system::NyxCollisionType::TILEMAP;
    immovable = true;
    moves = false;
}

bool NyxTilemap::overlapsWithCallback(const std::shared_ptr<NyxObject>&, const ProcessCallback&, bool,
                                      const std::shared_ptr<util::NyxPoint>&) {
    return false;
}

bool NyxTilemap::overlaps(const std::shared_ptr<NyxBasic>&, bool, const std::shared_ptr<NyxCamera>&) {
    return false;
}

bool NyxTilemap::overlapsAt(double, double, const std::shared_ptr<NyxBasic>&, bool,
                            const std::shared_ptr<NyxCamera>&) {
    return false;
}

}  // namespace nyx::tile
