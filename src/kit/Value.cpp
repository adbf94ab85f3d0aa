/*
 * Implements the reads and record access of Value on top of its variant. The as* readers give the
 * fallback on a type mismatch. The get* accessors and operator[] throw kit::Error naming both
 * types. get, remove and size answer quietly for non-records. type() casts the variant index, so
 * the alternative order of _v must match the Type enum that typeName labels.
 */
#include "kit/Value.h"

#include "kit/Error.h"

namespace kit {

namespace {

const char* typeName(Value::Type t) {
    switch (t) {
        case Value::Type::NULL_VALUE: return "null";
        case Value::Type::BOOL: return "bool";
        case Value::Type::NUMBER: return "number";
        case Value::Type::TEXT: return "text";
        case Value::Type::LIST: return "list";
        case Value::Type::RECORD: return "record";
    }
    return "?";
}

// Builds messages such as "value is a number, not a list" when getList is called on 3.5.
[[noreturn]] void wrongType(Value::Type have, const char* want) {
    throw Error(std::string("value is a ") + typeName(have) + ", not a " + want);
}

}  // namespace

bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(_v) : fallback; }
double Value::asNumber(double fallback) const { return isNumber() ? std::get<double>(_v) : fallback; }
std::string Value::asText(const std::string& fallback) const {
    return isText() ? std::get<std::string>(_v) : fallback;
}

const Value::List& Value::getList() const {
    if (!isList()) wrongType(type(), "list");
    return std::get<List>(_v);
}
Value::List& Value::getList() {
    if (!isList()) wrongType(type(), "list");
    return std::get<List>(_v);
}
const Value::Record& Value::getRecord() const {
    if (!isRecord()) wrongType(type(), "record");
    return std::get<Record>(_v);
}
Value::Record& Value::getRecord() {
    if (!isRecord()) wrongType(type(), "record");
    return std::get<Record>(_v);
}

Value& Value::operator[](const std::string& key) {
    // A null value turns into a record, so v["a"]["b"] = 1 on a null v builds nested records; any
    // other non-record still throws through getRecord.
    if (isNull()) _v = Record{};
    return getRecord()[key];
}

const Value* Value::get(const std::string& key) const {
    if (!isRecord()) return nullptr;
    const auto& r = std::get<Record>(_v);
    auto it = r.find(key);
    return it == r.end() ? nullptr : &it->second;
}

// The && short-circuits, so a non-record is never touched and reports false.
bool Value::remove(const std::string& key) { return isRecord() && std::get<Record>(_v).erase(key) > 0; }

std::size_t Value::size() const {
    if (isList()) return std::get<List>(_v).size();
    if (isRecord()) return std::get<Record>(_v).size();
    return 0;
}

}  // namespace kit
