#pragma once
// The group of plain basic objects; base of the states.
#include "nyx/group/NyxTypedGroup.h"

namespace nyx::group {

class NyxGroup : public NyxTypedGroup<NyxBasic> {
public:
    static void registerClass();
    explicit NyxGroup(int32_t MaxSize = 0) : NyxTypedGroup<NyxBasic>(MaxSize) {}
};

}  // namespace nyx::group
