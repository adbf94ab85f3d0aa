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

namespace kit {
class BitmapData;
}

namespace nyx::util {

class NyxClass;
class Reflectable;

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
    // Rows of 1 for black and 0 for other pixels (inverted with invert), or with a colour map
    // the index of each pixel's RGB in it (-1 when absent); scale > 1 enlarges the bitmap first.
    // A missing bitmap gives the empty text.
    static std::string bitmapToCSV(const std::shared_ptr<kit::BitmapData>& bitmap, bool invert = false,
                                   int32_t scale = 1, const std::vector<int32_t>* colorMap = nullptr);
    // The asset's bitmap, read past the kit's cache.
    static std::string imageToCSV(const std::string& image, bool invert = false, int32_t scale = 1);
    // A new instance of a bitmap class.
    static std::string imageToCSV(const NyxClass* image, bool invert = false, int32_t scale = 1);
    // The registered dotted name of the object's class ("::" read as "."), only the part after
    // the last "." with simple; null (nullopt) for an unregistered class or a missing object.
    static std::optional<std::string> formatClassName(const Reflectable* objectOrClass, bool simple);
    static std::optional<std::string> formatClassName(const NyxClass* objectOrClass, bool simple);
    static bool sameClassName(const Reflectable* object1, const Reflectable* object2, bool simple = true);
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
