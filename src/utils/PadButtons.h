#pragma once
// Button numbers of the kit's joystick events for the pad layout the game assumes.
#include <cstdint>

namespace utils {

class PadButtons {
public:
    PadButtons() = delete;

    static constexpr int32_t A = 0;
    static constexpr int32_t B = 1;
    static constexpr int32_t X = 2;
    static constexpr int32_t Y = 3;
    static constexpr int32_t L1 = 4;
    static constexpr int32_t R1 = 5;
    static constexpr int32_t SELECT = 6;
    static constexpr int32_t START = 7;
    static constexpr int32_t L3 = 8;
    static constexpr int32_t R3 = 9;
};

}  // namespace utils
