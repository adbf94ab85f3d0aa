#pragma once
// A clean engine with one 100 x 100 camera; tilemaps over a strip of solid-colour tiles whose
// colours tell which tile was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/BitmapData.h"
#include "kit/Rectangle.h"
#include "nyx/sprite/SpriteFixture.h"
#include "nyx/tile/NyxTilemap.h"

namespace nyxtest {

class TilemapFixture : public SpriteFixture {
protected:
    // Tile n of the strip is filled with COLORS[n].
    static constexpr uint32_t COLORS[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

    static std::shared_ptr<kit::BitmapData> strip(int tile = 16) {
        auto bitmap = std::make_shared<kit::BitmapData>(tile * 4, tile, true, 0);
        for (int n = 0; n < 4; n++) bitmap->fillRect(kit::Rectangle(n * tile, 0, tile, tile), COLORS[n]);
        return bitmap;
    }

    // A map of 16-pixel tiles from rows of values.
    static std::shared_ptr<nyx::tile::NyxTilemap> map(const std::string& csv, int32_t autoTile = 0,
                                                      int32_t drawIndex = 1, int32_t collideIndex = 1) {
        auto m = std::make_shared<nyx::tile::NyxTilemap>();
        m->loadMap(csv, strip(), 16, 16, autoTile, 0, drawIndex, collideIndex);
        return m;
    }

    static std::vector<int32_t> data(const std::shared_ptr<nyx::tile::NyxTilemap>& m) { return *m->getData(); }
};

}  // namespace nyxtest
