/*
 * Binds another player's profile and both of its rosters to snake_case keys, unlike the PascalCase
 * ones of the player's own progress. The profile holds the roster entries, so a change to an
 * entry's keys changes what is understood inside each profile.
 */
#include "battle/characters/progress/remote_player_data.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(RemoteRosterData) {
    TSR_FIELD(characterIdentifier).Key("character_identifier");
    TSR_FIELD(effectiveLevel).Key("effective_level");
    TSR_FIELD(abilityLevels).Key("ability_levels");
    TSR_FIELD(isChampion).Key("is_champion");
    TSR_FIELD(instanceId).Key("instance_id");
    TSR_FIELD(costumeID).Key("costume");
    TSR_FIELD(isAscended).Key("is_ascended");
}

TSR_TYPE(RemoteSupportRosterData) {
    TSR_FIELD(level);
    TSR_FIELD(rank);
    TSR_FIELD(recruitmentGroup).Key("recruit_group");
    TSR_FIELD(characterInstanceId).Key("char_instance_id");
}

TSR_TYPE(RemotePlayerData) {
    TSR_FIELD(name).Key("player_name");
    // A field without Key names no separate data name; here the member's own name already has the
    // wanted form.
    TSR_FIELD(guid);
    TSR_FIELD(playerLevel).Key("player_level");
    TSR_FIELD(playerXPTotal).Key("player_xp_total");
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceRole).Key("alliance_role").With(EnumConverter());
    TSR_FIELD(roster);
    TSR_FIELD(supportRoster).Key("roster_sup");
}

}  // namespace tsr
