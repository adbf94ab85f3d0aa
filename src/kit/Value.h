#pragma once
// A dynamically typed value: null, bool, number, text, list or record.
// Shared-object data is made of these; JSON text round-trips them exactly
// (a number comes back bit for bit, a bool stays a bool).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kit {

class Value {
public:
    using List = std::vector<Value>;
    using Record = std::map<std::string, Value>;
    enum class Type { NULL_VALUE, BOOL, NUMBER, TEXT, LIST, RECORD };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _v(b) {}
    // Every number is kept as a double.
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    Value(T n) : _v(static_cast<double>(n)) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(List l) : _v(std::move(l)) {}
    Value(Record r) : _v(std::move(r)) {}

    static Value list() { return Value(List{}); }
    static Value record() { return Value(Record{}); }

    Type type() const { return static_cast<Type>(_v.index()); }
    bool isNull() const { return type() == Type::NULL_VALUE; }
    bool isBool() const { return type() == Type::BOOL; }
    bool isNumber() const { return type() == Type::NUMBER; }
    bool isText() const { return type() == Type::TEXT; }
    bool isList() const { return type() == Type::LIST; }
    bool isRecord() const { return type() == Type::RECORD; }

    // Reads that give the fallback when the value has another type.
    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    std::string asText(const std::string& fallback = "") const;

    // Typed access; raises kit::Error when the value has another type.
    const List& getList() const;
    List& getList();
    const Record& getRecord() const;
    Record& getRecord();

    // Record field by name; a null value becomes an empty record first.
    // Raises kit::Error on any other non-record value.
    Value& operator[](const std::string& key);
    // The field, or nullptr when absent or when this is no record.
    const Value* get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // Removes a record field; false when there was none.
    bool remove(const std::string& key);
    // Number of list items or record fields; 0 for other types.
    std::size_t size() const;

    // JSON text. Numbers that are not finite have no JSON form and are written as null.
    std::string toJSON(int indent = -1) const;
    // Parses JSON text, in time linear in its length; nothing (and a message in *error) when
    // the text is not valid or nests lists and records more than MAX_JSON_DEPTH deep.
    static std::optional<Value> parseJSON(std::string_view text, std::string* error = nullptr);
    // Deeper nesting is refused so a hostile file cannot exhaust the stack.
    static constexpr int MAX_JSON_DEPTH = 256;

    bool operator==(const Value& o) const { return _v == o._v; }

private:
    std::variant<std::monostate, bool, double, std::string, List, Record> _v;
};

}  // namespace kit
