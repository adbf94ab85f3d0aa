#pragma once
// Sort orders and comparators in the form a group's sort expects: (order, a, b).
#include <cstdint>

#include "kit/Num.h"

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
};

}  // namespace nyx::util
