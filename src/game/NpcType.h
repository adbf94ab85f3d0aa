#pragma once
// The kinds of crowd figure; matches create only cowards and aggressors.
namespace game {

enum class NpcType { COWARD, CIVILIAN, AGGRESSOR };

}  // namespace game
