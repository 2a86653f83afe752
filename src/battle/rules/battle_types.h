#pragma once

#include <climits>

namespace tsr {

// The answer of whatever looks for a character's slot and finds none.
inline constexpr int kNoCharacter = INT_MAX;

inline constexpr int kPlayerTeam = 0;
inline constexpr int kEnemyTeam = 1;
inline constexpr int kMaxTeamSize = 3;

// Who swapped two tiles, and how. Abilities swap as the AI does.
enum class SwapType { AISwap, PlayerSwapTap, PlayerSwapDrag };

// Whether two tiles may be swapped. MatchNotAllowed is a tutorial's refusal.
enum class SwapResult { Success, NotAdjacent, FrozenTile, BlankTile, NotAMatch, MatchNotAllowed };

// Why a team's front character changed.
enum class SetActiveCharContext { None = -1, AbilityUse, Guard, Protect, CharacterFill, Match, ManualEnemySwap };

// What the icons on the tiles of each colour show.
enum class TileColorIconContext { IconsShowAttacker, IconsShowReadyAbilities };

// Why a special tile is taken off the board.
enum class PendingTileRemovalReason { None, DownedCharacter, UnavailableAbility, ExpiredOwnerEffects };

}  // namespace tsr
