/*
 * Lists the values of the leaderboard and shield purchase enums for reflection, in the header's
 * order.
 */
#include "content/records/leaderboard_types.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(LeaderboardInstanceType, RandomPlayers, AllianceOnly, TieredRandom);

TSR_ENUM(LeaderboardListState, Player, Alliance, AvAOffensive, AvAOperation);

TSR_ENUM(PVPShieldPurchaseResult, None, Success, Failed_Error, Failed_Cooldown, Unanswered);

}  // namespace tsr
