/*
 * Moves currency in and out of PlayerData's wallet and keeps the accounts beside it. A grant
 * passes through multipliers, the canister and the wallet cap before it reaches the balance, then
 * goes into the earned or bought table and, for Orix, a tracker by source. A spend is checked as a
 * whole, taken from bought before earned, and gathered in GameStateData until a report sends it.
 * Displays and reports follow once every currency of the call has been moved.
 */
#include <algorithm>
#include <limits>

#include "content/game_settings/game_settings_manager.h"
#include "content/records/purchaseable_items.h"
#include "content/records/script_events.h"
#include "content/server_time.h"
#include "content/ui_requests.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_events.h"
#include "save/player_reports.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

using Amounts = PlayerData::CurrencyAmounts;
using ScriptEventComparatorConstants::kOnCurrencyChangedScriptEvent;

constexpr std::string_view kOrixSpendCategories[] = {
    "character_level_up", "champion",        "cover_pack",       "boosts",           "shield",
    "skip_pvp_match",     "create_alliance", "upgrade_alliance", "buy_in_tournament"};

// The others have only a balance, with no account of what was earned and bought.
bool IsTracked(CurrencyType type) {
    return type != CurrencyType::None && type != CurrencyType::VIP && type != CurrencyType::Free;
}

void AddTo(Amounts& table, CurrencyType type, int64_t amount) {
    table.GetOrAdd(type) += amount;
}

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

void AnnounceBalances(bool refreshDisplays) {
    ui_requests::BroadcastEvent(PlayerData::kEventCurrencyChanged);
    // The event goes out even when nothing tracked has moved; only the display refresh depends on
    // the flag.
    if (refreshDisplays) {
        State().SetAllCurrencyUpdateValues(true);
    }
}

// The event that the player is in.
std::string EventGuidOf(const std::string& chapter) {
    const auto& answer = player_data_events::EventGuidOfChapter();
    // With no handler set, the answer is an empty guid, which the caller takes as no event.
    return answer ? answer(chapter) : std::string();
}

}  // namespace

bool PlayerData::CanAffordCurrencies(const Amounts& cost) const {
    // Each currency is checked on its own, and an empty cost is affordable.
    for (const auto& [type, amount] : cost) {
        if (!CanAfford(type, amount)) {
            return false;
        }
    }
    return true;
}

bool PlayerData::CanAfford(const Currency& currency) const {
    Amounts cost;
    cost.Add(currency.currencyType, currency.amount);
    return CanAffordCurrencies(cost);
}

int64_t PlayerData::GetCurrencyAmount(CurrencyType type) const {
    const auto value = static_cast<int>(type);
    // Only values 1 to 8 are looked up; any other type reads as 0.
    return value >= 1 && value <= 8 ? GetCurrency(type) : 0;
}

bool PlayerData::CanAffordNextComicSlot() const {
    const GameSettingsData& tuning = GameSettingsManager::settings();
    const auto next = tuning.GetComicSlotPurchaseInfoForNextSlot(currentComicSlots, useLegacyComicSlotPurchaseOptions,
                                                                 comicSlotTokensUsed);
    // The slots must fit as well as the price: with 95 slots, 5 more and a maximum of 100, the
    // purchase still passes.
    return CanAfford(CurrencyType::HeroPoints, next.heroPointCost) &&
           currentComicSlots + next.count <= tuning.GetMaxComicSlots();
}

void PlayerData::GrantCurrency(CurrencyType type, int64_t amount, const CurrencyGrantParameters& param) {
    Amounts amounts;
    amounts.Add(type, amount);
    GrantCurrencies(amounts, param);
}

void PlayerData::GrantCurrency(CurrencyType type, int64_t amount, bool bought, const AwardedComicEvent& event) {
    GrantCurrency(type, amount, {event.earnedFrom, bought});
}

