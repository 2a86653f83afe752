/*
 * Describes two enums and one record to the reflection layer; the record ties an unlock to a
 * player level and a message token. The enumerator lists repeat those of the header in the same
 * order, so a value added there needs its entry here too.
 */
#include "content/progression/player_xp_types.h"

#include "core/log/debug.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(PlayerXPEvent, RecruitCharacter, LevelUpAbility, ChampionCharacter, ChampionLevelCharacter, ComicPackPurchase,
         DonateTeamUp, AquireAllRewardsForMission, CompletePVEMission, CompletePVPMission, CompleteDailyEventMission,
         GrandfatheredCharacterLevel, GrandfatheredCharacterAbilityLevel, RecruitSupport, ExperienceComic,
         AscendCharacter, AddAscendedCover, Count, Debug);

TSR_ENUM(PlayerXPUnlockType, PVE, PVP, Alliance, Tier1, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7, Tier8, Tier9, Tier10,
         Tier11, Tier12, Tier13, Tier14, Tier15, PersonalHeroes);

TSR_TYPE(PlayerXPUnlockInfo) {
    // An enum field is given a converter, while the plain number and text below it need none.
    TSR_FIELD(unlockType).With(EnumConverter());
    TSR_FIELD(unlockedAtLevel);
    TSR_FIELD(messageToken);
}

}  // namespace tsr
