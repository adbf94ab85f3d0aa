#pragma once
// One tile kind of a tilemap, shared by every cell holding its value: an immovable object
// that collision code moves and sizes onto each cell it tests.
#include <cstdint>
#include <functional>
#include <memory>

#include "nyx/NyxObject.h"

namespace nyx::util {
class NyxClass;
}

namespace nyx::tile {

class NyxTilemap;

class NyxTile : public NyxObject {
public:
    static void registerClass();
    // (tile kind, object) for every object overlapping a cell of this kind.
    using Callback = std::function<void(const std::shared_ptr<NyxTile>&, const std::shared_ptr<NyxObject>&)>;

    Callback callbackFunction;
    // Only objects of this class reach the callback; null: every object.
    const util::NyxClass* filter = nullptr;
    // Weak: the map owns its tile kinds.
    std::weak_ptr<NyxTilemap> tilemap;
    // The value this kind stands for.
    int32_t index = 0;
    // Data index of the cell that last triggered the callback.
    int32_t mapIndex = 0;

    NyxTile(const std::shared_ptr<NyxTilemap>& Tilemap = nullptr, int32_t Index = 0, double Width = 0,
            double Height = 0, bool Visible = true, int32_t AllowCollisions = ANY);
    ~NyxTile() override = default;

    void destroy() override;
};

}  // namespace nyx::tile
