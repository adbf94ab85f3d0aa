#pragma once
// Decides whether a paint is worth sharing among threads, and splits its rows into bands:
// every row of the paint falls in exactly one band, also when the rows do not divide evenly.
#include "kit/internal/KitOnly.h"

#include <memory>

#include "kit/internal/BandPool.h"

namespace kit::render {

class BandScheduler {
public:
    // bands: how many bands a shared paint runs in (the threads are made at the first one).
    explicit BandScheduler(unsigned bands = BandPool::machineBands());
    ~BandScheduler();

    // Work below this (in copied pixels) costs more CPU in the threads' wake-ups and shared
    // memory traffic than it saves in time, and stays on the caller's thread.
    static constexpr double SHARED_WORK = 1 << 22;

    // Bands a shared paint runs in.
    unsigned bands() const { return _bands; }
    // Calls rows(from, to, band) for the rows [y0, y1): once over all of them when work is below
    // SHARED_WORK, else for each band at once on a few threads, and returns when all are done.
    // A template: a paint runs for every command drawn, and wrapping rows in a std::function
    // cost an allocation and an indirect call each time.
    template <class Rows>
    void run(int y0, int y1, double work, Rows&& rows) {
        if (_bands < 2 || work < SHARED_WORK) {
            rows(y0, y1, 0u);
            return;
        }
        if (!_pool) _pool = std::make_unique<BandPool>(_bands);
        const unsigned n = _pool->bands();
        _pool->run([&](unsigned band) { rows(bandStart(y0, y1, band, n), bandStart(y0, y1, band + 1, n), band); });
    }
    // The first row of band `band` of `count` over [y0, y1) (band == count: y1).
    static int bandStart(int y0, int y1, unsigned band, unsigned count);

private:
    unsigned _bands;
    std::unique_ptr<BandPool> _pool;
};

}  // namespace kit::render
