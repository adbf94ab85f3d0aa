/*
 * Compares two engine objects by y for a group's sort.
 */
#include "nyx/util/NyxSort.h"

#include "nyx/NyxObject.h"

namespace nyx::util {

int32_t NyxSort::byY(int32_t order, const std::shared_ptr<nyx::NyxObject>& object1,
                     const std::shared_ptr<nyx::NyxObject>& object2) {
    if (!object1 || !object2) return 0;
    // ASCENDING (-1) with y 3 and 5 returns -1.
    return byValues(order, object1->y, object2->y);
}

}  // namespace nyx::util
