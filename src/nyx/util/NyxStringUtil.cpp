/*
 * Formats times, ticks, money, URLs, class names and bitmaps as text, and parses comma-separated
 * text back into int or float lists. Helpers in the anonymous namespace do the shared work.
 * appendCSV places the separators, so arrayToCSV and bitmapToCSV write the same row layout.
 * splitAtCommas feeds toIntArray and toFloatArray, which run parseInt or parseFloat on each part.
 * Both imageToCSV overloads only find a bitmap and pass it to bitmapToCSV. getDebugString reads
 * the debugger's precision again for each number.
 */
#include "nyx/util/NyxStringUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kit/Assets.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/Matrix.h"
#include "nyx/NyxG.h"
#include "nyx/system/frontEnds/DebuggerFrontEnd.h"
#include "nyx/util/NyxArrayUtil.h"
#include "nyx/util/NyxMath.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::util {

namespace {

// The debugger's decimals; 3 before the engine globals exist.
int32_t debugPrecision() { return NyxG::debugger ? NyxG::debugger->precision : 3; }

// Values under 10 get a leading zero, so 5 gives "05" and 12 gives "12".
std::string twoDigits(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// ", " between the values of a row, "\n" before each later row.
void appendCSV(std::string& csv, int32_t row, int32_t column, int32_t value) {
    if (column > 0) csv += ", ";
    else if (row > 0) csv += "\n";
    csv += std::to_string(value);
}

// Gives one part per comma plus one and keeps empty parts and spaces as they are: "1,,2" gives
// "1", "" and "2", and a trailing comma adds a final empty part.
std::vector<std::string> splitAtCommas(const std::string& data) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t comma = data.find(',', from);
        if (comma == std::string::npos) {
            parts.push_back(data.substr(from));
            return parts;
        }
        parts.push_back(data.substr(from, comma - from));
        from = comma + 1;
    }
}

size_t skipSpace(const std::string& text, size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    return i;
}

// Decimal with optional sign, or "0x" hexadecimal read as 32 unsigned bits; no digits gives 0.
int32_t parseInt(const std::string& part) {
    // The hex branch allows no leading space or sign, stops at the first non-hex character, and
    // gives 0 for a bare "0x". Because the arithmetic is uint32, more than eight digits wrap
    // modulo 2^32 before the bits go to kit::fromBits.
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        uint32_t value = 0;
        for (size_t i = 2; i < part.size() && std::isxdigit(static_cast<unsigned char>(part[i])); i++) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(part[i])));
            value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        return kit::fromBits(value);
    }
    // Leading whitespace is skipped, then one sign, then digits up to the first non-digit, so "
    // -7" gives -7 and "12abc" gives 12.
    size_t i = skipSpace(part, 0);
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
    int64_t value = 0;
    for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])); i++) {
        // Saturates rather than overflowing on absurdly long digit runs.
        if (value < 4294967296LL) value = value * 10 + (part[i] - '0');
    }
    if (negative) value = -value;
    // Clamps to the int32 range: "3000000000" gives 2147483647 and "-3000000000" gives
    // -2147483648. The cap in the digit loop keeps the value well inside int64, so the negation
    // and these comparisons cannot overflow.
    if (value > 2147483647LL) return 2147483647;
    if (value < -2147483648LL) return -2147483647 - 1;
    return static_cast<int32_t>(value);
}

// The longest prefix that reads as a decimal number; no number gives NaN.
double parseFloat(const std::string& part) {
    // Traced on "  -1.5e3x": spaces are skipped, the sign is noted, "1.5" counts two digits and
    // "e3" is taken, so the scan stops at 'x'. from_chars then reads "1.5e3" as 1500, which is
    // negated to -1500. The sign is handled here, so from_chars only ever sees unsigned text.
    const size_t start = skipSpace(part, 0);
    size_t i = start;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
    const size_t numberStart = i;
    size_t digits = 0;
    while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) i++, digits++;
    if (i < part.size() && part[i] == '.') {
        i++;
        while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) i++, digits++;
    }
    // Text such as "-" or "." has no digits and so gives NaN.
    if (digits == 0) return std::nan("");
    // An exponent is taken only when a digit follows it, so "2e" reads as 2 and "2e+" also reads
    // as 2.
    if (i < part.size() && (part[i] == 'e' || part[i] == 'E')) {
        size_t j = i + 1;
        if (j < part.size() && (part[j] == '+' || part[j] == '-')) j++;
        if (j < part.size() && std::isdigit(static_cast<unsigned char>(part[j]))) {
            while (j < part.size() && std::isdigit(static_cast<unsigned char>(part[j]))) j++;
            i = j;
        }
    }
    double value = 0;
    // from_chars reads the same grammar without the locale; a leading "." is accepted by it too.
    const auto result = std::from_chars(part.data() + numberStart, part.data() + i, value);
    // from_chars leaves value untouched on a range error, so strtod supplies the overflowed or
    // underflowed result for the same characters.
    if (result.ec == std::errc::result_out_of_range) {
        value = std::strtod(part.substr(numberStart, i - numberStart).c_str(), nullptr);
    }
    return negative ? -value : value;
}

}  // namespace

