#pragma once
// How a TextField fits its box to its text: NONE keeps the box; LEFT, CENTER and RIGHT resize
// it to the text and keep that edge (or the middle) in place.
namespace kit::TextFieldAutoSize {

inline constexpr const char* NONE = "none";
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";

}  // namespace kit::TextFieldAutoSize
