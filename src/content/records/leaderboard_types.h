#pragma once

namespace tsr {

// Who shares a leaderboard with the player.
enum class LeaderboardInstanceType { RandomPlayers, AllianceOnly, TieredRandom };

// Which ranking the leaderboard screen lists.
enum class LeaderboardListState { Player, Alliance, AvAOffensive, AvAOperation };

// How the purchase of a shield ended.
enum class PVPShieldPurchaseResult { None, Success, Failed_Error, Failed_Cooldown };

}  // namespace tsr
