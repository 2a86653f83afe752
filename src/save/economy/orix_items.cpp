#include <algorithm>

#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/server_time.h"
#include "core/collections/period_records.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

constexpr std::string_view kNone = "None";
// Enough ended months that a clock set a year ahead and put right finds the running month's canister.
constexpr size_t kKeptEndedCanisters = 13;

GameStateData& GameState() {
    return Deref(GameStateData::GetInstance());
}

int Times(float factor, int64_t amount) {
    return TruncateToInt(factor * static_cast<float>(amount));
}

const OrixMultiplierBaseData* MultiplierNamed(std::string_view id) {
    const ComicManager* comics = ComicManager::GetInstance();
    return comics ? comics->FindOrixMultiplier(id) : nullptr;
}

// Content may retune a canister while it runs. False when it is no longer defined.
bool Refresh(OrixCanisterInfo& canister) {
    const ComicManager* comics = ComicManager::GetInstance();
    const OrixCanisterBaseData* definition = comics ? comics->FindOrixCanister(canister.canisterID) : nullptr;
    if (definition) {
        canister.expirationDate = DateTime::Parse(definition->endDate.ToString()).value_or(DateTime());
        canister.capacity = definition->capacity;
        canister.multiplier = definition->multiplier;
    }
    return definition != nullptr;
}

// The canister's and the multiplier's ends, read by the server's time on the device's calendar, as the bank counts
// down to them.
bool HasPassed(DateTime time) {
    return server_time::OnDeviceCalendar() >= time;
}

}  // namespace

int64_t PlayerData::ApplyOrixMultipliers(int64_t amount, int& bonus) {
    bonus = 0;
    BringOrixMultiplierBackToTheClock();
    const OrixMultiplierInfo active = activeOrixMultiplier;
    const OrixMultiplierBaseData* definition =
        active.multiplierID == kNone ? nullptr : MultiplierNamed(active.multiplierID);
    const bool applies = definition && !HasPassed(active.expirationDate);
    GameState().hasActiveOrixMultiplier = applies;

    bool usedUp = false;
    if (applies) {
        const int wanted = Times(definition->multiplier, amount);
        bonus = std::min(wanted, definition->capacity - active.contents);
        usedUp = bonus < wanted;
        activeOrixMultiplier.contents += bonus;
        NotifyOrixMultiplied(bonus);
    }
    if (active.multiplierID != kNone && (usedUp || !applies)) {
        PlayerReports::Get().OnOrixMultiplierExpired(active.multiplierID, !usedUp, active.contents);
        activeOrixMultiplier = {};
        NotifyOrixMultiplierExpired();
    }
    return amount + bonus;
}

// The bonus to announce, added to one not yet announced.
void PlayerData::NotifyOrixMultiplied(int bonus) {
    int& announced = GameState().multiplierNotifAmount;
    announced = announced < 1 ? bonus : announced + bonus;
}

void PlayerData::NotifyOrixMultiplierExpired() {
    if (pendingOrixMultipliers.empty()) {
        return;
    }
    const std::string next = pendingOrixMultipliers.front();
    pendingOrixMultipliers.erase(pendingOrixMultipliers.begin());
    if (ActivateOrixMultiplier(next)) {
        SaveToSaveGame();
    }
}

bool PlayerData::ActivateOrixMultiplier(const std::string& id) {
    const OrixMultiplierBaseData* definition = MultiplierNamed(id);
    if (definition) {
        activeOrixMultiplier = {id, 0, server_time::Now().AddDays(definition->durationDays)};
    }
    return definition != nullptr;
}

// A multiplier runs its days from its claim. One claimed by a clock ahead of this one would run on until its days past
// that clock: it ends its days from now at the latest, so that the clock put right leaves no more than its own length
// of it. Judged where its end is read, at a load and as Orix comes in; one claimed before a clock set back and read
// there runs from that clock too.
void PlayerData::BringOrixMultiplierBackToTheClock() {
    const OrixMultiplierBaseData* definition =
        activeOrixMultiplier.multiplierID == kNone ? nullptr : MultiplierNamed(activeOrixMultiplier.multiplierID);
    if (definition) {
        activeOrixMultiplier.expirationDate =
            std::min(activeOrixMultiplier.expirationDate, server_time::Now().AddDays(definition->durationDays));
    }
}

void PlayerData::OnClaimOrixMultiplierItemComic(const std::string& id) {
    if (!MultiplierNamed(id)) {
        return;
    }
    if (activeOrixMultiplier.multiplierID == kNone) {
        ActivateOrixMultiplier(id);
    } else {
        pendingOrixMultipliers.push_back(id);
    }
    GameState().metagameMapForceRefresh = true;
}

