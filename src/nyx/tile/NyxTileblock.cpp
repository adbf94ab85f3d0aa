/*
 * Fills a block sprite's picture with randomly chosen frames of a tile sheet. loadTiles loads the
 * sheet into a throwaway sprite and grows the block to a whole number of tiles. It then remakes or
 * clears the picture, stamps one random frame per non-empty cell row by row, and destroys the
 * helper sprite.
 */
#include "nyx/tile/NyxTileblock.h"

#include <cmath>

#include "kit/Num.h"
#include "nyx/animation/NyxAnimationController.h"
#include "nyx/util/NyxRandom.h"
#include "nyx/util/NyxSpriteUtil.h"

namespace nyx::tile {

void NyxTileblock::registerClass() {
    util::NyxReflect::define<NyxTileblock, NyxSprite>("nyx.tile.NyxTileblock").done();
}

NyxTileblock::NyxTileblock(int32_t X, int32_t Y, int32_t Width, int32_t Height) : NyxSprite(X, Y) {
    makeGraphic(Width, Height, 0, true);
    active = false;
    immovable = true;
    moves = false;
}

std::shared_ptr<NyxTileblock> NyxTileblock::loadTiles(const util::loaders::GraphicSource& TileGraphic,
                                                      int32_t TileWidth, int32_t TileHeight, int32_t Empties) {
    auto self = std::static_pointer_cast<NyxTileblock>(shared_from_this());
    if (TileGraphic.isNull()) return self;

    auto sprite = std::make_shared<NyxSprite>();
    sprite->loadGraphic(TileGraphic, true, false, TileWidth, TileHeight);
    const int32_t spriteWidth = kit::toInt(sprite->width);
    const int32_t spriteHeight = kit::toInt(sprite->height);
    // A sheet without usable tiles leaves the block as it is.
    if (spriteWidth <= 0 || spriteHeight <= 0) {
        sprite->destroy();
        return self;
    }
    // A cell gets a tile only when its random draw times total exceeds Empties. Example: 3 frames
    // and Empties 1 give a total of 4, so roughly one cell in four stays empty.
    const int32_t total = sprite->frames + Empties;

    bool regen = false;
    if (std::fmod(width, spriteWidth) != 0) {
        // This rounds up to the next whole tile. For example, a width of 50 with 16-pixel tiles
        // gives toInt(50 / 16 + 1) * 16 = 64, while a width that is already a multiple is left
        // alone.
        width = kit::toInt(width / spriteWidth + 1) * spriteWidth;
        regen = true;
    }
    if (std::fmod(height, spriteHeight) != 0) {
        height = kit::toInt(height / spriteHeight + 1) * spriteHeight;
        regen = true;
    }
    // A new size needs a new picture. Otherwise the old one is filled with 0, so earlier stamps do
    // not show through the empty cells.
    if (regen) makeGraphic(kit::toInt(width), kit::toInt(height), 0, true);
    else util::NyxSpriteUtil::fill(self, 0);

    const int32_t rows = kit::toInt(height / spriteHeight);
    const int32_t columns = kit::toInt(width / spriteWidth);
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < columns; c++) {
            if (util::NyxRandom::float_() * total > Empties) {
                sprite->animation->randomFrame();
                sprite->calcFrame(true);
                stamp(sprite, c * spriteWidth, r * spriteHeight);
            }
        }
    }
    sprite->destroy();
    return self;
}

}  // namespace nyx::tile
