/*
 * Keeps an ordered list of name and value pairs with a linear search by name. It routes property
 * reads and writes either to such a record or, for any other object value, to the reflection
 * registry. readStartNumber builds on readProperty and toNumber to fetch a tween's starting
 * number, and turns a missing or non-numeric value into a NyxError.
 */
#include "nyx/tweens/DynamicRecord.h"

#include <cmath>
#include <limits>

namespace nyx::tweens {

using util::Dynamic;

DynamicRecord::DynamicRecord(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    // Goes through set, so a name repeated in the list keeps its first position and its last
    // value: {{"a", 1}, {"a", 2}} holds one field "a" equal to 2.
    for (const auto& [name, value] : fields) set(name, value);
}

std::shared_ptr<DynamicRecord> DynamicRecord::make(
    std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    return std::make_shared<DynamicRecord>(fields);
}

Dynamic DynamicRecord::get(const std::string& name) const {
    for (const auto& [key, value] : _fields) {
        if (key == name) return value;
    }
    return Dynamic();
}

void DynamicRecord::set(const std::string& name, const Dynamic& value) {
    for (auto& [key, v] : _fields) {
        if (key == name) {
            v = value;
            return;
        }
    }
    _fields.emplace_back(name, value);
}

bool DynamicRecord::has(const std::string& name) const {
    for (const auto& field : _fields) {
        if (field.first == name) return true;
    }
    return false;
}

std::vector<std::string> DynamicRecord::fields() const {
    std::vector<std::string> names;
    names.reserve(_fields.size());
    for (const auto& field : _fields) names.push_back(field.first);
    return names;
}

Dynamic readProperty(const Dynamic& target, const std::string& name) {
    if (target.type() != Dynamic::Type::Object) return Dynamic();
    const auto& object = target.asObject();
    // Records answer from their own fields and never reach the registry, so a missing name reads
    // as null here too.
    if (auto record = std::dynamic_pointer_cast<DynamicRecord>(object)) return record->get(name);
    // Unknown names and unregistered classes read as missing.
    try {
        return util::NyxReflect::getProperty(object, name);
    } catch (const util::NyxError&) {
        return Dynamic();
    }
}

void writeProperty(const Dynamic& target, const std::string& name, const Dynamic& value) {
    if (target.type() != Dynamic::Type::Object) return;
    const auto& object = target.asObject();
    if (auto record = std::dynamic_pointer_cast<DynamicRecord>(object)) {
        record->set(name, value);
        return;
    }
    // Unlike readProperty, nothing here catches an error from the registry.
    util::NyxReflect::setProperty(object, name, value);
}

bool isObjectValue(const Dynamic& value) {
    switch (value.type()) {
        case Dynamic::Type::Object:
        case Dynamic::Type::String:
        case Dynamic::Type::Class: return true;
        default: return false;
    }
}

double toNumber(const Dynamic& value, double ifNull) {
    if (value.isNull()) return ifNull;
    if (value.isNumber()) return value.asFloat();
    return std::numeric_limits<double>::quiet_NaN();
}

double readStartNumber(const Dynamic& target, const std::string& name,
                       const std::string& missingText) {
    const Dynamic value = readProperty(target, name);
    // An explicit null value raises the same message as a missing name, since both read as null.
    if (value.isNull()) {
        throw util::NyxError(missingText + "\"" + name + "\", or it is not accessible.");
    }
    const double number = toNumber(value, 0);
    // A stored NaN also lands here, because toNumber passes numbers through unchanged.
    if (std::isnan(number)) throw util::NyxError("The property \"" + name + "\" is not numeric.");
    return number;
}

void DynamicRecord::registerClass() {
    util::NyxReflect::define<DynamicRecord>("nyx.tweens.DynamicRecord").factory<>().done();
}

}  // namespace nyx::tweens
