#include "kit/Value.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "kit/Error.h"

namespace kit {

namespace {

using json = nlohmann::json;

// Deeper nesting is refused so a hostile file cannot exhaust the stack.
constexpr int MAX_DEPTH = 256;

json toJson(const Value& v) {
    switch (v.type()) {
        case Value::Type::NULL_VALUE: return nullptr;
        case Value::Type::BOOL: return v.asBool();
        case Value::Type::NUMBER: {
            const double n = v.asNumber();
            if (!std::isfinite(n)) return nullptr;
            return n;
        }
        case Value::Type::TEXT: return v.asText();
        case Value::Type::LIST: {
            json out = json::array();
            for (const auto& item : v.getList()) out.push_back(toJson(item));
            return out;
        }
        case Value::Type::RECORD: {
            json out = json::object();
            for (const auto& [key, item] : v.getRecord()) out[key] = toJson(item);
            return out;
        }
    }
    return nullptr;
}

Value fromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return Value(j.get<bool>());
        case json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
        case json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
        case json::value_t::number_float: return Value(j.get<double>());
        case json::value_t::string: return Value(j.get<std::string>());
        case json::value_t::array: {
            Value::List list;
            list.reserve(j.size());
            for (const auto& item : j) list.push_back(fromJson(item));
            return Value(std::move(list));
        }
        case json::value_t::object: {
            Value::Record record;
            for (const auto& [key, item] : j.items()) record.emplace(key, fromJson(item));
            return Value(std::move(record));
        }
        default: return Value();
    }
}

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
    if (isNull()) _v = Record{};
    return getRecord()[key];
}

const Value* Value::get(const std::string& key) const {
    if (!isRecord()) return nullptr;
    const auto& r = std::get<Record>(_v);
    auto it = r.find(key);
    return it == r.end() ? nullptr : &it->second;
}

bool Value::remove(const std::string& key) { return isRecord() && std::get<Record>(_v).erase(key) > 0; }

std::size_t Value::size() const {
    if (isList()) return std::get<List>(_v).size();
    if (isRecord()) return std::get<Record>(_v).size();
    return 0;
}

std::string Value::toJSON(int indent) const {
    try {
        // nlohmann writes the shortest text that reads back as the same double.
        return toJson(*this).dump(indent);
    } catch (const json::exception& e) {
        // Text that is not valid UTF-8 has no JSON form.
        throw Error(std::string("cannot write value as JSON: ") + e.what());
    }
}

std::optional<Value> Value::parseJSON(std::string_view text, std::string* error) {
    try {
        const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t, json&) {
            if (depth > MAX_DEPTH) throw Error("JSON nested too deeply");
            return true;
        };
        return fromJson(json::parse(text.begin(), text.end(), limitDepth));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace kit
