#pragma once
// Minimal tile kind: an immovable positioned object with the kind's collision directions.
#include <cstdint>
#include <memory>

#include "nyx/NyxObject.h"

namespace nyx::tile {

class NyxTilemap;

class NyxTile : public NyxObject {
public:
    std::weak_ptr<NyxTilemap> tilemap;
    int32_t index;
    int32_t mapIndex = 0;

    NyxTile(const std::shared_ptr<NyxTilemap>& Tilemap = nullptr, int32_t Index = 0, double Width = 0,
            double Height = 0, bool Visible = true, int32_t AllowCollisions = ANY);
    ~NyxTile() override = default;

    void destroy() override;
};

}  // namespace nyx::tile
