/*
 * Keeps bands - 1 worker threads waiting on a condition variable. run() publishes a pointer to the
 * job, the pending count and a new round under the mutex, wakes the workers, runs band 0 itself,
 * then waits until every worker has finished. Each worker remembers the last round it ran, so a
 * spurious wake-up never runs a job twice. The destructor sets the stop flag and joins every
 * thread.
 */
#include "kit/internal/BandPool.h"

#include <algorithm>

namespace kit {

BandPool::BandPool(unsigned bands) {
    // Example: bands 4 makes workers 1, 2 and 3; bands 0 clamps to 1 and makes none.
    for (unsigned b = 1; b < std::clamp(bands, 1u, MAX_BANDS); ++b) _workers.emplace_back([this, b] { work(b); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
}

// Asked once: the library reads the count from the system's files on every call.
unsigned BandPool::machineBands() {
    static const unsigned bands = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_BANDS);
    return bands;
}

void BandPool::run(const std::function<void(unsigned)>& job) {
    if (_workers.empty()) {
        job(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The job lives on the caller's stack; Join below keeps run() from returning before every
        // worker is done with it.
        _job = &job;
        _pending = static_cast<unsigned>(_workers.size());
        ++_round;
    }
    _wake.notify_all();
    // The other bands run the job until they are done, also when band 0 throws.
    struct Join {
        BandPool& pool;
        ~Join() {
            std::unique_lock<std::mutex> lock(pool._mutex);
            pool._done.wait(lock, [this] { return pool._pending == 0; });
            pool._job = nullptr;
        }
    } join{*this};
    job(0);
}

void BandPool::work(unsigned band) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(unsigned)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // A worker compares the round with the last it ran, since a new round, not the wake-up
            // itself, means a new job.
            _wake.wait(lock, [&] { return _stop || _round != seen; });
            if (_stop) return;
            seen = _round;
            job = _job;
        }
        (*job)(band);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Only the last worker to finish wakes the waiting run().
            if (--_pending == 0) _done.notify_one();
        }
    }
}

}  // namespace kit
