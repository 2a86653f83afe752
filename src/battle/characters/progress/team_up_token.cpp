/*
 * Binds a team-up token's fields to their data keys. All eight members that the token's equality
 * compares are listed, so none is left out of its description.
 */
#include "battle/characters/progress/team_up_token.h"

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

}  // namespace tsr
