#pragma once
// An anonymous object: named values in the order they were first set. Tween options and the
// values objects of property tweens are records; a missing name reads as null.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "nyx/util/NyxReflect.h"

namespace nyx::tweens {

class DynamicRecord : public util::Reflectable {
public:
    static void registerClass();
    DynamicRecord() = default;
    DynamicRecord(std::initializer_list<std::pair<std::string, util::Dynamic>> fields);

    static std::shared_ptr<DynamicRecord> make(
        std::initializer_list<std::pair<std::string, util::Dynamic>> fields = {});

    // Null when the name is missing.
    util::Dynamic get(const std::string& name) const;
    // A new name goes to the end; an existing one keeps its place.
    void set(const std::string& name, const util::Dynamic& value);
    bool has(const std::string& name) const;
    // Names in the order they were first set.
    std::vector<std::string> fields() const;

private:
    std::vector<std::pair<std::string, util::Dynamic>> _fields;
};

// Reading and writing a named property of any object value: records by their fields, other
// objects through the registry. A missing or unreadable property reads as null.
util::Dynamic readProperty(const util::Dynamic& target, const std::string& name);
void writeProperty(const util::Dynamic& target, const std::string& name, const util::Dynamic& value);
// An object, text or class value (null, numbers, Booleans and functions are not).
bool isObjectValue(const util::Dynamic& value);
// Numbers as they are; any other kind of value is not a number (NaN); null gives `ifNull`.
double toNumber(const util::Dynamic& value, double ifNull);
// The number a property tween starts from. Raises a text error when the property is missing or
// null (`missingText` is the message's opening words, up to the quote before the name) or when
// its value is not a number.
double readStartNumber(const util::Dynamic& target, const std::string& name,
                       const std::string& missingText);

}  // namespace nyx::tweens
