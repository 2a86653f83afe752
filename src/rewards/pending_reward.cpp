#include "rewards/pending_reward.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(QuestReward) {
    type.Getter<&QuestReward::GetCategoryNumber>("category");
    TSR_FIELD(type).With(CurrencyNameConverter());
    TSR_FIELD(amount).Key("Amount");
    TSR_FIELD(comicID).Key("ComicID");
    TSR_FIELD(autoRoster).Key("AutoRoster");
}

TSR_TYPE(GeneratedTeamUpInfo) {
    TSR_FIELD(teamUpCharacterIdentifier).Key("TeamUpCharacterIdentifier");
    TSR_FIELD(teamUpAbilitySlot).Key("TeamUpAbilitySlot");
    TSR_FIELD(teamUpEffectiveLevel).Key("TeamUpEffectiveLevel");
    TSR_FIELD(teamUpAbilityLevel).Key("TeamUpAbilityLevel");
    TSR_FIELD(teamUpGiverName).Key("TeamUpGiverName");
    TSR_FIELD(teamUpGiverGuid).Key("TeamUpGiverGuid");
    TSR_FIELD(teamUpIsChampion).Key("TeamUpIsChampion");
}

TSR_TYPE(PendingReward, QuestReward) {
    TSR_FIELD(expirationTime).Key("ExpirationTime").With(UnixMillisecondsConverter());
    TSR_FIELD(canExpire).Key("CanExpire").AlwaysWritten();
    TSR_FIELD(deprecatedTeamUpInfo).Key("GeneratedTeamUpInfo");
    TSR_FIELD(awardNotification).Key("AwardNotification");
    TSR_FIELD(earnedFrom);
}

}  // namespace tsr
