/*
 * Six debugger layout choices, fixed at 0 to 5 in order.
 */
#pragma once

namespace nyx::system::debug {

enum class DebuggerLayout { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

}  // namespace nyx::system::debug
