#include <fmt/format.h>

#include <algorithm>

#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/server_time.h"
#include "core/collections/period_records.h"
#include "engine/time/date_time.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_events.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

constexpr char kNoSeasonPass[] = "None";
constexpr char kNoReward[] = "None";
constexpr char kRewardDescription[] = "PrizeNotifyPopup_SeasonPassRewardDesc";
// Enough ended seasons that a clock set a year ahead and put right finds the running season's record.
constexpr size_t kKeptEndedSeasons = 4;

void QueueRewardPopup(const std::string& guid, const std::string& reward) {
    if (PlayerEvents* events = PlayerEvents::Find()) {
        events->EnqueueSeasonPassReward(guid, guid, LocalizationManager::Localize(kRewardDescription), reward);
    }
}

// The pass that this record tracks, when it is the one that runs now.
const SeasonPassBaseData* ActivePassOf(const SeasonPassInfo& info) {
    const SeasonPassBaseData* active = ComicManager::GetActiveSeasonPass();
    return active && active->identifier == info.seasonPassID ? active : nullptr;
}

PlayerData::CurrencyGrantParameters PassPoints(const SeasonPassInfo& info) {
    return {.earnedFrom = EarnedFromData(EarnedFrom::SeasonPassReward, info.seasonPassID)};
}

}  // namespace

void PlayerData::GrantReward(bool isFreeReward, int tier, const std::string& guid, const std::string& reward,
                             int claimSXP) {
    QueueRewardPopup(guid, reward);
    PlayerReports::Get().OnSeasonPassRewardClaimed(!isFreeReward, false, tier, activeSeasonPass.tiersUnlocked,
                                                   activeSeasonPass.tiersClaimed, reward);
    (isFreeReward ? activeSeasonPass.unclaimedFreeRewards : activeSeasonPass.unclaimedPremiumRewards).Remove(tier);
    ++activeSeasonPass.tiersClaimed;
    GrantCurrency(CurrencyType::SeasonPassXP, claimSXP, PassPoints(activeSeasonPass));
}

// Each season plays its own record: the one that the clock stands in is taken up, and the one it replaces is kept aside
// for its season, so that a clock moved either way and put right finds the running season's premium, tiers and points
// whole. A record of a season that has ended by the clock is settled as it goes aside (what waits is claimed); one of a
// season the clock has not reached, written while it stood ahead, waits whole for its season.
void PlayerData::CheckActiveSeasonPass() {
    const DateTime now = server_time::OnDeviceCalendar();
    if (const SeasonPassBaseData* active = ComicManager::GetActiveSeasonPass()) {
        if (activeSeasonPass.seasonPassID != kNoSeasonPass && activeSeasonPass.seasonPassID != active->identifier) {
            SetSeasonPassRecordAside(now);
        }
        if (activeSeasonPass.seasonPassID == kNoSeasonPass) {
            TakeUpSeasonPassRecord(active->identifier);
        }
        activeSeasonPass.seasonPassID = active->identifier;
        activeSeasonPass.expirationDate = DateTime::Parse(active->endDate).value_or(DateTime());
        ProcessSeasonXP(*active);
        return;
    }
    if (activeSeasonPass.seasonPassID == kNoSeasonPass) {
        return;
    }
    // Between seasons the record keeps the ended pass until the next one replaces it; one of a season still to come
    // goes aside whole.
    if (now <= activeSeasonPass.expirationDate) {
        SetSeasonPassRecordAside(now);
    } else if (!activeSeasonPass.unclaimedFreeRewards.IsEmpty() ||
               (activeSeasonPass.premiumUnlocked && !activeSeasonPass.unclaimedPremiumRewards.IsEmpty())) {
        ClaimAllPendingSeasonPassRewards();
    }
}

void PlayerData::SetSeasonPassRecordAside(DateTime now) {
    if (activeSeasonPass.expirationDate < now) {
        ResetActiveSeasonPassInfo();
        return;
    }
    KeepSeasonPassRecord(now);
    activeSeasonPass = {};
    currencies.Overwrite(CurrencyType::SeasonPassXP, 0);
}

