#pragma once

namespace tsr {

// What claiming a cover from the rewards cache would do.
enum class RewardClaimContext { None = -1, Recruit, TrainPower, BankCover, ChampionAddLevel, ClaimTeamUp };

// The player's answer to the warning that a cover will be used up.
enum class PendingComicConsumption { Confirm, Cancel };

}  // namespace tsr
