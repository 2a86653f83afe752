#include "rewards/pending_reward.h"

#include "battle/characters/character_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "net/game_client.h"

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

namespace {

// Null for a comic of another kind, or an unknown one.
template <class Kind>
const Kind* Definition(HString comicId) {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics ? As<Kind>(comics->GetComicBaseData(comicId.ToString(), true)) : nullptr;
}

bool IsTeamUpComic(HString comicId) {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics && comics->IsTeamUpComic(comicId.ToString());
}

}  // namespace

PendingReward::PendingReward(std::string_view comicId, EarnedFromData earnedFrom, DateTime expirationTime,
                             bool canExpire)
    : expirationTime(expirationTime), canExpire(canExpire), earnedFrom(std::move(earnedFrom)) {
    comicID = HString::Create(comicId);
}

bool PendingReward::SwapComicId(std::string_view comicId) {
    if (GetComicID() == comicId) {
        return false;
    }
    comicID = HString::Create(comicId);
    expirationTime =
        GameClient::GetCurrentServerTime().AddDays(GameSettingsManager::settings().defaultComicExpirationDays);
    return true;
}

bool PendingReward::IsComic() const {
    return Definition<ComicBaseDataCharacter>(comicID) || IsTeamUpComic(comicID);
}

std::string PendingReward::GetRegularCharacterIdentifier() const {
    const auto* cover = Definition<ComicBaseDataCharacter>(comicID);
    return cover ? cover->GetCharacterIdentifier() : "";
}

int PendingReward::GetRegularCharacterRarity() const {
    const auto* cover = Definition<ComicBaseDataCharacter>(comicID);
    return cover ? cover->GetRarityValue() : -1;
}

bool PendingReward::IsTeamUp() const {
    return IsGeneratedTeamUp() || IsTeamUpComic(comicID);
}

bool PendingReward::IsGeneratedTeamUp() const {
    return deprecatedTeamUpInfo &&
           CharacterManager::IsCharacterIdentifierValid(deprecatedTeamUpInfo->teamUpCharacterIdentifier);
}

std::string PendingReward::GetTeamUpCharacterIdentifier() const {
    if (IsGeneratedTeamUp()) {
        return deprecatedTeamUpInfo->teamUpCharacterIdentifier;
    }
    const auto* item = Definition<ComicBaseDataItem>(comicID);
    return item ? item->GetTeamUpCharacterIdentifier() : "";
}

}  // namespace tsr
