#pragma once
// Minimal tile sheet: the per-draw count of kit tile drawings.
#include <cstdint>

namespace nyx::system::layer {

class TileSheetExt {
public:
    static inline int32_t _DRAWCALLS = 0;
};

}  // namespace nyx::system::layer
