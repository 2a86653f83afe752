#include <algorithm>
#include <limits>

#include "app/ui/ui_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/holders/comic_holders.h"
#include "content/localization/localization_manager.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "store/vault_manager.h"
#include "triggers/script_events.h"

namespace tsr {
namespace {

constexpr char kBundleRewardGuid[] = "LocalServerReward";
constexpr char kBundleRewardDescription[] = "PrizeNotifyPopup_BundleRewardDesc";

DateTime PityExpiry() {
    return GameClient::GetCurrentServerTime().AddDays(PlayerData::kPityCounterExpirationPeriodInDays);
}

}  // namespace

void PlayerData::AddComicPackToken(std::string_view packId, int count) {
    comicPackTokens.GetOrAdd(packId) += count;
    bool changed = false;
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        changed |= packs->RefreshTimedOffers();
    }
    if (VaultManager* vaults = VaultManager::GetInstance()) {
        changed |= vaults->RefreshAvailableOffers();
    }
    if (changed) {
        SaveToSaveGame(0, true);
    }
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnTokenReceivedScriptEvent);
}

bool PlayerData::SpendComicPackToken(std::string_view tokenId) {
    int64_t* held = comicPackTokens.Lookup(tokenId);
    if (!held || *held < 1) {
        return false;
    }
    --*held;
    return true;
}

// Packs left out of the count, and ids that are neither packs nor the price of a vault, do not count.
int64_t PlayerData::GetTotalComicPackTokenCount() const {
    const std::vector<HString>& excluded = ComicPackManager::Data().comicPacksExcludedFromTokenCount;
    const VaultManager* vaults = VaultManager::GetInstance();
    int64_t total = 0;
    for (const auto& [tokenId, count] : comicPackTokens) {
        if (std::ranges::find(excluded, HString(tokenId)) != excluded.end()) {
            continue;
        }
        if (ComicPackManager::GetComicPack(tokenId) || (vaults && vaults->HasOfferPrice(tokenId))) {
            total += count;
        }
    }
    return total;
}

void PlayerData::OnPurchaseDiscountedComicPack(std::string_view packId) {
    discountedComicPackPurchaseTimeTable.Overwrite(packId, GameClient::GetCurrentServerTime());
}

DateTime PlayerData::GetLastDiscountedComicPackPurchaseTime(std::string_view packId) const {
    return discountedComicPackPurchaseTimeTable[packId];
}

void PlayerData::SetPityTargetForComicPack(std::string_view packId, int target) {
    comicPackPityCounters.Overwrite(packId, {.expiresAt = PityExpiry(), .counter = 0, .target = target});
}

void PlayerData::SetPityCounterForComicPack(std::string_view packId, int count) {
    ComicPackPityCounter& pity = comicPackPityCounters.GetOrAdd(packId);
    pity.counter = count;
    pity.expiresAt = PityExpiry();
}

void PlayerData::IncrementPityCounterForComicPack(std::string_view packId) {
    ComicPackPityCounter& pity = comicPackPityCounters.GetOrAdd(packId);
    pity.counter += pity.counter < std::numeric_limits<int>::max() ? 1 : 0;
    pity.expiresAt = PityExpiry();
}

void PlayerData::AddPickComicPack(std::string_view comicId, int count) {
    for (int added = 0; added < count; ++added) {
        AddPendingPickReward(comicId);
    }
    SaveToSaveGame(0, true);
}

void PlayerData::AddBundleComicPack(std::string_view comicId, int count) {
    for (int added = 0; added < count; ++added) {
        AddPendingBundleReward(comicId);
    }
    SaveToSaveGame(0, true);
}

void PlayerData::TryShowQueuedBundleRewards() {
    if (pendingBundleRewards.empty()) {
        return;
    }
    EventsManager* events = EventsManager::GetInstance();
    for (const std::string& comicId : pendingBundleRewards) {
        if (events) {
            events->EnqueueBundleReward(kBundleRewardGuid, fmt::format("BundleReward_{}", comicId),
                                        LocalizationManager::Localize(kBundleRewardDescription), comicId);
        }
    }
    pendingBundleRewards.clear();
}

}  // namespace tsr
