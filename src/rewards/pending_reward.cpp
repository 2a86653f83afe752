/*
 * Describes how rewards are serialized and answers questions about what a pending reward holds.
 * Little is stored: most getters look up the comic's definition by comicID at each call and return
 * a neutral value when it is missing or of another kind. Team-ups have two sources, the comic
 * itself or the older generated info stored with the reward, and the team-up getters try them in
 * that order.
 */
#include "rewards/pending_reward.h"

#include <algorithm>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/server_time.h"
#include "core/json/converters.h"
#include "core/math/math_utils.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

// The keys are given apart from the member names, so a member with a Key can be renamed without
// changing the data format, while a changed key no longer matches data already written.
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
    // Without a ComicManager each lookup gives null, so the getters below return their fallbacks
    // instead of failing.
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
    // comicID belongs to the base class, so it can't be set in the initializer list.
    comicID = HString::Create(comicId);
}

bool PendingReward::SwapComicId(std::string_view comicId) {
    // The same comic keeps its expiration time. A different one starts a new period from the
    // server's present time, however little was left of the old one, and the result tells whether
    // anything changed.
    if (GetComicID() == comicId) {
        return false;
    }
    comicID = HString::Create(comicId);
    expirationTime = server_time::Now().AddDays(GameSettingsManager::settings().defaultComicExpirationDays);
    return true;
}

// Covers character comics and whatever the manager counts as a team-up comic. A reward whose
// team-up exists only in the generated info isn't a comic by this test.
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

int PendingReward::GetRegularCharacterEffectiveLevel() const {
    const std::string id = GetRegularCharacterIdentifier();
    const CharacterBaseData* character = id.empty() ? nullptr : CharacterManager::TryGetData(std::string_view(id));
    if (!character) {
        return 0;
    }
    // With a minimum of 50 and a highest display level of 70, an ascended character gives 70 and
    // any other gives 50. The max keeps the result from falling below the minimum.
    const int minimum = character->GetMinEffectiveLevel();
    return CharacterManager::IsAscendedCharacterIdentifier(id)
               ? std::max(minimum, character->GetMaxPossibleDisplayLevel())
               : minimum;
}

int PendingReward::GetRegularCharacterAbilitySlot() const {
    const std::string id = GetRegularCharacterIdentifier();
    const CharacterBaseData* character = id.empty() ? nullptr : CharacterManager::TryGetData(std::string_view(id));
    return character ? character->GetPrimaryAbilityUpgradeStrengthSlot() : -1;
}

bool PendingReward::IsComicTeamUp() const {
    const auto* item = Definition<ComicBaseDataItem>(comicID);
    return item && item->itemType == ItemComicType::TeamUp && !item->GetTeamUpCharacterIdentifier().empty();
}

// The getters below dereference deprecatedTeamUpInfo only after this returned true, so the null
// test has to stay in it.
bool PendingReward::IsGeneratedTeamUp() const {
    return deprecatedTeamUpInfo && !deprecatedTeamUpInfo->teamUpCharacterIdentifier.empty() &&
           CharacterManager::IsCharacterIdentifierValid(deprecatedTeamUpInfo->teamUpCharacterIdentifier);
}

// If both sources are present, the comic wins. The second lookup isn't tested for null because
// IsComicTeamUp has just found the same definition.
std::string PendingReward::GetTeamUpCharacterIdentifier() const {
    if (IsComicTeamUp()) {
        return Definition<ComicBaseDataItem>(comicID)->GetTeamUpCharacterIdentifier();
    }
    return IsGeneratedTeamUp() ? deprecatedTeamUpInfo->teamUpCharacterIdentifier : std::string();
}

int PendingReward::GetTeamUpCharacterEffectiveLevel() const {
    if (IsComicTeamUp()) {
        return Definition<ComicBaseDataItem>(comicID)->GetTeamUpCharacterEffectiveLevel();
    }
    return IsGeneratedTeamUp() ? deprecatedTeamUpInfo->teamUpEffectiveLevel : 0;
}

// Returns -1 for no team-up, as does the ability level, while the effective level falls back to 0.
int PendingReward::GetTeamUpCharacterAbilitySlot() const {
    if (IsComicTeamUp()) {
        return Definition<ComicBaseDataItem>(comicID)->GetTeamUpAbilitySlot();
    }
    return IsGeneratedTeamUp() ? deprecatedTeamUpInfo->teamUpAbilitySlot : -1;
}

int PendingReward::GetTeamUpCharacterAbilityLevel() const {
    if (IsComicTeamUp()) {
        return Definition<ComicBaseDataItem>(comicID)->GetTeamUpAbilityLevel();
    }
    return IsGeneratedTeamUp() ? deprecatedTeamUpInfo->teamUpAbilityLevel : -1;
}

// Only generated info names a giver, so a team-up that comes from a comic alone gives nullopt. An
// empty string means that there is generated info but its name is blank.
std::optional<std::string> PendingReward::GetTeamUpGiverName() const {
    return IsGeneratedTeamUp() ? std::optional(deprecatedTeamUpInfo->teamUpGiverName) : std::nullopt;
}

std::optional<std::string> PendingReward::GetTeamUpGiverGuid() const {
    return IsGeneratedTeamUp() ? std::optional(deprecatedTeamUpInfo->teamUpGiverGuid) : std::nullopt;
}

// Puts the number of days in place of "${Days}" in the localized text. It is rounded for display,
// so 13.6 reads as 14, while SwapComicId adds the unrounded setting.
std::string LocalizeWithRewardsCacheDays(std::string_view token) {
    return LocalizationManager::LocalizeAndReplaceNumber(
        token, "${Days}", MathUtils::RoundToInt(GameSettingsManager::settings().defaultComicExpirationDays));
}

}  // namespace tsr