std::string NyxStringUtil::toText(const DebugValue& value) {
    // std::visit calls the toText overload that matches the alternative the variant holds.
    return std::visit([](const auto& v) { return toText(v); }, value);
}

std::string NyxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // The difference is taken in double so extreme tick values cannot overflow int32, and the
    // order of the arguments does not matter: 1500 and 250 give 1250 ticks, written as "1.25s".
    const double ticks = std::abs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
    return kit::formatFloat(ticks / 1000) + "s";
}

std::string NyxStringUtil::formatTime(double seconds, bool showMS) {
    // For 125.25 seconds, the minutes are 2 and 125 % 60 is 5, giving "2:05". With showMS the
    // fraction 0.25 * 100 adds ".25". Minutes are neither padded nor capped.
    std::string text = std::to_string(kit::toInt(seconds / 60)) + ":";
    text += twoDigits(kit::toInt(seconds) % 60);
    if (showMS) {
        text += "." + twoDigits(kit::toInt((seconds - kit::toInt(seconds)) * 100));
    }
    return text;
}

std::string NyxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    const std::string thousands = englishStyle ? "," : ".";
    const std::string decimal = englishStyle ? "." : ",";
    std::string text;
    std::string separator;
    // Whole units in double precision, so amounts past the 32-bit range keep their digits;
    // an infinite amount is saturated so that the loop ends.
    double whole = std::isfinite(amount) ? std::trunc(std::floor(amount)) : kit::toInt(amount);
    while (whole > 0) {
        // The separator is set once, after the first (rightmost) group is written, so no separator
        // follows the last group.
        if (!text.empty() && separator.empty()) separator = thousands;
        const int32_t group = kit::toInt(whole - std::floor(whole / 1000) * 1000);
        whole = std::floor(whole / 1000);
        std::string padded = std::to_string(group);
        // Only groups with more groups to their left are zero-padded: 1005 gives "1,005", while
        // the leading group stays unpadded.
        if (whole > 0) {
            if (group < 100) padded = "0" + padded;
            if (group < 10) padded = "0" + padded;
        }
        text = padded + separator + text;
    }
    // An amount under 1 leaves the whole part empty, so 0.5 with showDecimal gives ".50".
    if (showDecimal) {
        const int32_t cents = kit::toInt(std::trunc(amount * 100) - std::trunc(amount) * 100);
        text += decimal + twoDigits(cents);
    }
    return text;
}

std::string NyxStringUtil::filterDigits(const std::string& input) {
    std::string output;
    for (char c : input) {
        if (c >= '0' && c <= '9') output += c;
    }
    return output;
}

std::string NyxStringUtil::htmlFormat(const std::string& text, int32_t size, const std::string& color,
                                      bool bold, bool italic, bool underlined) {
    // Each style wraps around what is already there, so bold plus italic gives "<i><b><font ...>"
    // and "</font></b></i>", and the tags stay nested. The colour is inserted after "#" exactly as
    // given.
    std::string prefix = "<font size='" + std::to_string(size) + "' color='#" + color + "'>";
    std::string suffix = "</font>";
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + text + suffix;
}

std::string NyxStringUtil::getDomain(const std::string& url) {
    const size_t scheme = url.find("://");
    // Without "://" the host is taken from the start, without a "/" up to the end.
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find('/', start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Keeps the text after the second-to-last dot. A host of "a.b.c:80" becomes "b.c:80", and the
    // port is cut off next, giving "b.c". The d1 > 0 test stops d1 - 1 from wrapping when the host
    // starts with a dot.
    const size_t d1 = host.rfind('.');
    if (d1 != std::string::npos && d1 > 0) {
        const size_t d2 = host.rfind('.', d1 - 1);
        host = host.substr(d2 == std::string::npos ? 0 : d2 + 1);
    }
    host = host.substr(0, host.find(':'));
    return host.empty() ? "local" : host;
}

std::optional<std::vector<int32_t>> NyxStringUtil::toIntArray(const std::string& data) {
    // Any non-empty text gives at least one value: "," gives {0, 0}.
    if (data.empty()) return std::nullopt;
    std::vector<int32_t> result;
    for (const std::string& part : splitAtCommas(data)) result.push_back(parseInt(part));
    return result;
}

std::optional<std::vector<double>> NyxStringUtil::toFloatArray(const std::string& data) {
    if (data.empty()) return std::nullopt;
    std::vector<double> result;
    for (const std::string& part : splitAtCommas(data)) result.push_back(parseFloat(part));
    return result;
}

std::string NyxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
    if (width <= 0) return "";
    // Only complete rows of width values are written. invert swaps 0 and 1 and leaves every other
    // value as it is.
    const int32_t height = kit::toInt(static_cast<double>(data.size()) / width);
    std::string csv;
    size_t index = 0;
    for (int32_t row = 0; row < height; row++) {
        for (int32_t column = 0; column < width; column++) {
            int32_t value = data[index++];
            if (invert) value = value == 0 ? 1 : (value == 1 ? 0 : value);
            appendCSV(csv, row, column, value);
        }
    }
    return csv;
}

