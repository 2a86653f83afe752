/*
 * Answers questions about notification texts, typed input and cover swaps by applying small rules
 * to one shared settings object. The rules reach that object through settings(), which goes to the
 * global cache on each call. Both notification getters draw on TextsOf, and the swap rules look
 * comics up in named sets through SetHolds and AnySetHolds. Nothing is kept here between calls, so
 * a change to the settings shows in the next answer.
 */
#include "content/game_settings/game_settings_manager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/game_settings/cover_swap_sources.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_records.h"
#include "content/global_cache.h"
#include "content/records/comic_pack_records.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/tile_sub_type.h"
#include "content/server_time.h"
#include "core/collections/lists.h"
#include "core/ids/hstring.h"
#include "core/text/input_field_utils.h"
#include "core/values/tile_type.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

namespace {

// An empty optional means that the id has no texts at all, which is not the same as a pair of
// empty strings. The two public getters part ways on it.
std::optional<NotificationMessage> TextsOf(KelmLocalNotificationID id) {
    using enum KelmLocalNotificationID;
    const GameSettingsData& settings = GameSettingsManager::settings();
    // These ids must stay contiguous and in the order of the two lists, because the distance from
    // PlayWithMe0 is the list index. The id five places after it reads entry 5, by default the
    // Day07 message with its own action.
    if (id >= PlayWithMe0 && id <= PlayWithMe7) {
        const int index = static_cast<int>(id) - static_cast<int>(PlayWithMe0);
        return {{ListExtension::SafeGet(settings.localNotificationPlayWithMeActions, index),
                 ListExtension::SafeGet(settings.localNotificationPlayWithMeMessages, index)}};
    }
    switch (id) {
        case LocalNotificationTeamRecovered: return {{settings.teamRecoveredAction, settings.teamRecoveredMessage}};
        case LocalNotificationShieldExpired: return {{settings.shieldExpiredAction, settings.shieldExpiredMessage}};
        case LocalNotificationCoversExpiring:
            return {{settings.pendingRewardsExpiringAction, settings.pendingRewardsExpiringMessage}};
        case HealthPacksRecovered:
            return {{settings.localNotificationHealthPacksRecoveredAction,
                     settings.localNotificationHealthPacksRecoveredMessage}};
        case AvAMoraleRegenerated: return settings.LocalNotificationAvAMoraleFull;
        case AvAPhaseOptInEnding: return settings.LocalNotificationAvAOptInEnding;
        case AvAPhaseMobilizationBegun: return settings.LocalNotificationAvAMobilizationBegun;
        case AvAPhaseEngagementBegun: return settings.LocalNotificationAvAEngagementBegun;
        case AvAPhaseEngagementEndingSoon: return settings.LocalNotificationAvAEngagementEndingSoon;
        case AvAPhaseFinalEngagementEnded: return settings.LocalNotificationAvAFinalEngagementEnded;
        default: return std::nullopt;
    }
}

// A null entry list means that the set holds nothing. The weight limit is inclusive: with
// minWeight 5, an entry of weight 5 counts and one of 4.5 does not.
bool SetHolds(const std::string& setName, HString comic, float minWeight) {
    const auto* entries = cover_swap_sources::ComicSet(setName);
    return entries && std::ranges::any_of(*entries, [&](const ComicSetEntry& entry) {
               return entry.comicID == comic && entry.weight >= minWeight;
           });
}

// One set that holds the comic is enough, and an empty list of names gives false.
bool AnySetHolds(const std::vector<std::string>& setNames, HString comic, float minWeight) {
    return std::ranges::any_of(setNames, [&](const std::string& name) { return SetHolds(name, comic, minWeight); });
}

}  // namespace

TSR_TYPE(GameSettingsManager, Component) {
    TSR_FIELD(teamUpVeteranMission);
}

// Returns a mutable reference to the cached object, not a copy, so what one caller writes the
// later ones read.
GameSettingsData& GameSettingsManager::settings() {
    return Deref(global_cache::Data().gameSettingsData);
}

const std::vector<TileType>& GameSettingsManager::GetSharedTileTypeList(std::string_view key) {
    return settings().sharedTileTypeLists[key];
}

