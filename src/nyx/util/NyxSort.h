#pragma once
// Sort orders and comparators in the form a group's sort expects: (order, a, b).
#include <cstdint>
#include <memory>

#include "kit/Num.h"

namespace nyx {
class NyxObject;
}

namespace nyx::util {

class NyxSort {
public:
    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    // order when value1 < value2, -order when value1 > value2, else 0 (also for NaN).
    static int32_t byValues(int32_t order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return kit::wrapNeg(order);
        return 0;
    }

    // byValues of the objects' y; a missing object compares as equal.
    static int32_t byY(int32_t order, const std::shared_ptr<nyx::NyxObject>& object1,
                       const std::shared_ptr<nyx::NyxObject>& object2);
};

}  // namespace nyx::util
