/*
 * Describes how a team-up token is saved, and builds one from its parts.
 */
#include "content/records/team_up_token.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TeamUpToken) {
    TSR_FIELD(characterID).Key("CharacterIdentifier");
    TSR_FIELD(abilitySlot).Key("AbilitySlot");
    TSR_FIELD(abilityLevel).Key("AbilityLevel");
    TSR_FIELD(effectiveLevel).Key("EffectiveLevel");
    TSR_FIELD(giverName).Key("GiverName");
    TSR_FIELD(giverGuid).Key("GiverGuid");
    TSR_FIELD(abilityLevelHasBeenUnscaled).Key("AbilityLevelHasBeenUnscaled");
    TSR_FIELD(isChampion);
}

// The effective level comes before the ability level here, but after it among the members. Both
// are ints, so swapped arguments still compile. The unscaled flag is no parameter and starts
// false, yet it counts when tokens are compared.
TeamUpToken::TeamUpToken(std::string_view characterID, int abilitySlot, int effectiveLevel, int abilityLevel,
                         std::string_view giverName, std::string_view giverGuid, bool isChampion)
    : characterID(characterID),
      abilitySlot(abilitySlot),
      abilityLevel(abilityLevel),
      effectiveLevel(effectiveLevel),
      giverName(giverName),
      giverGuid(giverGuid),
      isChampion(isChampion) {}

}  // namespace tsr