// The record, with its points, kept as its season's.
void PlayerData::KeepSeasonPassRecord(DateTime now) {
    SeasonPassInfo kept = activeSeasonPass;
    kept.seasonPoints = GetCurrency(CurrencyType::SeasonPassXP);
    std::erase_if(seasonPassRecords,
                  [&](const SeasonPassInfo& record) { return record.seasonPassID == kept.seasonPassID; });
    seasonPassRecords.push_back(std::move(kept));
    KeepNewestEndedPeriods(seasonPassRecords, kKeptEndedSeasons, now,
                           [](const SeasonPassInfo& record) { return record.expirationDate; });
}

// Points earned while no season's record was taken up go to the season's record.
void PlayerData::TakeUpSeasonPassRecord(const std::string& seasonPassID) {
    const auto kept = std::ranges::find(seasonPassRecords, seasonPassID, &SeasonPassInfo::seasonPassID);
    if (kept == seasonPassRecords.end()) {
        return;
    }
    const int64_t earned = GetCurrency(CurrencyType::SeasonPassXP);
    activeSeasonPass = std::move(*kept);
    seasonPassRecords.erase(kept);
    currencies.Overwrite(CurrencyType::SeasonPassXP, activeSeasonPass.seasonPoints + earned);
    activeSeasonPass.seasonPoints = 0;
}

// Past the regular tiers the overflow tiers repeat without end.
void PlayerData::ProcessSeasonXP(const SeasonPassBaseData& pass) {
    int64_t xp = GetCurrency(CurrencyType::SeasonPassXP);
    const int64_t per = pass.spXPPerTeir;
    if (per <= 0 || xp < per) {
        return;
    }
    const auto regular = static_cast<int>(std::max(pass.freeTiers.size(), pass.premiumTiers.size()));
    const auto overflow = static_cast<int>(std::max(pass.overflowFreeTiers.size(), pass.overflowPremiumTiers.size()));
    const auto rewardAt = [](const std::vector<std::string>& tiers, int index) {
        return index < static_cast<int>(tiers.size()) ? tiers[static_cast<size_t>(index)] : std::string(kNoReward);
    };
    while (xp >= per) {
        const int tier = activeSeasonPass.tiersUnlocked;
        if (tier >= regular && overflow == 0) {
            break;  // A pass without overflow tiers ends at its last tier.
        }
        const bool isRegular = tier < regular;
        const int index = isRegular ? tier : (tier - regular) % overflow;
        const std::string free = rewardAt(isRegular ? pass.freeTiers : pass.overflowFreeTiers, index);
        const std::string premium = rewardAt(isRegular ? pass.premiumTiers : pass.overflowPremiumTiers, index);
        if (free != kNoReward) {
            activeSeasonPass.unclaimedFreeRewards.Overwrite(tier, free);
        }
        if (premium != kNoReward) {
            activeSeasonPass.unclaimedPremiumRewards.Overwrite(tier, premium);
        }
        xp -= per;
        ++activeSeasonPass.tiersUnlocked;
        PlayerReports::Get().OnSeasonPassTierReached(pass.identifier, activeSeasonPass.tiersUnlocked);
    }
    currencies.Overwrite(CurrencyType::SeasonPassXP, xp);
}

int PlayerData::ClaimPendingSeasonPassReward(bool isFreeReward, int tier) {
    const SeasonPassBaseData* active = ActivePassOf(activeSeasonPass);
    const int claimXP = active ? active->spXPPerClaim : 0;
    if (!isFreeReward && !activeSeasonPass.premiumUnlocked) {
        return claimXP;
    }
    const auto& waiting =
        isFreeReward ? activeSeasonPass.unclaimedFreeRewards : activeSeasonPass.unclaimedPremiumRewards;
    if (const std::string* reward = waiting.Lookup(tier)) {
        const std::string id = *reward;
        const std::string guid = fmt::format("SeasonPassReward{}_{}_{}_{}", isFreeReward ? "Free" : "Premium",
                                             activeSeasonPass.seasonPassID, tier, id);
        GrantReward(isFreeReward, tier, guid, id, claimXP);
    }
    return claimXP;
}