void PlayerData::GrantCurrencies(const Amounts& amounts, const CurrencyGrantParameters& param) {
    // One timestamp serves the whole call, so the trackers and the report agree on the time.
    const int64_t now = server_time::Now().ToUnixSeconds();
    bool grantedTracked = false;
    for (const auto& [type, amount] : amounts) {
        if (amount != 0) {
            const int64_t granted = AddToWallet(type, amount, param, now);
            grantedTracked |= IsTracked(type);
            // Carries both the amount asked for and the amount that got past the cap.
            ui_requests::BroadcastEvent(kOnCurrencyChangedScriptEvent, {amount, granted});
        }
    }
    AnnounceBalances(grantedTracked);
    if (param.earnedFrom.earnedFrom != EarnedFrom::Unknown && !param.bypassAnalytics) {
        // A second loop, because the Orix report reads the tracker that AddToWallet fills and so
        // must come after it.
        for (const auto& [type, amount] : amounts) {
            ReportGain(type, amount, param.earnedFrom, now);
        }
    }
}

int64_t PlayerData::AddToWallet(CurrencyType type, int64_t amount, const CurrencyGrantParameters& param, int64_t now) {
    const EarnedFrom source = param.earnedFrom.earnedFrom;
    int bonus = 0;
    // Only Orix is multiplied; for other currencies bonus stays 0 and the amount passes unchanged.
    const int64_t added = type == CurrencyType::Orix ? ApplyOrixMultipliers(amount, bonus) : amount;
    // This may pay an expired canister out, so the balance is read only after it.
    if (type == CurrencyType::Orix && source != EarnedFrom::CurrencyBankOpening) {
        // A canister's own payout is left out, so opening one does not count as fresh canister
        // income.
        HandleOrixCanisterIncome(added);
    }

    const int64_t old = GetCurrency(type);
    const int64_t cap = param.ignoreWalletCap ? 0 : GameSettingsManager::settings().GetWalletCapForCurrency(type);
    // A cap of 0 means no cap. With 950 held, 100 added and a cap of 1000, 50 are granted. With
    // 1200 already held, max(1200, 1000) - 1200 grants 0, so a balance above the cap is not cut
    // down.
    const int64_t granted = cap > 0 && old + added > cap ? std::max(old, cap) - old : added;
    AddTo(currencies, type, granted);

    if (type == CurrencyType::Orix) {
        // What the cap cuts off is charged to the bonus first.
        const int64_t cut = std::max<int64_t>(0, added - granted);
        const int64_t cutFromBonus = std::min<int64_t>(bonus, cut);
        // With an amount of 100, a bonus of 50 and 80 granted out of 150, the cut is 70. The bonus
        // bears 50 of it and the amount 20, so 80 goes to the source and 0 to the multiplier.
        TrackOrixGained(amount - (cut - cutFromBonus), source, now);
        TrackOrixGained(bonus - cutFromBonus, EarnedFrom::OrixMultiplier, now);
    }
    if (IsTracked(type)) {
        if (granted > 0) {
            // The lifetime table takes gains only, and spending does not lower it.
            AddTo(currenciesLifetimeEarned, type, granted);
        }
        AddTo(param.bought ? currenciesBought : currenciesEarned, type, granted);
    }
    if (type == CurrencyType::CommandPoints && old == 0 && !hasSeenCommandPointsTutorial &&
        PlayerTutorial::Get().IsOldFTUEEnabled()) {
        State().showCommandPointsTutorial = true;
    }
    // Once set, the mark survives later grants of other currencies.
    pendingVIP |= type == CurrencyType::VIP;
    return granted;
}

