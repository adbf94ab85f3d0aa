#pragma once
// How overlap tests and separation treat an object.
#include <optional>
#include <string>

namespace nyx::system {

enum class NyxCollisionType { NONE = 0, OBJECT = 1, GROUP = 2, TILEMAP = 3, SPRITEGROUP = 4 };

// "NyxCollisionType." and the value's name; "null" for a destroyed object's missing type.
inline std::string toString(std::optional<NyxCollisionType> type) {
    if (!type) return "null";
    switch (*type) {
        case NyxCollisionType::NONE: return "NyxCollisionType.NONE";
        case NyxCollisionType::OBJECT: return "NyxCollisionType.OBJECT";
        case NyxCollisionType::GROUP: return "NyxCollisionType.GROUP";
        case NyxCollisionType::TILEMAP: return "NyxCollisionType.TILEMAP";
        case NyxCollisionType::SPRITEGROUP: return "NyxCollisionType.SPRITEGROUP";
    }
    return "null";
}

}  // namespace nyx::system
