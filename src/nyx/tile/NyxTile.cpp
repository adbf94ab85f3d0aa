/*
 * Builds and registers a tile kind: an immovable, non-moving object at the origin that holds only
 * a weak link to its map, with visibility and collisions fixed per kind.
 */
#include "nyx/tile/NyxTile.h"

#include "nyx/tile/NyxTilemap.h"

namespace nyx::tile {

void NyxTile::registerClass() {
    util::NyxReflect::define<NyxTile, NyxObject>("nyx.tile.NyxTile")
        .field("index", &NyxTile::index)
        .field("mapIndex", &NyxTile::mapIndex)
        .done();
}

NyxTile::NyxTile(const std::shared_ptr<NyxTilemap>& Tilemap, int32_t Index, double Width, double Height,
                 bool Visible, int32_t AllowCollisions)
    : NyxObject(0, 0, Width, Height), tilemap(Tilemap), index(Index) {
    immovable = true;
    moves = false;
    callbackFunction = nullptr;
    filter = nullptr;
    visible = Visible;
    allowCollisions = AllowCollisions;
}

void NyxTile::destroy() {
    // Clearing the callback first releases whatever it captures, which may keep the map or this
    // kind alive.
    callbackFunction = nullptr;
    tilemap.reset();
    NyxObject::destroy();
}

}  // namespace nyx::tile
