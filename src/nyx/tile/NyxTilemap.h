#pragma once
// Minimal tilemap: an immovable positioned object of collision type TILEMAP that holds no
// tiles yet, so it overlaps nothing. Loading, drawing and tile collision arrive with the
// tilemaps.
#include <memory>

#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"

namespace nyx::tile {

class NyxTilemap : public NyxObject {
public:
    NyxTilemap();
    ~NyxTilemap() override = default;

    // Visits the tiles under the object's box; the callback is called as (tile, object), or
    // (object, tile) when FlipCallbackParams is set.
    virtual bool overlapsWithCallback(const std::shared_ptr<NyxObject>& Object,
                                      const ProcessCallback& Callback = nullptr,
                                      bool FlipCallbackParams = false,
                                      const std::shared_ptr<util::NyxPoint>& Position = nullptr);
    bool overlaps(const std::shared_ptr<NyxBasic>& ObjectOrGroup, bool InScreenSpace = false,
                  const std::shared_ptr<NyxCamera>& Camera = nullptr) override;
    bool overlapsAt(double X, double Y, const std::shared_ptr<NyxBasic>& ObjectOrGroup,
                    bool InScreenSpace = false, const std::shared_ptr<NyxCamera>& Camera = nullptr) override;
};

}  // namespace nyx::tile
