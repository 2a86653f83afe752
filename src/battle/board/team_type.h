#pragma once

namespace tsr {

// A side of the battle.
enum class TeamType { None = -1, Friendly, Enemy, Count };

}  // namespace tsr
