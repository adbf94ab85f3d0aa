#include "kit/internal/BandScheduler.h"

#include <algorithm>

namespace kit::render {

BandScheduler::BandScheduler(unsigned bands) : _bands(std::clamp(bands, 1u, BandPool::MAX_BANDS)) {}

BandScheduler::~BandScheduler() = default;

int BandScheduler::bandStart(int y0, int y1, unsigned band, unsigned count) {
    return y0 + static_cast<int>(static_cast<long>(y1 - y0) * band / count);
}

void BandScheduler::run(int y0, int y1, double work, const std::function<void(int, int, unsigned)>& rows) {
    if (_bands < 2 || work < SHARED_WORK) {
        rows(y0, y1, 0u);
        return;
    }
    if (!_pool) _pool = std::make_unique<BandPool>(_bands);
    const unsigned n = _pool->bands();
    _pool->run([&](unsigned band) { rows(bandStart(y0, y1, band, n), bandStart(y0, y1, band + 1, n), band); });
}

}  // namespace kit::render
