/*
 * Registers the names for the roster's contexts and sort weights. The lists repeat the header's
 * enumerators, so a new one belongs in both places.
 */
#include "content/records/support_roster_types.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(SupportRosterContext, Roster, Character, FTUE, Remote);

TSR_ENUM(SupportRosterSortWeight, EquippedToSelectedCharacter, EquippedToAnyCharacter, IsOwned,
         CategoryLockedForSelectedCharacter, NoLockedCategories, TimerLocked, Level, Rank, Name, IsTutorialSupportID,
         SynergyWithSelectedCharacter);

}  // namespace tsr
