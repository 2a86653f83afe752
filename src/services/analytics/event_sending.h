#pragma once

#include <string_view>

#include "content/records/battle_type.h"
#include "content/records/generic_analytics_source.h"
#include "content/records/leaderboard_types.h"
#include "services/analytics/analytics.h"

namespace tsr {

class PlayerData;
struct CurrencyEvent;
struct EarnedFromData;

// What the event catalogue's operations share.
namespace EventSending {

// Takes a pooled record under the name, lets `fill` set its keys, and sends it; the record goes back to its pool also
// when filling throws.
template <class Fill>
void Send(std::string_view name, Fill&& fill, bool addGlobalProperties = true) {
    PooledAnalyticsSource record(name);
    fill(*record);
    Analytics::TrackEvent(*record, addGlobalProperties);
}

// Attribution first, then the social network.
void Milestone(std::string_view id, bool social);

// The origin keys, in their order; without "hasCharacter" unless asked.
void SetOrigin(GenericAnalyticsSource& record, const EarnedFromData& origin, bool withHasCharacter);
// The spend keys, in their order.
void SetSpend(GenericAnalyticsSource& record, std::string_view spentOn, const CurrencyEvent& spend,
              bool withHasCharacter);

// The loaded record of the player, or null.
PlayerData* LoadedPlayer();

// "pvp", "pve", "campaign" or "unknown".
std::string_view BattleTypeText(BattleType type);
// "league", "alliance", "tier" or "unknown".
std::string_view InstanceTypeText(LeaderboardInstanceType type);

}  // namespace EventSending

}  // namespace tsr