const std::vector<TileSubType>& GameSettingsManager::GetSharedTileSubTypeList(std::string_view key) {
    return settings().sharedTileSubTypeLists[key];
}

const std::vector<TileSubTypeDisplay>& GameSettingsManager::GetSharedSubTypeDisplaysList(std::string_view key) {
    return settings().sharedSubTypeDisplaysLists[key];
}

// The instance is tested first, so the settings are not touched while no manager exists. The chat
// and player name versions follow the same pattern.
InputValidator GameSettingsManager::MakeAllianceInputCharValidator() {
    return GetInstance() ? settings().MakeAllianceInputCharValidator() : InputValidator();
}

InputValidator GameSettingsManager::MakeChatInputCharValidator() {
    return GetInstance() ? settings().MakeChatInputCharValidator() : InputValidator();
}

InputValidator GameSettingsManager::MakePlayerNameInputCharValidator() {
    return GetInstance() ? settings().MakePlayerNameInputCharValidator() : InputValidator();
}

// Two tests are needed here, as the saved teams record is a pointer that may be null even when the
// manager exists.
InputValidator GameSettingsManager::MakeSavedTeamInputCharValidator() {
    return GetInstance() && GetSavedTeamsSettings() ? GetSavedTeamsSettings()->MakeNameInputCharValidator()
                                                    : InputValidator();
}

std::string GameSettingsManager::GetNotificationMessage(KelmLocalNotificationID id) {
    if (const auto texts = TextsOf(id)) {
        return texts->message;
    }
    Log::Error("Incorrect Enum passed in to GetNotificationMessage");
    return {};
}

std::string GameSettingsManager::GetNotificationAction(KelmLocalNotificationID id) {
    const auto texts = TextsOf(id);
    // An id without texts quietly gets the generic action, while GetNotificationMessage logs it
    // and returns an empty string.
    return texts ? texts->action : GameSettingsData::kGenericAction;
}

bool GameSettingsManager::CanSwapFromComic(const std::string& comicId) {
    const GameSettingsData& rules = settings();
    // The comic must pass both the list of single ids and the weighted sets.
    return !ListExtension::Contains(rules.coverSwapFromBlacklist, comicId) &&
           !AnySetHolds(rules.coverSwapComicSetFromBlacklist, HString::Create(comicId),
                        rules.coverSwapComicSetFromWeightThreshold);
}

bool GameSettingsManager::CanSwapToComic(const std::string& comicId) {
    const GameSettingsData& rules = settings();
    const HString comic = HString::Create(comicId);
    // The bans come first, so neither age nor a release exception can lift them.
    if (ListExtension::Contains(rules.coverSwapToBlacklist, comicId) ||
        AnySetHolds(rules.coverSwapComicSetToBlacklist, comic, rules.coverSwapComicSetToWeightThreshold)) {
        return false;
    }
    const std::optional<DateTime> visibleAt = cover_swap_sources::HeroVisibleAt(comic);
    // This also precedes the release exceptions, so a comic in an exception set is still refused
    // when it has no date.
    if (!visibleAt) {
        return false;
    }
    // The comparison is strict: with a block of 30 days, a hero visible from 1 March at noon opens
    // just after 31 March at noon. The lowest float as weight limit lets exception entries count
    // even with negative weights.
    return server_time::Now() > visibleAt->AddDays(rules.coverSwapBlockDaysAfterRelease) ||
           AnySetHolds(rules.coverSwapReleaseExceptionComicSets, comic, std::numeric_limits<float>::lowest());
}

int GameSettingsManager::GetSwapToComicCost(const std::string& comicId, int baseRarity) {
    // The first matching adjustment wins, so the order in the data matters. Where thresholds 1 and
    // 5 are listed for one set in that order, a comic of weight 6 gets the cost of the first.
    for (const CoverSwapComicSetData& adjustment : settings().coverSwapComicSetToAdjustments) {
        if (SetHolds(adjustment.comicSet, HString(comicId), adjustment.weightThreshold)) {
            return adjustment.cost;
        }
    }
    return GetCoverSwapCost(baseRarity);
}

int GameSettingsManager::GetCoverSwapCost(int rarity) {
    return settings().coverSwapRarityToHPCosts[rarity];
}

}  // namespace tsr
