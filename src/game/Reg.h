#pragma once
// The game's registry of process-wide globals.
#include <cstdint>
#include <memory>

namespace nyx::tile {
class NyxTilemap;
}

namespace game {

class TwoDArray;

class Reg {
public:
    Reg() = delete;

    static inline int32_t gameWidth = 0;
    static inline int32_t gameHeight = 0;
    static inline double zoom = 0;
    static inline int32_t npcCount = 50;
    static inline bool viewAggression = false;
    // The level tilemap of the match in progress; null outside a match.
    static inline std::shared_ptr<nyx::tile::NyxTilemap> _level;
    // The same handle under its older name.
    static inline std::shared_ptr<nyx::tile::NyxTilemap>& level = _level;
    // The aggression map of the match in progress; null outside a match.
    static inline std::shared_ptr<TwoDArray> aggressionMap;
};

}  // namespace game
