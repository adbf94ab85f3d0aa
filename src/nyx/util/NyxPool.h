#pragma once
// A generic pool of reusable objects, used as a stack (the last put is handed out first).
// Objects are destroyed when they go in and set up again by their users when they come out.
#include <cstdint>
#include <memory>
#include <vector>

#include "nyx/util/NyxArrayUtil.h"

namespace nyx::util {

template <class T>
class NyxPool {
public:
    std::vector<std::shared_ptr<T>> _pool;

    NyxPool() = default;
    virtual ~NyxPool() = default;

    virtual int32_t get_length() const { return static_cast<int32_t>(_pool.size()); }
    // Empties the pool and hands back what it held.
    virtual std::vector<std::shared_ptr<T>> clear() {
        std::vector<std::shared_ptr<T>> old;
        old.swap(_pool);
        return old;
    }
    // Without the search for an object already pooled.
    virtual void putUnsafe(const std::shared_ptr<T>& object) {
        if (!object) return;
        object->destroy();
        _pool.push_back(object);
    }
    // Ignores null and an object already pooled.
    virtual void put(const std::shared_ptr<T>& object) {
        if (!object || NyxArrayUtil::indexOf(_pool, object) >= 0) return;
        object->destroy();
        _pool.push_back(object);
    }
    // A new object when the pool is empty.
    virtual std::shared_ptr<T> get() {
        std::shared_ptr<T> object;
        if (!_pool.empty()) {
            object = _pool.back();
            _pool.pop_back();
        }
        return object ? object : std::make_shared<T>();
    }
};

}  // namespace nyx::util