// The popups are numbered from the claimed count once the free and premium rewards are counted, as the claim has
// always numbered them.
int PlayerData::ClaimAllPendingSeasonPassRewards() {
    const SeasonPassBaseData* active = ActivePassOf(activeSeasonPass);
    const int perClaim = active ? active->spXPPerClaim : 0;
    const int perOverflow = active ? active->spXPPerOverflowClaim : 0;
    SeasonPassInfo& pass = activeSeasonPass;
    std::vector<std::string> collected;
    int xp = 0;
    const auto collect = [&](const SerializableDictionary<int, std::string>& rewards) {
        for (const std::string& reward : rewards.Values()) {
            collected.push_back(reward);
            ++pass.tiersClaimed;
            xp += perClaim;
        }
    };
    collect(pass.unclaimedFreeRewards);
    if (pass.premiumUnlocked) {
        collect(pass.unclaimedPremiumRewards);
    }
    collected.insert(collected.end(), pass.unclaimedOverflowRewards.begin(), pass.unclaimedOverflowRewards.end());
    const auto overflowCount = static_cast<int>(pass.unclaimedOverflowRewards.size());
    const int claimedBefore = pass.tiersClaimed;
    pass.tiersClaimed = claimedBefore + overflowCount;
    xp += overflowCount * perOverflow;

    PlayerReports::Get().OnSeasonPassRewardsBulkClaimed(pass.seasonPassID, pass.premiumUnlocked, pass.tiersUnlocked,
                                                        pass.tiersClaimed, collected);
    GrantCurrency(CurrencyType::SeasonPassXP, xp, PassPoints(pass));
    for (size_t index = 0; index < collected.size(); ++index) {
        QueueRewardPopup(fmt::format("SeasonPassRewardAll_{}_{}_{}", pass.seasonPassID,
                                     claimedBefore + static_cast<int>(index), collected[index]),
                         collected[index]);
    }
    pass.unclaimedFreeRewards.Clear();
    if (pass.premiumUnlocked) {
        pass.unclaimedPremiumRewards.Clear();
    }
    pass.unclaimedOverflowRewards.clear();
    return xp;
}

// The premium track is bought first; a spend that fails changes nothing.
void PlayerData::UnlockPremiumSeasonPass() {
    const SeasonPassBaseData* active = ComicManager::GetActiveSeasonPass();
    if (active && activeSeasonPass.seasonPassID != active->identifier) {
        CheckActiveSeasonPass();  // The premium is the running season's, never a record of another's.
    }
    if (!active || activeSeasonPass.seasonPassID != active->identifier || activeSeasonPass.premiumUnlocked) {
        return;
    }
    const CurrencySpendParameters spend{.spentOn = std::string(PlayerReports::kPurchaseSeasonPassPremium),
                                        .description = active->identifier};
    if (!SpendCurrency(CurrencyType::HeroPoints, active->hPCost, spend)) {
        return;
    }
    AnalyticsRecordLastCurrencySpent(CurrencyType::HeroPoints, spend);
    PlayerReports::Get().OnUnlockSeasonPassPremium(active->identifier, activeSeasonPass.tiersUnlocked,
                                                   activeSeasonPass.tiersClaimed);
    activeSeasonPass.premiumUnlocked = true;
    SaveToSaveGame(-1, true);
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
}

// The settled record stays kept as its season's, for a clock that comes back into it.
void PlayerData::ResetActiveSeasonPassInfo() {
    ClaimAllPendingSeasonPassRewards();
    KeepSeasonPassRecord(server_time::OnDeviceCalendar());
    activeSeasonPass.seasonPassID = kNoSeasonPass;
    activeSeasonPass.tiersUnlocked = 0;
    activeSeasonPass.tiersClaimed = 0;
    activeSeasonPass.currentOverflowTier = 0;
    activeSeasonPass.totalOverflowTiersUnlocked = 0;
    activeSeasonPass.premiumUnlocked = false;
    currencies.Overwrite(CurrencyType::SeasonPassXP, 0);
}

}  // namespace tsr
