/*
 * Clamps the band count and splits row ranges into proportional bands.
 */
#include "kit/internal/BandScheduler.h"

#include <algorithm>

namespace kit::render {

BandScheduler::BandScheduler(unsigned bands) : _bands(std::clamp(bands, 1u, BandPool::MAX_BANDS)) {}

BandScheduler::~BandScheduler() = default;

int BandScheduler::bandStart(int y0, int y1, unsigned band, unsigned count) {
    // Example: rows [0, 10) in 3 bands start at 0, 3, 6 and end at 10.
    return y0 + static_cast<int>(static_cast<long>(y1 - y0) * band / count);
}

}  // namespace kit::render
