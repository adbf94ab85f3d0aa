// JSON text of kit::Value, read and written by nlohmann-json.
#include <cmath>

#include <nlohmann/json.hpp>

#include "kit/Error.h"
#include "kit/Value.h"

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

}  // namespace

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
