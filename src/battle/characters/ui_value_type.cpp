/*
 * Lists the names of the UI values for reflection, from the character's name to the closing Count.
 */
#include "battle/characters/ui_value_type.h"

#include "engine/reflect/describe.h"

namespace tsr {

// Numbered values are grouped by kind, not by slot or stat: all nine stat names come first, then
// the nine values, descriptions and colour indices, with the nine Supported entries near the end.
// Ability slots run in threes in the same way. Stat2Value therefore follows Stat1Value, not
// Stat2Name. A new kind of stat value needs an entry for each of the nine stats to keep the
// pattern whole, and Count has to stay behind every real value.
TSR_ENUM(UIValueType, Name, AbilitySlot1ShowsSets, AbilitySlot2ShowsSets, AbilitySlot3ShowsSets,
         AbilitySlot1CurrentActive, AbilitySlot2CurrentActive, AbilitySlot3CurrentActive, AbilitySlot1Ready,
         AbilitySlot2Ready, AbilitySlot3Ready, AbilitySlot1UpgradeLevel, AbilitySlot2UpgradeLevel,
         AbilitySlot3UpgradeLevel, Ability1ChargeCurrent, Ability2ChargeCurrent, Ability3ChargeCurrent, HealthMin,
         HealthMax, CumulativeHealthMax, Status, StatusLabel, StatusDurationTurns, EOChargeCurrent,
         UsesTeamActionPointPools, Stat1Name, Stat2Name, Stat3Name, Stat4Name, Stat5Name, Stat6Name, Stat7Name,
         Stat8Name, Stat9Name, Stat1Value, Stat2Value, Stat3Value, Stat4Value, Stat5Value, Stat6Value, Stat7Value,
         Stat8Value, Stat9Value, Stat1Description, Stat2Description, Stat3Description, Stat4Description,
         Stat5Description, Stat6Description, Stat7Description, Stat8Description, Stat9Description, Stat1ColorIndex,
         Stat2ColorIndex, Stat3ColorIndex, Stat4ColorIndex, Stat5ColorIndex, Stat6ColorIndex, Stat7ColorIndex,
         Stat8ColorIndex, Stat9ColorIndex, XPLevel, Incarnation, RarityValue, NameCaps, HasMissionBonus,
         MissionBonusFrameName, TempTotalHealth, AbilitySlot1DisplayRuckusPoints, AbilitySlot2DisplayRuckusPoints,
         AbilitySlot3DisplayRuckusPoints, AbilityWhiteUpgradeLevel, AbilityRedUpgradeLevel, AbilityBlueUpgradeLevel,
         AbilityGreenUpgradeLevel, AbilityPurpleUpgradeLevel, AbilityBlackUpgradeLevel, HealthBattleDamaged,
         CharacterInfoPanelPortraitOffsetX, CharacterInfoPanelPortraitOffsetY, Champion, MaxHealthSupported,
         Stat1Supported, Stat2Supported, Stat3Supported, Stat4Supported, Stat5Supported, Stat6Supported, Stat7Supported,
         Stat8Supported, Stat9Supported, SupportRank, StatusSubtitle, Count);

}  // namespace tsr
