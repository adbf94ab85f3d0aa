/*
 * Turns a C++ type into its demangled name cut after the last "::", so nyx::plugin::TimerManager
 * gives TimerManager; the raw name is used when demangling fails.
 */
#include "nyx/system/frontEnds/SimpleClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace nyx::system::frontEnds {

std::string simpleClassNameOfType(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace nyx::system::frontEnds
