#pragma once
// In-place array operations used by the per-frame managers and the groups; nothing allocates.
// One template serves every element type: objects held by shared_ptr match by identity,
// numbers and texts by value (a NaN matches nothing).
#include <cstdint>
#include <vector>

namespace nyx::util {

class NyxArrayUtil {
public:
    // Removes elements from the end down to newLength; never lengthens, ignores a negative length.
    template <class T>
    static void setLength(std::vector<T>& array, int32_t newLength) {
        if (newLength < 0 || static_cast<size_t>(newLength) >= array.size()) return;
        while (array.size() > static_cast<size_t>(newLength)) array.pop_back();
    }

    // First match at or after start, or -1. A negative start counts as 0.
    template <class T, class U>
    static int32_t indexOf(const std::vector<T>& array, const U& element, int32_t start = 0) {
        if (start < 0) start = 0;
        for (size_t i = static_cast<size_t>(start); i < array.size(); i++) {
            if (array[i] == element) return static_cast<int32_t>(i);
        }
        return -1;
    }

    // Removes element by moving the last element into its slot: the order is not kept.
    template <class T, class U>
    static std::vector<T>& fastSplice(std::vector<T>& array, const U& element) {
        const int32_t index = indexOf(array, element);
        if (index < 0) return array;
        const size_t last = array.size() - 1;
        if (static_cast<size_t>(index) != last) array[static_cast<size_t>(index)] = array[last];
        array.pop_back();
        return array;
    }
};

}  // namespace nyx::util
