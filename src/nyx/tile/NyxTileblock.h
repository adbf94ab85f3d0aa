#pragma once
// A solid block: an immovable, inactive sprite whose picture can be filled with randomly
// chosen tiles of a sheet, some cells left empty.
#include <cstdint>
#include <memory>

#include "nyx/NyxSprite.h"

namespace nyx::tile {

class NyxTileblock : public NyxSprite {
public:
    static void registerClass();
    // A transparent picture of Width x Height.
    NyxTileblock(int32_t X, int32_t Y, int32_t Width, int32_t Height);
    ~NyxTileblock() override = default;

    // Each cell draws one number from the engine's generator, row by row; a cell stays empty
    // with a chance of about Empties / (frames + Empties). The block grows to whole tiles.
    virtual std::shared_ptr<NyxTileblock> loadTiles(const util::loaders::GraphicSource& TileGraphic,
                                                    int32_t TileWidth = 0, int32_t TileHeight = 0,
                                                    int32_t Empties = 0);
};

}  // namespace nyx::tile
