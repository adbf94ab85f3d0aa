#pragma once
// The paragraph alignments of a TextFormat.
namespace kit::TextFormatAlign {

inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
inline constexpr const char* JUSTIFY = "justify";
// Reading direction is always left to right here: START is LEFT and END is RIGHT.
inline constexpr const char* START = "start";
inline constexpr const char* END = "end";

}  // namespace kit::TextFormatAlign