void PlayerData::ReportGain(CurrencyType type, int64_t amount, const EarnedFromData& earnedFrom, int64_t now) {
    switch (type) {
        case CurrencyType::Orix:
            // Orix comes too often to report each time: it is collected by source for a while.
            if (now - GetEarliestPendingOrixEventTimestamp() >=
                GameSettingsManager::settings().orixAnalyticsEventPeriodSeconds) {
                // The oldest source decides when the period is over, and then all sources go out
                // together, younger ones too. With a period of 600 and a first gain at 1000, the
                // first report made at 1600 or later sends them.
                for (const auto& [source, income] : OrixCurrencyTracking) {
                    PlayerReports::Get().OnOrixGained(income.amount, source, income.initialTimestamp,
                                                      income.lastTimestamp);
                }
                // The next period begins with the next tracked gain.
                OrixCurrencyTracking.Clear();
            }
            break;
        case CurrencyType::HeroPoints: PlayerReports::Get().OnHeroPointsGained(amount, earnedFrom); break;
        case CurrencyType::CommandPoints: PlayerReports::Get().OnCommandPointsGained(amount, earnedFrom); break;
        case CurrencyType::SupportPoints: PlayerReports::Get().OnRedOrixGained(amount, earnedFrom); break;
        case CurrencyType::SeasonPassXP: PlayerReports::Get().OnSeasonPassXPGained(amount, earnedFrom); break;
        default: break;
    }
}

void PlayerData::TrackOrixGained(int64_t amount, EarnedFrom source, int64_t timestamp) {
    if (amount > 0) {
        // TryAdd sets the first timestamp only when the source is new, so later gains keep the
        // start of the period.
        OrixCurrencyTracking.TryAdd(source, {.initialTimestamp = timestamp});
        CurrencyTracker& tracker = OrixCurrencyTracking.GetOrAdd(source);
        tracker.amount += amount;
        tracker.lastTimestamp = timestamp;
    }
}

int64_t PlayerData::GetEarliestPendingOrixEventTimestamp() const {
    // With nothing pending this stays at the maximum, so the age that ReportGain computes is far
    // below zero and no report is due.
    int64_t earliest = std::numeric_limits<int64_t>::max();
    for (const CurrencyTracker& tracker : OrixCurrencyTracking.Values()) {
        earliest = std::min(earliest, tracker.initialTimestamp);
    }
    return earliest;
}

bool PlayerData::SpendCurrency(CurrencyType type, int64_t amount, const CurrencySpendParameters& param) {
    Amounts cost;
    cost.Add(type, amount);
    return SpendCurrencies(cost, param);
}

bool PlayerData::SpendCurrency(const Currency& currency, const CurrencySpendParameters& param) {
    return SpendCurrency(currency.currencyType, currency.amount, param);
}

bool PlayerData::SpendCurrencies(const Amounts& cost, const CurrencySpendParameters& param) {
    // The whole cost is checked before anything is taken, so a refused spend leaves every balance
    // as it was.
    if (!CanAffordCurrencies(cost)) {
        return false;
    }
    bool spent = false;
    for (const auto& [type, amount] : cost) {
        if (amount != 0) {
            TakeFromWallet(type, amount);
            spent = true;
            ui_requests::BroadcastEvent(kOnCurrencyChangedScriptEvent, {amount, -amount});
        }
    }
    AnnounceBalances(spent);

    if (!param.spentOn.empty() && cost.ContainsKey(CurrencyType::Orix)) {
        RecordOrixSpentToPlayerSave(cost[CurrencyType::Orix], param.spentOn);
    }
    if (!param.spentOn.empty() && param.sendAnalytics) {
        // Each report covers everything spent of that currency since its last one, so spends made
        // without a category or with analytics off go out with the next report.
        for (const CurrencyType type : cost.Keys()) {
            AnalyticsRecordLastCurrencySpent(type, param);
        }
    }
    return true;
}

