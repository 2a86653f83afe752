/*
 * Lists the fields of CharacterProgressData that take part in saving and loading, with the JSON
 * keys they go by. Members that are not listed, such as uniqueID and the cached difficulty score,
 * have no entry here. Changing a key would part the field from the data already stored under it.
 */
#include "battle/characters/progress/character_progress_data.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(CharacterProgressData) {
    TSR_FIELD(identifier).Key("Identifier");
    TSR_FIELD(wasVIPLastUpdate).Key("WasVIPLastUpdate");
    TSR_FIELD(xpAwarded).Key("XPAwarded");
    TSR_FIELD(xpLevel).Key("XPLevel");
    TSR_FIELD(effectiveLevel).Key("EffectiveLevel");
    TSR_FIELD(xpToNextLevel).Key("XPToNextLevel");
    TSR_FIELD(xpToNextEffectiveLevel).Key("XPToNextEffectiveLevel");
    TSR_FIELD(maxXPForEffectiveLevel);
    TSR_FIELD(lastAwardedXPAt).Key("LastAwardedXPAt").With(UnixMillisecondsConverter());
    TSR_FIELD(locked).Key("Locked");
    TSR_FIELD(unlockedNotificationPending).Key("UnlockedNotificationPending");
    TSR_FIELD(recruited).Key("Recruited");
    TSR_FIELD(health).Key("Health");
    TSR_FIELD(downed).Key("Downed");
    TSR_FIELD(patrolEndTime).Key("PatrolEndTime").With(UnixMillisecondsConverter());
    TSR_FIELD(abilitySlotUpgradeLevels).Key("AbilitySlotUpgradeLevels");
    TSR_FIELD(numBankedCovers).Key("NumBankedCovers");
    TSR_FIELD(effectiveLevelVersion).Key("EffectiveLevelVersion");
    TSR_FIELD(isChampion).Key("IsChampion");
    TSR_FIELD(isAscended);
    TSR_FIELD(ascendedCovers);
    TSR_FIELD(startingAbilitySetOverrides).Key("StartingAbilitySetOverrides");
    // Written even when empty, since an empty costume has a meaning of its own: the default look.
    TSR_FIELD(costumeID).Key("CostumeID").AlwaysWritten();
    // Goes out but is not taken back in, so a loaded record does not become a loaned one through
    // its data.
    TSR_FIELD(isLoanedCharacter).Key("IsLoanedCharacter").NeverRead();
}

}  // namespace tsr