std::string NyxStringUtil::bitmapToCSV(const std::shared_ptr<kit::BitmapData>& bitmap, bool invert,
                                       int32_t scale, const std::vector<int32_t>* colorMap) {
    if (!bitmap) return "";
    std::shared_ptr<kit::BitmapData> source = bitmap;
    // The enlarged copy is drawn through a scaling matrix, so each source pixel becomes a
    // scale-by-scale block of CSV values. The caller's bitmap is not changed.
    if (scale > 1) {
        source = std::make_shared<kit::BitmapData>(bitmap->get_width() * scale, bitmap->get_height() * scale);
        kit::Matrix matrix;
        matrix.scale(scale, scale);
        source->draw(bitmap, &matrix);
    }
    std::string csv;
    const int height = source->get_height();
    const int width = source->get_width();
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const int32_t rgb = static_cast<int32_t>(source->getPixel(x, y));
            int32_t value;
            // With a colour map, invert is not used. Without one, a pixel value of 0 gives 1
            // unless invert is set, in which case any positive value gives 1.
            if (colorMap) value = NyxArrayUtil::indexOf(*colorMap, rgb);
            else if (!invert) value = rgb == 0 ? 1 : 0;
            else value = rgb > 0 ? 1 : 0;
            appendCSV(csv, y, x, value);
        }
    }
    return csv;
}

std::string NyxStringUtil::imageToCSV(const std::string& image, bool invert, int32_t scale) {
    return bitmapToCSV(kit::Assets::getBitmapData(image, false), invert, scale);
}

std::string NyxStringUtil::imageToCSV(const NyxClass* image, bool invert, int32_t scale) {
    if (!image) return "";
    // The fresh instance may be a BitmapData itself or a Bitmap holding one. Anything else leaves
    // bitmap null, and bitmapToCSV then returns "".
    const std::shared_ptr<Reflectable> instance = image->createInstance();
    std::shared_ptr<kit::BitmapData> bitmap = std::dynamic_pointer_cast<kit::BitmapData>(instance);
    if (!bitmap) {
        if (auto holder = std::dynamic_pointer_cast<kit::Bitmap>(instance)) bitmap = holder->get_bitmapData();
    }
    return bitmapToCSV(bitmap, invert, scale);
}

std::optional<std::string> NyxStringUtil::formatClassName(const NyxClass* objectOrClass, bool simple) {
    if (!objectOrClass) return std::nullopt;
    std::string name = objectOrClass->get_name();
    if (name.empty()) return std::nullopt;
    // Each "::" becomes "." and the search resumes just after that dot, because the string shrank
    // by one. So "a::b::C" becomes "a.b.C", and simple cuts it to "C".
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, ".");
    }
    if (simple) name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    return name;
}

std::optional<std::string> NyxStringUtil::formatClassName(const Reflectable* objectOrClass, bool simple) {
    // The object's own class: a registered base would make distinct classes look alike.
    if (!objectOrClass) return std::nullopt;
    return formatClassName(NyxReflect::classOfType(typeid(*objectOrClass)), simple);
}

bool NyxStringUtil::sameClassName(const Reflectable* object1, const Reflectable* object2, bool simple) {
    // Two missing or unregistered objects both give nullopt and so compare equal.
    return formatClassName(object1, simple) == formatClassName(object2, simple);
}

std::string NyxStringUtil::getDebugString(const std::vector<LabelValuePair>& LabelValuePairs) {
    std::string text = "(";
    for (const LabelValuePair& pair : LabelValuePairs) {
        text += pair.label + ": ";
        // Only ints and doubles are rounded to the debugger's precision; every other value goes
        // through toText unchanged.
        if (const auto* i = std::get_if<int32_t>(&pair.value)) {
            text += toText(NyxMath::roundDecimal(*i, debugPrecision()));
        } else if (const auto* d = std::get_if<double>(&pair.value)) {
            text += toText(NyxMath::roundDecimal(*d, debugPrecision()));
        } else {
            text += toText(pair.value);
        }
        text += " | ";
    }
    // After the loop the text ends in " | ". Erasing two characters removes "| ", and the trim
    // that follows removes the space left behind, so the result is, for example, "(x: 5 | name:
    // a)".
    text.erase(text.size() >= 2 ? text.size() - 2 : 0);
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    return text + ")";
}

}  // namespace nyx::util
