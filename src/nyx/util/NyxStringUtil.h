#pragma once
// Text helpers: time, tick, money and list formatting, markup, CSV, and the debug text
// that the engine's objects return from toString.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Num.h"
#include "nyx/util/LabelValuePair.h"

namespace nyx::util {

class NyxStringUtil {
public:
    // The general conversion of a value to text: Ints in decimal, Floats as "%.10g",
    // Bools as "true"/"false", a missing value as "null", objects by their toString.
    static std::string toText(const DebugValue& value);
    static std::string toText(int32_t value) { return std::to_string(value); }
    static std::string toText(double value) { return kit::formatFloat(value); }
    static std::string toText(bool value) { return value ? "true" : "false"; }
    static std::string toText(const std::string& value) { return value; }
    static std::string toText(const char* value) { return value ? value : "null"; }
    static std::string toText(std::nullptr_t) { return "null"; }
    template <class T>
    static std::string toText(const std::shared_ptr<T>& object) {
        return object ? object->toString() : "null";
    }

    // |endTicks - startTicks| / 1000 followed by "s".
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    // "m:ss", with showMS ".hh" (hundredths truncated).
    static std::string formatTime(double seconds, bool showMS = false);
    // Items joined with ", ".
    template <class T>
    static std::string formatArray(const std::vector<T>& array);
    // Keys in the map's own order, joined with ", ".
    template <class Map>
    static std::string formatStringMap(const Map& map);
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string filterDigits(const std::string& input);
    static std::string htmlFormat(const std::string& text, int32_t size = 12,
                                  const std::string& color = "FFFFFF", bool bold = false,
                                  bool italic = false, bool underlined = false);
    // The host's last two labels, without a port; "local" when empty.
    static std::string getDomain(const std::string& url);
    // Null (nullopt) for empty data.
    static std::optional<std::vector<int32_t>> toIntArray(const std::string& data);
    static std::optional<std::vector<double>> toFloatArray(const std::string& data);
    // Rows of width values; a width of 0 or less gives the empty text.
    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    // "(label: value | label: value)"; numbers rounded to the debugger's precision.
    static std::string getDebugString(const std::vector<LabelValuePair>& LabelValuePairs);
};

template <class T>
std::string NyxStringUtil::formatArray(const std::vector<T>& array) {
    std::string text;
    for (size_t i = 0; i < array.size(); i++) {
        if (i > 0) text += ", ";
        text += toText(array[i]);
    }
    return text;
}

template <class Map>
std::string NyxStringUtil::formatStringMap(const Map& map) {
    std::string text;
    bool first = true;
    for (const auto& entry : map) {
        if (!first) text += ", ";
        first = false;
        text += entry.first;
    }
    return text;
}

}  // namespace nyx::util
