/*
 * Keeps a player's shard counts per type and identifier, beside a second table of the counts the
 * player has already acknowledged. Adding shards first copies the old count into the second table,
 * so the gain reads as new until it is acknowledged. Spending lowers the held count and leaves the
 * acknowledged one alone. Neither path saves the player directly; the one save made here belongs
 * to the conversion reward for supports at top rank.
 */
#include <algorithm>

#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/script_events.h"
#include "content/ui_requests.h"
#include "engine/base/log.h"
#include "engine/scene/random.h"
#include "heroes/character_manager.h"
#include "heroes/progress/support_progress_data.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

using ScriptEventComparatorConstants::kOnShardsChangedScriptEvent;

// Supports and costumes pass as known; the group lookup applies to characters alone.
bool IsUnknownHero(ShardType type, std::string_view group) {
    return type == ShardType::Character && CharacterManager::GetCharacterDataListForRecruitmentGroup(group).empty();
}

// Shards of a support at its top rank also earn half as many of a favourite.
void OfferConversion(PlayerData& player, int count) {
    std::vector<std::string> favorites;
    PersonalHeroesConfig::GetFavoriteSupportsForShardDraw(favorites);
    if (favorites.empty()) {
        return;
    }
    const std::string& support = favorites[Random::Rules().Range(0, Count(favorites))];
    Deref(PlayerEvents::Find())
        .EnqueueMaxSupportShardConversionReward(
            fmt::format("MaxSupportConversionNotification_{0}", player.pendingEventRewards.size()),
            "MaxSupportConversionNotification_Title",
            LocalizationManager::Localize("MaxSupportConversionNotification_Desc"),
            fmt::format("Comic_Shard_{0}_Amount_{1}", support, count / 2));
    player.SaveToSaveGame(-1, true);
}

}  // namespace

void PlayerData::InitShardsTables() {
    shardsTables.Clear();
    shardsAcknowledgedCounts.Clear();
    RepairShardsTables();
}

void PlayerData::RepairShardsTables() {
    for (const ShardType type : {ShardType::Character, ShardType::Support, ShardType::Costume}) {
        // Adds the tables that are absent and keeps the counts of those present, which lets
        // SetShards call this on a filled save.
        shardsTables.TryAdd(type, {});
        shardsAcknowledgedCounts.TryAdd(type, {});
    }
}

int PlayerData::GetShards(ShardType shardType, std::string_view identifier) {
    // Tables are built on first use, which is why this getter is not const.
    if (shardsTables.Count() == 0) {
        InitShardsTables();
    }
    return shardsTables[shardType][identifier];
}

void PlayerData::AddShards(ShardType shardType, std::string_view identifier, int count,
                           const CurrencyGrantParameters& param, ShardOrigin origin) {
    if (count == 0) {
        return;
    }
    if (identifier.empty()) {
        Log::Error("Attempted to add Null or Empty shard identifier!");
        return;
    }
    // Must come before the new count is stored. With 10 held and 5 added, 10 is acknowledged
    // against 15 held, so HasAcknowledgedShardCount turns false.
    AcknowledgeShardCount(shardType, identifier);
    // The sum is taken in 64 bits so that a large grant cannot overflow before the cap applies.
    const int64_t wanted = int64_t{GetShards(shardType, identifier)} + count;
    // With a cap of 100, 95 held and 10 added, wanted is 105, held becomes 100 and the report
    // below gets 5 as the excess.
    const auto held = static_cast<int>(std::min<int64_t>(wanted, ShardSettingsManager::GetMaxShards(shardType)));
    shardsTables.GetOrAdd(shardType).Overwrite(identifier, held);

    const auto support = shardType == ShardType::Support ? GetSupportProgressData(identifier) : nullptr;
    if (support && support->IsAtMaxRank()) {
        // The conversion is worked out from the full grant, including any part lost to the cap.
        OfferConversion(*this, count);
    }
    // Shards of an unknown hero are stored all the same, but without a report or a change event.
    if (!IsUnknownHero(shardType, identifier)) {
        PlayerReports::Get().OnCharacterShardsGained(shardType, count, static_cast<int>(wanted - held), origin,
                                                     param.earnedFrom, identifier, OwnsCharacter(identifier));
        ui_requests::BroadcastEvent(kOnShardsChangedScriptEvent);
    }
}

bool PlayerData::SpendShards(ShardType shardType, std::string_view identifier, int count,
                             const ShardSpendParameters& param) {
    if (count == 0) {
        return true;
    }
    const int held = GetShards(shardType, identifier);
    // A shortfall changes nothing; there is no partial spending.
    if (held < count) {
        Log::Error("Player Spending {0} {1} Shards when they only have {2}", count, identifier, held);
        return false;
    }
    shardsTables.GetOrAdd(shardType).Overwrite(identifier, held - count);
    if (IsUnknownHero(shardType, identifier)) {
        return true;
    }
    // Costume shards have no spending report, yet the change event below still goes out for them.
    if (shardType == ShardType::Support) {
        PlayerReports::Get().OnSpentSupportShards(count, identifier, param.spentOn);
    } else if (shardType == ShardType::Character) {
        PlayerReports::Get().OnCharacterShardsSpent(count, identifier, param.spentOn, param.bCharacterChampioned);
    }
    ui_requests::BroadcastEvent(kOnShardsChangedScriptEvent);
    return true;
}

void PlayerData::AcknowledgeShardCount(ShardType shardType, std::string_view identifier) {
    const int held = GetShards(shardType, identifier);
    shardsAcknowledgedCounts.GetOrAdd(shardType).Overwrite(identifier, held);
}

void PlayerData::ResetShardAcknowledgedCount(ShardType shardType, std::string_view identifier) {
    // With zero acknowledged, any positive holding reads as new.
    shardsAcknowledgedCounts.GetOrAdd(shardType).Overwrite(identifier, 0);
}

int PlayerData::GetAcknowledgedShardCount(ShardType shardType, std::string_view identifier) const {
    return shardsAcknowledgedCounts[shardType][identifier];
}

bool PlayerData::HasAcknowledgedShardCount(ShardType shardType, std::string_view identifier) {
    // Spending can leave the acknowledged count above the held one, hence the comparison by at
    // least rather than by equality.
    return GetAcknowledgedShardCount(shardType, identifier) >= GetShards(shardType, identifier);
}

#if TSR_DEVELOPER
void PlayerData::SetShards(ShardType shardType, std::string_view identifier, int amount) {
    RepairShardsTables();
    // Clearing the acknowledged count makes the whole new amount read as unseen.
    shardsAcknowledgedCounts.GetOrAdd(shardType).Overwrite(identifier, 0);
    shardsTables.GetOrAdd(shardType).Overwrite(identifier,
                                               std::min(amount, ShardSettingsManager::GetMaxShards(shardType)));
    ui_requests::BroadcastEvent(kOnShardsChangedScriptEvent);
}

void PlayerData::ResetAllShards() {
    InitShardsTables();
    ui_requests::BroadcastEvent(kOnShardsChangedScriptEvent);
}
#endif

}  // namespace tsr
