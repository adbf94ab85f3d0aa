#pragma once
// One label and value of a debug string.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace nyx::util {

// A value as the debug text prints it: null, a Bool, an Int, a Float or a text.
using DebugValue = std::variant<std::nullptr_t, bool, int32_t, double, std::string>;

struct LabelValuePair {
    std::string label;
    DebugValue value;

    LabelValuePair(std::string Label, DebugValue Value)
        : label(std::move(Label)), value(std::move(Value)) {}
    // An object prints by its own toString, a missing one as null.
    template <class T>
    LabelValuePair(std::string Label, const std::shared_ptr<T>& object)
        : label(std::move(Label)),
          value(object ? DebugValue(object->toString()) : DebugValue(nullptr)) {}

    static LabelValuePair weak(std::string label, DebugValue value) {
        return LabelValuePair(std::move(label), std::move(value));
    }
};

}  // namespace nyx::util
