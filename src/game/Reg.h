#pragma once
// The game's registry of process-wide globals.
#include <cstdint>
#include <memory>

namespace nyx::tile {
class NyxTilemap;
}

namespace game {

class Reg {
public:
    Reg() = delete;

    static inline int32_t gameWidth = 0;
    static inline int32_t gameHeight = 0;
    static inline double zoom = 0;
    static inline int32_t npcCount = 50;
    static inline bool viewAggression = false;
    static inline std::shared_ptr<nyx::tile::NyxTilemap> level;
};

}  // namespace game
