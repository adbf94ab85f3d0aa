#pragma once
// Which way a figure looks. The figures themselves use the engine's facing bits.
namespace game {

enum class Facing { LEFT, RIGHT };

}  // namespace game
