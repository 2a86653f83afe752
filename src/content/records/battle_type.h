#pragma once

namespace tsr {

// The kind of battle that a mission is.
enum class BattleType { PVP, PVE, Survival, Prologue, AVA, Unknown };

// How a battle ended for the player.
enum class BattleResult { Unknown, Win, Lose, Retreat };

}  // namespace tsr
