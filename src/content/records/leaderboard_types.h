#pragma once

#include <string>

namespace tsr {

// Who shares a leaderboard with the player.
enum class LeaderboardInstanceType { RandomPlayers, AllianceOnly, TieredRandom };

// Which ranking the leaderboard screen lists.
enum class LeaderboardListState { Player, Alliance, AvAOffensive, AvAOperation };

// How the purchase of a shield ended; `Unanswered` while no answer has come, and the purchase waits, with its price,
// for the next start.
enum class PVPShieldPurchaseResult { None, Success, Failed_Error, Failed_Cooldown, Unanswered };

// Heroes that an event makes stronger.
struct LeaderboardCharacterBuffInfo {
    std::string characterRecruitmentGroup;
    int effectiveLevelDeltaAdd = 0;
    float effectiveLevelDeltaMult = 0;
    std::string buffDisplayFrame;
    std::string categoryName;
    std::string categoryFormat;
};

}  // namespace tsr
