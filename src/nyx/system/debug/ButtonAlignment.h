/*
 * Three alignment choices, LEFT, MIDDLE and RIGHT, fixed at 0 to 2.
 */
#pragma once

namespace nyx::system::debug {

enum class ButtonAlignment { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

}  // namespace nyx::system::debug