void PlayerData::HandleOrixCanisterIncome(int64_t income) {
    FollowRunningCanister();
    OrixCanisterInfo& canister = activeOrixCanister;
    if (canister.canisterID != kNone) {
        Refresh(canister);
        if (HasPassed(canister.expirationDate)) {
            OnOrixCanisterExpired();
        }
    }
    if (canister.canisterID == kNone) {
        const ComicManager* comics = ComicManager::GetInstance();
        const OrixCanisterBaseData* offered = comics ? comics->GetActiveOrixCanister() : nullptr;
        if (!offered) {
            return;
        }
        canister = {.canisterID = offered->identifier.ToString()};
        Refresh(canister);
    }
    if (!canister.opened) {
        const int64_t collected = int64_t{canister.contents} + Times(canister.multiplier, income);
        canister.contents = static_cast<int>(std::min<int64_t>(collected, canister.capacity));
    }
}

// The settled canister stays kept as its month's, for a clock that comes back into it.
void PlayerData::OnOrixCanisterExpired() {
    OpenOrixCanister();
    SetCanisterRecordAside();
}

// Each month's canister plays its own record, so that a clock moved either way and put right finds the running month's
// fill and purchase whole: the record of another month goes aside, settled when its month has ended by the clock (a
// bought one opens), whole when the clock has not reached it, and the running month's record, kept from before, comes
// back. A month with no record yet begins one at its first Orix income.
void PlayerData::FollowRunningCanister() {
    const ComicManager* comics = ComicManager::GetInstance();
    const OrixCanisterBaseData* running = comics ? comics->GetActiveOrixCanister() : nullptr;
    const std::string runningID = running ? running->identifier.ToString() : std::string(kNone);
    OrixCanisterInfo& canister = activeOrixCanister;
    if (canister.canisterID != kNone && canister.canisterID != runningID) {
        Refresh(canister);
        if (HasPassed(canister.expirationDate)) {
            OnOrixCanisterExpired();
        } else {
            SetCanisterRecordAside();
        }
    }
    const auto kept = std::ranges::find(orixCanisterRecords, runningID, &OrixCanisterInfo::canisterID);
    if (canister.canisterID == kNone && running && kept != orixCanisterRecords.end()) {
        canister = *kept;
        orixCanisterRecords.erase(kept);
        Refresh(canister);
    }
}

void PlayerData::SetCanisterRecordAside() {
    if (activeOrixCanister.canisterID == kNone) {
        return;
    }
    std::erase_if(orixCanisterRecords,
                  [&](const OrixCanisterInfo& kept) { return kept.canisterID == activeOrixCanister.canisterID; });
    orixCanisterRecords.push_back(activeOrixCanister);
    KeepNewestEndedPeriods(orixCanisterRecords, kKeptEndedCanisters, server_time::OnDeviceCalendar(),
                           [](const OrixCanisterInfo& kept) { return kept.expirationDate; });
    // The rest stays for the opening's popup to show; the next month's canister begins afresh.
    activeOrixCanister.canisterID = kNone;
}

// A purchase that no running canister can take is kept for the next.
void PlayerData::OnClaimOrixCanisterItemComic() {
    FollowRunningCanister();  // Bought for the running month, never for a record of another.
    if (activeOrixCanister.purchased || activeOrixCanister.canisterID == kNone) {
        ++extraOrixCanisterPurchases;
    } else {
        activeOrixCanister.purchased = true;
    }
    SaveToSaveGame(-1, true);
    GameState().metagameMapForceRefresh = true;
}

void PlayerData::CheckActiveCanister() {
    FollowRunningCanister();
    OrixCanisterInfo& canister = activeOrixCanister;
    if (canister.canisterID == kNone) {
        return;
    }
    if (Refresh(canister) && !canister.purchased && extraOrixCanisterPurchases > 0) {
        --extraOrixCanisterPurchases;
        canister.purchased = true;
    }
    if (HasPassed(canister.expirationDate)) {
        OnOrixCanisterExpired();
    } else if (canister.contents >= canister.capacity) {
        OpenOrixCanister();
    }
}

void PlayerData::OpenOrixCanister() {
    OrixCanisterInfo& canister = activeOrixCanister;
    if (!canister.purchased || canister.opened) {
        return;
    }
    // Marked first, because the grant's listeners may come back here.
    canister.opened = true;
    GrantCurrency(CurrencyType::Orix, canister.contents,
                  {EarnedFromData(EarnedFrom::CurrencyBankOpening, canister.canisterID)});
    GameState().pendingShowCanisterOpen = true;
    // The payout is kept as it is made: a start after it neither pays nor shows it again.
    SaveToSaveGame(-1, true);
}

}  // namespace tsr
