// JSON text of kit::Value, read and written by nlohmann-json.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/Error.h"
#include "kit/Value.h"

namespace kit {

namespace {

using json = nlohmann::json;

// Converts a Value to nlohmann's tree recursively, one json node per Value. NaN and infinities
// become null because JSON has no number form for them. Record members go through json's
// operator[], and nlohmann's default object type is a std::map, so the keys are written in sorted
// order.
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
    // Reached only when the type matches no case above; such a value is written as null.
    return nullptr;
}

// Builds the Value as the parser reads, nesting bounded on the way in. (nlohmann's own depth
// callback rescans the enclosing list or record after every one it closes: quadratic.)
class ValueBuilder {
public:
    // Each callback's return value tells sax_parse whether to go on, so returning false anywhere
    // stops the parse. Integers are stored as doubles, so above 2^53 they round: 9007199254740993
    // reads back as 9007199254740992.
    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
    bool number_unsigned(json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
    bool number_float(json::number_float_t n, const json::string_t&) { return add(Value(n)); }
    bool string(json::string_t& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t&) { return fail("binary data in JSON text"); }
    bool start_object(std::size_t) { return open(Value::record()); }
    // The key is held on the innermost open record until its value arrives through add(), which
    // consumes it.
    bool key(json::string_t& k) {
        _open.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Value::list()); }
    bool end_array() { return close(); }
    // Returning false makes sax_parse return false, and parseJSON then reports the library's
    // message from _error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) { return fail(e.what()); }

    Value& result() { return _root; }
    const std::string& error() const { return _error; }

private:
    // One entry per list or record still being read: the container built so far and, for a record,
    // the key waiting for its value.
    struct Open {
        Value container;
        std::string key;
    };

    bool fail(std::string why) {
        _error = std::move(why);
        return false;
    }
    bool open(Value container) {
        // At most MAX_JSON_DEPTH containers are open at once. The next start_object or start_array
        // is refused before anything is pushed.
        if (_open.size() >= static_cast<std::size_t>(Value::MAX_JSON_DEPTH)) return fail("JSON nested too deeply");
        _open.push_back(Open{std::move(container), {}});
        return true;
    }
    // The finished container is taken out and popped before add(). Otherwise add() would see it as
    // the top and insert it into itself.
    bool close() {
        Value done = std::move(_open.back().container);
        _open.pop_back();
        return add(std::move(done));
    }
    // A value with nothing open becomes the whole result, which is how a bare top-level scalar is
    // handled. Inside a list it is appended; inside a record it is stored under the pending key.
    bool add(Value v) {
        if (_open.empty()) {
            _root = std::move(v);
        } else if (Open& top = _open.back(); top.container.isList()) {
            top.container.getList().push_back(std::move(v));
        } else {
            // A repeated key keeps its last value.
            top.container.getRecord().insert_or_assign(std::move(top.key), std::move(v));
        }
        return true;
    }

    std::vector<Open> _open;
    Value _root;
    std::string _error;
};

}  // namespace

// indent goes straight to nlohmann's dump, where a negative value gives the compact one-line form.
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
        ValueBuilder builder;
        // The builder's callbacks receive the values in document order; a false return means
        // either a parse error or a refusal by the builder.
        if (!json::sax_parse(text.begin(), text.end(), &builder)) {
            if (error) *error = builder.error();
            return std::nullopt;
        }
        // The root is moved out, so the builder is left empty just before it is destroyed.
        return std::move(builder.result());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace kit