// What was bought is spent before what was earned.
void PlayerData::TakeFromWallet(CurrencyType type, int64_t amount) {
    // With 30 bought and a cost of 50, 30 come from bought and 20 from earned.
    const int64_t fromBought = std::min(currenciesBought[type], amount);
    AddTo(currencies, type, -amount);
    // Lookup adds no entry, so a currency without a bought or earned account does not gain one by
    // being spent.
    if (int64_t* bought = currenciesBought.Lookup(type)) {
        *bought -= fromBought;
    }
    if (int64_t* earned = currenciesEarned.Lookup(type)) {
        *earned -= amount - fromBought;
    }
    AddTo(State().currenciesSpentSinceLastRecord, type, amount);
    AddTo(State().currenciesBoughtSinceLastRecord, type, fromBought);
    AddTo(State().currenciesEarnedSinceLastRecord, type, amount - fromBought);
}

void PlayerData::AnalyticsRecordLastCurrencySpent(CurrencyType type, const CurrencySpendParameters& param) {
    GameStateData& state = State();
    // Nothing has gathered since the last report, so there is nothing to send.
    if (state.currenciesSpentSinceLastRecord[type] <= 0) {
        return;
    }
    CurrencyEvent event = {.description = param.description,
                           .earned = state.currenciesEarnedSinceLastRecord[type],
                           .bought = state.currenciesBoughtSinceLastRecord[type],
                           .total = state.currenciesSpentSinceLastRecord[type],
                           .dailyDeal = param.dailyDeal,
                           .dailyDealIsSet = param.dailyDealIsSet,
                           .totalDraws = param.totalDraws,
                           .vaultUnclaimed = param.vaultUnclaimed,
                           .startingLevel = param.startingLevel,
                           .finalLevel = param.finalLevel,
                           .featuredRecruitmentGroupsByRarity = param.featuredRecruitmentGroupsByRarity,
                           .characterRecruitGroup = param.characterRecruitGroup,
                           .characterRarity = param.characterRarity};
    switch (type) {
        case CurrencyType::Orix:
            event.purchaseSpend = unusedOrixPurchase;
            PlayerReports::Get().OnOrixSpent(param.spentOn, event);
            break;
        case CurrencyType::HeroPoints:
            event.purchaseSpend = unusedHeroPointsPurchase;
            PlayerReports::Get().OnHeroPointsSpent(param.spentOn, event, param.eventExtras);
            // Spent hero points also count towards the current event, which needs a loaded save, a
            // chapter and a guid for that chapter.
            if (const std::string guid = isLoaded && !chapterName.empty() ? EventGuidOf(chapterName) : "";
                !guid.empty()) {
                AccumulatedEventInfoIncrementHpSpent(guid, static_cast<int>(event.total));
            }
            break;
        case CurrencyType::CommandPoints:
            event.purchaseSpend = unusedCommandPointsPurchase;
            PlayerReports::Get().OnCommandPointsSpent(param.spentOn, event);
            break;
        case CurrencyType::SupportPoints:
            event.purchaseSpend = unusedSupportPointsPurchase;
            PlayerReports::Get().OnRedOrixSpent(param.spentOn, event);
            break;
        default: break;
    }
    // Removed after the event has taken its copies, so the next report starts from zero.
    // Currencies with no report of their own are cleared too.
    state.currenciesSpentSinceLastRecord.Remove(type);
    state.currenciesBoughtSinceLastRecord.Remove(type);
    state.currenciesEarnedSinceLastRecord.Remove(type);
}

void PlayerData::RecordOrixSpentToPlayerSave(int64_t amount, std::string_view spentOn) {
    // Debug spending stays out of both the categories and the overall total.
    if (spentOn == "Debug") {
        return;
    }
    // A category outside the fixed list is counted under one shared name, so unknown names add no
    // keys of their own.
    int64_t& total =
        orixSpent.GetOrAdd(std::ranges::count(kOrixSpendCategories, spentOn) > 0 ? spentOn : "UnknownSpentOn");
    // The category's total is held at zero or above.
    total = std::max<int64_t>(0, total + amount);
    orixSpentTotalAllSources += amount;
}

}  // namespace tsr
