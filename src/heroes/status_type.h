#pragma once

namespace tsr {

// The condition of a character in battle.
enum class StatusType { None, Stunned, Downed, Invisible, Airborne, InvisibleNoTile, Away };

}  // namespace tsr
