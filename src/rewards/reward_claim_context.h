#pragma once

#include <string_view>
namespace tsr {

// What claiming a cover from the rewards cache would do.
enum class RewardClaimContext { None = -1, Recruit, TrainPower, BankCover, ChampionAddLevel, ClaimTeamUp };

RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view characterId);

// The player's answer to the warning that a cover will be used up.
enum class PendingComicConsumption { Confirm, Cancel };

}  // namespace tsr
