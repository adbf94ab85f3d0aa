#pragma once
// The simple name (the part after the last ".") of an object's registered class; the C++
// type's own name when the class is not registered. The plugin list and the input list hold
// at most one object per simple name.
#include <string>
#include <typeinfo>

#include "nyx/util/NyxReflect.h"

namespace nyx::system::frontEnds {

std::string simpleClassNameOfType(const std::type_info& type);

template <class T>
std::string simpleClassName(const T& object) {
    if (auto r = dynamic_cast<const util::Reflectable*>(&object)) {
        if (auto c = util::NyxReflect::getClass(r)) return c->get_simpleName();
    }
    return simpleClassNameOfType(typeid(object));
}

}  // namespace nyx::system::frontEnds
