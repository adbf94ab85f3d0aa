/*
 * Formats a double with "%.10g" into a fixed 64-byte buffer.
 */
#include "kit/Num.h"

#include <cstdio>

namespace kit {

std::string formatFloat(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace kit
