/*
 * Supplies link-time definitions for analytics, attribution and battle record calls, so that code
 * reporting events can be built against them. Each body holds the TSR_UNBUILT marker and reads
 * none of its arguments, which is why the parameters are unnamed. No event is assembled here and
 * no state is passed from one call to another. AnalyticsManager::GetInstance is the one function
 * that also states a return value.
 */
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/battle_records.h"
#include "services/analytics/earned_from_data.h"
#include "services/attribution_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Analytics::ActivateAbility(int, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

// Takes two more arguments than ActivateAbility: a flag after the first number and a number at the
// end.
void Analytics::ActivateTeamUpAbility(int, bool, std::string_view, std::string_view, int) {
    TSR_UNBUILT();
}

void Analytics::OnTeamAPCharge(int, ColorType, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnQuestCompleted(const QuestCompletedAnalyticsData&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnFirstExperience() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGameEnded() {
    TSR_UNBUILT();
}

void AttributionManager::AttributionSessionEnd() {
    TSR_UNBUILT();
}

// The comic comes as a pointer, so null is a possible argument; nothing here dereferences it.
void EarnedFromData::TrySetCharacterInfoFromComic(const Comic*) {
    TSR_UNBUILT();
}

// Takes the same BattleStartState as AnalyticsEvents::OnBattleStart, so a change to that type
// touches both.
void BattleInfo::Init(const BattleStartState&) {
    TSR_UNBUILT();
}

// AnalyticsManager has a method of the same name and signature; neither forwards to the other.
void Analytics::SetAnalyticsUserID(std::string_view) {
    TSR_UNBUILT();
}

// Both sizes are 64-bit and of the same type, so swapped arguments would still compile.
void Analytics::OnSaveGameDiskSizeWarning(int64_t, int64_t) {
    TSR_UNBUILT();
}

// Differs from the other currency gains below: the source is a bare EarnedFrom value, followed by
// two more 64-bit numbers, where they take an EarnedFromData.
void AnalyticsEvents::OnOrixGained(int64_t, EarnedFrom, int64_t, int64_t) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnHeroPointsGained(int64_t, const EarnedFromData&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnCommandPointsGained(int64_t, const EarnedFromData&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnRedOrixGained(int64_t, const EarnedFromData&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnSeasonPassXPGained(int64_t, const EarnedFromData&) {
    TSR_UNBUILT();
}

// The spending events share a shape, a string view followed by a CurrencyEvent; the one for hero
// points adds an extras record.
void AnalyticsEvents::OnOrixSpent(std::string_view, const CurrencyEvent&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnCommandPointsSpent(std::string_view, const CurrencyEvent&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnRedOrixSpent(std::string_view, const CurrencyEvent&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnHeroPointsSpent(std::string_view, const CurrencyEvent&, const HeroPointsSpentEventExtras&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnOrixMultiplierExpired(std::string_view, bool, int) {
    TSR_UNBUILT();
}

// The origin is passed twice over, as a ShardOrigin and as an EarnedFromData, so callers must
// supply both.
void AnalyticsEvents::OnCharacterShardsGained(ShardType, int, int, ShardOrigin, const EarnedFromData&, std::string_view,
                                              bool) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnCharacterShardsSpent(int, std::string_view, const SpentOnData&, bool) {
    TSR_UNBUILT();
}

// Has the parameters of OnCharacterShardsSpent without its closing flag.
void AnalyticsEvents::OnSpentSupportShards(int, std::string_view, const SpentOnData&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnConsumeCover(const ConsumedCoverEvent&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGetComicPackCharacter(const AwardedComicEvent&) {
    TSR_UNBUILT();
}

// Three string views stand side by side here, so the compiler cannot catch arguments given in the
// wrong order.
void AnalyticsEvents::OnChampionLevel(int, int64_t, std::string_view, std::string_view, std::string_view, int, bool,
                                      int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnChampionXPGained(std::string_view, int, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAscensionXPGained(std::string_view, int, int) {
    TSR_UNBUILT();
}

// String views do not own their text, so a body that keeps any of these beyond the call must copy
// them.
void AnalyticsEvents::OnSupportEquipped(std::string_view, std::string_view, int, int, std::string_view,
                                        std::string_view, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnSupportPromoted(std::string_view, int, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnPlayerFirstPVEBattle() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnPlayerFirstPVPBattle() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnBattleStart(const BattleStartState&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnBattleEnd(const BattleEndState&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAvAFrontCaptured(const Mission&, bool) {
    TSR_UNBUILT();
}

// The dictionary maps each PlayerXPEvent to a number and is passed by reference, so the call
// itself makes no copy.
void AnalyticsEvents::OnPlayerLevelUp(int, int, const SerializableDictionary<PlayerXPEvent, int>&, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::SendInventory() {
    TSR_UNBUILT();
}

// Several neighbouring numbers and flags share a type, and bool and int convert to each other
// silently, so check the argument order at each call.
void AnalyticsEvents::OnOnRecruitCharacter(const SpentOnData&, bool, int, int, int, std::string_view, std::string_view,
                                           int, bool, bool, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnOnRecruitSupport(std::string_view, int, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGetCostume(const EarnedFromData&, std::string_view, bool, std::string_view, bool) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnCostumeEquipped(std::string_view, std::string_view, std::string_view, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnCoverSwap(std::string_view, std::string_view, int, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnRewardsCacheCapExceeded(int, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnTransactionFailed(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnPurchaseFailed(std::string_view, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

// The list is taken by const reference and stays the caller's.
void Analytics::OnUnknownIAPWarning(std::string_view, std::string_view, std::string_view,
                                    const std::vector<std::string>&, std::string_view) {
    TSR_UNBUILT();
}

void Analytics::OnPurchasePending(std::string_view, const PurchaseContext&, std::string_view, EPurchaseResult, bool) {
    TSR_UNBUILT();
}

// The empty braces make a null pointer, so the stated result is not an object that a caller may
// use.
AnalyticsManager* AnalyticsManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

void AnalyticsManager::SetAnalyticsUserID(std::string_view) {
    TSR_UNBUILT();
}

void Analytics::UpdateUserPlatform(int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnEventStart(const Leaderboard&, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnSettings() {
    TSR_UNBUILT();
}

// The property values are lists of strings under integer keys, and the last argument selects the
// kind of update.
void Analytics::SetUserProperties(std::string_view, const OrderedMap<int, std::vector<std::string>>&,
                                  AnalyticsProfileUpdateOp) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAllianceJoined(int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAllianceLeft(int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnVipExpired() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGetComicPackSupport(const AwardedComicEvent&) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnEventEnded(const Leaderboard&) {
    TSR_UNBUILT();
}

// Identifies the event by a string view, whereas OnEventEnded takes the whole Leaderboard.
void AnalyticsEvents::OnAvAEventEnded(std::string_view) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAvAOptIn() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnAvAOptOut() {
    TSR_UNBUILT();
}

}  // namespace tsr
