/*
 * Maps the server's short keys to a character's fields. The plain level and the effective level
 * arrive separately, as "lvl" and "eff_lvl", and neither is worked out from the other here.
 */
#include "content/records/server_character_data.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ServerCharacterData) {
    TSR_FIELD(charID).Key("id");
    TSR_FIELD(charEffectiveLevel).Key("eff_lvl");
    TSR_FIELD(abilityLevels).Key("abil_lvls");
    TSR_FIELD(abilityStartingSets).Key("abil_sets");
    TSR_FIELD(champion).Key("is_champion");
    TSR_FIELD(supportRG).Key("sup_id");
    TSR_FIELD(supportLevel).Key("sup_lvl");
    TSR_FIELD(supportRank).Key("sup_rank");
    TSR_FIELD(costumeID).Key("costume");
    TSR_FIELD(charLevel).Key("lvl");
}

}  // namespace tsr
