#pragma once
// The simple name (the part after the last ".") of an object's class as registered; the C++
// type's own name when that exact class is not registered (a nearer registered base would
// make distinct classes look alike). The plugin list and the input list hold
// at most one object per simple name.
#include <string>
#include <typeinfo>

#include "nyx/util/NyxReflect.h"

namespace nyx::system::frontEnds {

std::string simpleClassNameOfType(const std::type_info& type);

template <class T>
std::string simpleClassName(const T& object) {
    if (auto c = util::NyxReflect::classOfType(typeid(object))) return c->get_simpleName();
    return simpleClassNameOfType(typeid(object));
}

}  // namespace nyx::system::frontEnds
