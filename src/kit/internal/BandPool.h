#pragma once
// Runs one job over a few horizontal bands of a picture at once: threads kept for it take a
// band each, the caller's thread takes the first. Bands of one job never share a row, so jobs
// that paint rows in order need no locking.
#include "kit/internal/KitOnly.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

class BandPool {
public:
    // bands: how many run at once, the caller's included (1: no threads are made), at most
    // MAX_BANDS.
    explicit BandPool(unsigned bands);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    static constexpr unsigned MAX_BANDS = 8;

    unsigned bands() const { return static_cast<unsigned>(_workers.size()) + 1; }
    // Calls job(band) for every band in [0, bands()) and returns when all have returned; an
    // exception from band 0 passes on once the others are done (other bands must not throw).
    void run(const std::function<void(unsigned band)>& job);
    // Bands worth running for this machine: its cores, at most eight.
    static unsigned machineBands();

private:
    void work(unsigned band);

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(unsigned)>* _job = nullptr;
    uint64_t _round = 0;
    unsigned _pending = 0;
    bool _stop = false;
};

}  // namespace kit
